// A skeletal figure from the fixture files played through loop, queue, blend, fade and callbacks,
// with part poses checked against values worked out by hand (art scale 1, settings scale 1).
//
// The figure "figure": fig_torso is the root with fig_arm linked to it, fig_head and fig_hat are
// free parts. "walk" (10 frames a second, 3 frames): torso x 0, 10, 20, rotation 0, 10, 20, scale x
// 1, 1, 2; arm at 10 points right of, above, then left of the torso (a swing, not a straight line);
// head at y 30, 40, 50 with rotation 350, 10, 30 and alpha 1, 0.5, 0; hat one key frame.
// "jump" (2 frames): torso y 20, 40; arm 10 right of it; head y 50, 70. "idle" has no rate.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "Support/ScreenSetUp.h"
#include "Support/TempDir.h"

#include "DrawFixture.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSprite.h"

using namespace game;
using engine::CCPoint;

namespace {

constexpr float kEps = 1e-3f;

#define EXPECT_AT(node, ex, ey)                                \
    do {                                                       \
        EXPECT_NEAR((node)->getPositionX(), (ex), kEps) << #node; \
        EXPECT_NEAR((node)->getPositionY(), (ey), kEps) << #node; \
    } while (0)

struct Recorder : FTCCharacterDelegate {
    std::vector<std::string> log;
    std::vector<int> frames;
    void OnLoaded(FTCCharacter*) override { log.push_back("loaded"); }
    void OnAnimationStart(FTCCharacter*, const std::string& n) override { log.push_back("start " + n); }
    void OnAnimationEnd(FTCCharacter*, const std::string& n) override { log.push_back("end " + n); }
    void OnAnimationLoop(FTCCharacter*, const std::string& n) override { log.push_back("loop " + n); }
    void OnAnimationFrame(FTCCharacter*, int f) override { frames.push_back(f); }
};

// A handle's callbacks land here.
struct Listener : engine::CCObject {
    std::vector<std::pair<int, float>> frames;
    std::vector<std::pair<std::string, int>> ends;
    void OnFrame(void*, FTCAnimationEventArgs& e) { frames.emplace_back(e.frame, e.fraction); }
    void OnEnd(void*, FTCAnimationEventArgs& e) { ends.emplace_back(e.name, e.frame); }
};

class FTCCharacterTest : public assetstest::DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        m_figure = FTCCharacter::CreateFromFile("figure", FTCCharacter::kLoadXml, FTCSettings::Load("figure"));
        ASSERT_NE(m_figure, nullptr) << FTCLoader::GetErrors();
        m_figure->SetDelegate(&m_recorder);
        torso = m_figure->GetPart("fig_torso");
        arm = m_figure->GetPart("fig_arm");
        head = m_figure->GetPart("fig_head");
        hat = m_figure->GetPart("fig_hat");
        ASSERT_TRUE(torso && arm && head && hat);
    }

    FTCCharacter* m_figure = nullptr;
    FTCSprite *torso = nullptr, *arm = nullptr, *head = nullptr, *hat = nullptr;
    Recorder m_recorder;
    Listener m_listener;
};

}  // namespace

TEST(FTCSpriteMath, FastSineAndCosine) {
    const float pi = 3.1415927f;
    struct Case {
        float x, sin, cos;
    } cases[] = {{pi / 4, 0.75f, 0.75f}, {pi / 6, 0.5555556f, NAN}, {pi / 2, 0.99999988f, NAN},
                 {pi, NAN, -1.0000001f}, {10.f, -0.5982943f, NAN}};
    for (const Case& c : cases) {
        if (!std::isnan(c.sin)) {
            EXPECT_NEAR(FTCSprite::FastSin(c.x), c.sin, 1e-6f) << c.x;
        }
        if (!std::isnan(c.cos)) {
            EXPECT_NEAR(FTCSprite::FastCos(c.x), c.cos, 1e-6f) << c.x;
        }
    }
}

TEST_F(FTCCharacterTest, LoadsPartsLinksAndSettings) {
    EXPECT_EQ(m_figure->GetParts().size(), 4u);  // fig_ghost has no picture
    EXPECT_EQ(m_figure->GetRootPart(), torso);
    EXPECT_EQ(arm->GetParentPart(), torso);
    EXPECT_EQ(head->GetParentPart(), nullptr);
    EXPECT_EQ(hat->getColor(), (engine::ccColor3B{10, 20, 30}));
    EXPECT_EQ(m_figure->Animations().GetFrameCount("walk"), 3);
    EXPECT_FLOAT_EQ(m_figure->GetFrameDuration("walk"), 0.1f);
    EXPECT_EQ(m_figure->Animations().GetFrameCount("idle"), 4);  // XML: the last track of a part it has
    EXPECT_FLOAT_EQ(m_figure->GetFrameDuration("idle"), 0.016666668f);
    // An animation the files lack is no crash: nothing to play, at the default frame time.
    EXPECT_EQ(m_figure->Animations().GetFrameCount("fly"), 0);
    EXPECT_FLOAT_EQ(m_figure->GetFrameDuration("fly"), 0.016666668f);
    EXPECT_FALSE(m_figure->Animations().Has("fly"));
    EXPECT_EQ(m_figure->GetFileName(), "figure");
    ASSERT_EQ(m_figure->Animations().GetAll().at("walk").markers.size(), 2u);
    // Linked key frames hold the offset from the torso: 10 points at 0, 90 and 180 degrees.
    const auto& armWalk = arm->GetAnimations().at("walk");
    EXPECT_NEAR(armWalk[1].parentAngle, 1.5707964f, 1e-6f);
    EXPECT_NEAR(armWalk[2].parentAngle, 3.1415927f, 1e-6f);
    EXPECT_NEAR(armWalk[2].parentDistance, 10.f, 1e-5f);
    EXPECT_EQ(m_figure->getTexture(), torso->getTexture());

    // The binary form gives the same figure; its "idle" counts the last track (a missing part's).
    FTCCharacter* binary = FTCCharacter::CreateFromFile("figure", FTCCharacter::kLoadBinary, nullptr);
    ASSERT_NE(binary, nullptr) << FTCLoader::GetErrors();
    EXPECT_EQ(binary->GetParts().size(), 4u);
    EXPECT_EQ(binary->Animations().GetFrameCount("idle"), 1);
    EXPECT_EQ(binary->GetPart("fig_head")->GetSheets().at("walk").zIndex, 4);
    EXPECT_EQ(FTCCharacter::CreateFromFile("figure", 0, nullptr), nullptr);
}

// Settings made in code: bones and a root do nothing without anchors; an anchor moves the part's
// pivot by c x (anchor - pivot) (y turned upwards) while its image stays where it was drawn.
TEST_F(FTCCharacterTest, AnchorsRepivotPartsAndOnlyThenLinkTheSkeleton) {
    auto settings = std::make_shared<FTCSettings>("", 1.0f);
    settings->boneParts["fig_torso"] = {"fig_arm"};
    settings->root = "fig_torso";
    settings->ragdoll = "walk";
    FTCCharacter* plain = FTCCharacter::CreateFromFile("figure", FTCCharacter::kLoadXml, settings);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetRootPart(), nullptr);
    EXPECT_EQ(plain->GetPart("fig_arm")->GetParentPart(), nullptr);

    // Where the torso's top-left corner lands in frame 1 (rotated 10 degrees) before the re-pivot.
    FTCSprite* part = plain->GetPart("fig_torso");
    plain->ShowFrame(1, "walk");
    const CCPoint cornerBefore = part->convertToWorldSpace(CCPoint(0.f, 16.f));

    settings->anchors["fig_torso"] = CCPoint(6.f, 3.f);
    settings->pivot = CCPoint(2.f, 1.f);  // offset (4, -2)
    FTCCharacter* figure = FTCCharacter::CreateFromFile("figure", FTCCharacter::kLoadXml, settings);
    ASSERT_NE(figure, nullptr);
    FTCSprite* torsoPart = figure->GetPart("fig_torso");
    EXPECT_EQ(figure->GetRootPart(), torsoPart);
    EXPECT_EQ(figure->GetPart("fig_arm")->GetParentPart(), torsoPart);
    for (const auto& [sheet, info] : torsoPart->GetSheets()) {
        EXPECT_NEAR(info.anchorX, 0.25f, 1e-6f) << sheet;  // 4 of 16 points
        EXPECT_NEAR(info.anchorY, 0.875f, 1e-6f) << sheet;  // 1 - 2 of 16
    }
    // Each key frame moves by the offset turned back by its own rotation.
    const auto& walk = torsoPart->GetAnimations().at("walk");
    EXPECT_NEAR(walk[0].position.x, 4.f, 1e-4f);
    EXPECT_NEAR(walk[0].position.y, -2.f, 1e-4f);
    EXPECT_NEAR(walk[1].position.x, 13.591935f, 1e-4f);
    EXPECT_NEAR(walk[1].position.y, -2.664209f, 1e-4f);
    EXPECT_NEAR(torsoPart->GetAnimations().at("jump")[0].position.y, 18.f, 1e-4f);

    figure->ShowFrame(1, "walk");
    const CCPoint cornerAfter = torsoPart->convertToWorldSpace(CCPoint(0.f, 16.f));
    EXPECT_NEAR(cornerAfter.x, cornerBefore.x, 1e-3f);
    EXPECT_NEAR(cornerAfter.y, cornerBefore.y, 1e-3f);
}

// A bones file whose bones hold each other (or a bone itself) would make the root's linking and
// every pose walk round the loop for ever: the link that would close it is not made.
TEST_F(FTCCharacterTest, ABoneLinkThatWouldCloseALoopIsNotMade) {
    auto settings = std::make_shared<FTCSettings>("", 1.0f);
    settings->anchors["fig_hat"] = CCPoint(0.f, 0.f);  // links are made only with anchors
    settings->boneParts["fig_torso"] = {"fig_arm"};
    settings->boneParts["fig_arm"] = {"fig_torso", "fig_arm"};
    settings->boneParts["fig_head"] = {"fig_head"};
    settings->root = "fig_torso";
    FTCCharacter* figure = FTCCharacter::CreateFromFile("figure", FTCCharacter::kLoadXml, settings);
    ASSERT_NE(figure, nullptr);
    FTCSprite* torsoPart = figure->GetPart("fig_torso");
    FTCSprite* armPart = figure->GetPart("fig_arm");
    EXPECT_EQ(figure->GetRootPart(), torsoPart);
    EXPECT_EQ(figure->GetPart("fig_head")->GetParentPart(), nullptr);
    // One of the two links stands, whichever bone came first, never both.
    EXPECT_NE(armPart->GetParentPart() == torsoPart, torsoPart->GetParentPart() == armPart);
    for (const auto& [name, part] : figure->GetParts()) {
        int depth = 0;
        for (const FTCSprite* at = part->GetParentPart(); at != nullptr; at = at->GetParentPart()) {
            ASSERT_NE(at, part) << name << " hangs from itself";
            ASSERT_LT(++depth, 4) << name;
        }
    }
    figure->PlayAnimation("walk", FTCCharacter::kLoop);
    figure->Update(0.05f);
    EXPECT_EQ(figure->GetState().currentFrame, 0);
}

TEST_F(FTCCharacterTest, LoopingWalkInterpolatesSwingsAndReportsOneLoop) {
    FTCAnimationHandle* h = m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    h->frameCallback = FTCAnimationCallback(&m_listener, &Listener::OnFrame);
    EXPECT_NEAR(h->duration, 0.2f, 1e-6f);

    m_figure->Update(0.05f);  // halfway from frame 0 to 1
    EXPECT_AT(torso, 5.f, 0.f);
    EXPECT_NEAR(torso->getRotation(), 5.f, kEps);
    EXPECT_AT(arm, 12.5f, 7.5f);  // 10 points at 45 degrees from the torso (fast cos/sin 0.75)
    EXPECT_NEAR(arm->getRotation(), 45.f, kEps);
    EXPECT_AT(head, 0.f, 35.f);
    EXPECT_NEAR(head->getRotation(), 360.f, kEps);  // 350 -> 10 the short way
    EXPECT_EQ(head->getOpacity(), 191);              // (255 + 127.5) / 2
    EXPECT_AT(hat, 5.f, 60.f);                       // a single key frame
    EXPECT_NEAR(hat->getRotation(), 45.f, kEps);

    m_figure->Update(0.1f);  // halfway from 1 to 2
    EXPECT_AT(torso, 15.f, 0.f);
    EXPECT_NEAR(torso->getScaleX(), 1.5f, kEps);
    EXPECT_AT(arm, 7.5f, 7.5f);  // at 135 degrees
    EXPECT_NEAR(head->getRotation(), 20.f, kEps);
    EXPECT_EQ(head->getOpacity(), 63);
    EXPECT_NEAR(head->getScaleX(), 0.5f, kEps);

    m_figure->Update(0.1f);  // the seam: from frame 2 back into frame 0
    EXPECT_AT(torso, 10.f, 0.f);
    EXPECT_AT(arm, 10.f, 10.f);  // at 90 degrees: the arm swings round, it does not shrink
    EXPECT_EQ(std::count(m_recorder.log.begin(), m_recorder.log.end(), "loop walk"), 0);
    m_figure->Update(0.1f);
    EXPECT_EQ(std::count(m_recorder.log.begin(), m_recorder.log.end(), "loop walk"), 1);
    EXPECT_AT(torso, 5.f, 0.f);

    // An update five steps long still moves one frame.
    m_figure->Update(0.5f);
    EXPECT_EQ(m_figure->GetState().currentFrame, 1);

    ASSERT_EQ(m_listener.frames.size(), 5u);
    const int expected[] = {0, 1, 2, 0, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m_listener.frames[i].first, expected[i]) << i;
    EXPECT_NEAR(m_listener.frames[0].second, 0.5f, kEps);
    EXPECT_EQ(m_recorder.frames.size(), 5u);
}

// What is drawn is the part's transform and quad colours, not its fields: every pose reaches
// them, as the node's own setters would have left them.
TEST_F(FTCCharacterTest, EachPoseReachesTheDrawnTransformAndColours) {
    m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    engine::CCSprite* reference = engine::CCSprite::create();
    for (float dt : {0.05f, 0.1f, 0.f, 0.1f, 0.05f, 0.1f}) {
        m_figure->Update(dt);
        for (FTCSprite* part : {torso, arm, head, hat}) {
            reference->setContentSize(part->getContentSize());
            reference->setAnchorPoint(part->getAnchorPoint());
            reference->setPosition(part->getPosition());
            reference->setRotation(part->getRotation());
            reference->setScaleX(part->getScaleX());
            reference->setScaleY(part->getScaleY());
            const engine::CCAffineTransform drawn = part->nodeToParentTransform();
            const engine::CCAffineTransform set = reference->nodeToParentTransform();
            const float got[] = {drawn.a, drawn.b, drawn.c, drawn.d, drawn.tx, drawn.ty};
            const float want[] = {set.a, set.b, set.c, set.d, set.tx, set.ty};
            for (int i = 0; i < 6; ++i) {
                EXPECT_NEAR(got[i], want[i], 1e-4f) << part->GetName() << " after " << dt << " s, [" << i << "]";
            }
            EXPECT_EQ(part->getQuad().bl.colors.a, part->getDisplayedOpacity()) << part->GetName();
            EXPECT_EQ(part->getDisplayedOpacity(), part->getOpacity()) << part->GetName();
        }
    }
}

TEST_F(FTCCharacterTest, WithoutSeamInterpolationTheLoopJumpsAndIsNotReported) {
    m_figure->PlayAnimation("walk", FTCCharacter::kLoop | FTCCharacter::kNoSeamInterpolation);
    for (int i = 0; i < 12; ++i) m_figure->Update(0.1f);
    EXPECT_EQ(std::count(m_recorder.log.begin(), m_recorder.log.end(), "loop walk"), 0);
    for (int f : m_recorder.frames) EXPECT_NE(f, 2);  // frame 2 is reached only as the end of 1 -> 2
}

TEST_F(FTCCharacterTest, OneShotEndsOnItsLastPoseWithEndCallbacks) {
    FTCAnimationHandle* h = m_figure->PlayAnimation("jump");
    h->endCallback = FTCAnimationCallback(&m_listener, &Listener::OnEnd);
    h->frameCallback = FTCAnimationCallback(&m_listener, &Listener::OnFrame);
    m_figure->Update(0.05f);
    EXPECT_AT(torso, 0.f, 30.f);
    EXPECT_FALSE(hat->isVisible());  // no key frames in "jump"
    m_figure->Update(0.1f);
    EXPECT_AT(torso, 0.f, 40.f);  // the last frame exactly
    EXPECT_AT(arm, 10.f, 40.f);
    EXPECT_EQ(m_figure->GetState().frameCount, 0);
    EXPECT_EQ(m_recorder.log.back(), "end jump");
    ASSERT_EQ(m_listener.ends.size(), 1u);
    EXPECT_EQ(m_listener.ends[0], (std::pair<std::string, int>{"jump", 0}));
    EXPECT_NEAR(m_listener.frames.back().second, 1.f, kEps);
    m_figure->Update(0.1f);  // nothing plays any more
    EXPECT_EQ(m_listener.frames.size(), 2u);
}


// Played in reverse (the smasher's arm, the teleport's exit): from the last frame down to frame 0,
// a loop wrapping from frame 0 into the last frame (or jumping past it without seam
// interpolation), a single pass ending on frame 0 exactly.
TEST_F(FTCCharacterTest, ReversePlaybackRunsFromTheLastFrameDown) {
    struct Step {
        float dt;
        float x, y;  // the torso after the step
        int current, next;
    };
    struct Case {
        const char* animation;
        int flags;
        std::vector<Step> steps;
        bool ends;
    } cases[] = {
        {"walk", FTCCharacter::kLoop,
         {{0.05f, 15.f, 0.f, 2, 1}, {0.1f, 5.f, 0.f, 1, 0}, {0.1f, 10.f, 0.f, 0, 2}, {0.1f, 15.f, 0.f, 2, 1}},
         false},
        {"walk", FTCCharacter::kLoop | FTCCharacter::kNoSeamInterpolation,
         {{0.05f, 15.f, 0.f, 2, 1}, {0.1f, 5.f, 0.f, 1, 0}, {0.1f, 15.f, 0.f, 2, 1}},
         false},
        {"jump", 0, {{0.15f, 0.f, 20.f, 0, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " flags " + std::to_string(c.flags));
        m_figure->GetState().reverse = true;
        FTCAnimationHandle* h = m_figure->PlayAnimation(c.animation, c.flags);
        Listener listener;
        h->endCallback = FTCAnimationCallback(&listener, &Listener::OnEnd);
        EXPECT_EQ(m_figure->GetState().currentFrame, m_figure->GetState().frameCount - 1);
        EXPECT_FLOAT_EQ(m_figure->GetState().fraction, 1.f);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            m_figure->Update(s.dt);
            EXPECT_AT(torso, s.x, s.y);
            EXPECT_EQ(m_figure->GetState().currentFrame, s.current);
            EXPECT_EQ(m_figure->GetState().nextFrame, s.next);
        }
        if (c.ends) {
            EXPECT_EQ(m_figure->GetState().frameCount, 0);
            EXPECT_EQ(listener.ends, (std::vector<std::pair<std::string, int>>{{c.animation, 0}}));
        } else {
            EXPECT_GT(m_figure->GetState().frameCount, 0);
            EXPECT_TRUE(listener.ends.empty());
            m_figure->StopAnimation();
        }
    }
}
// A start callback may start another animation, which deletes the handle just made: the caller
// gets the handle of what plays, never a deleted one.
TEST_F(FTCCharacterTest, AStartCallbackThatStartsAnotherAnimationHandsBackItsHandle) {
    struct Restarter : FTCCharacterDelegate {
        void OnAnimationStart(FTCCharacter* figure, const std::string& name) override {
            if (name == "walk") figure->PlayAnimation("jump");
        }
    } restarter;
    m_figure->SetDelegate(&restarter);
    FTCAnimationHandle* h = m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    EXPECT_EQ(m_figure->GetState().name, "jump");
    ASSERT_EQ(h, m_figure->GetState().handle.get());
    EXPECT_EQ(h->name, "jump");
    m_figure->SetDelegate(&m_recorder);
}

TEST_F(FTCCharacterTest, QueuedAnimationFollowsWithoutAnEndForTheFirst) {
    FTCAnimationHandle* walk = m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    walk->endCallback = FTCAnimationCallback(&m_listener, &Listener::OnEnd);
    FTCAnimationHandle* queued = m_figure->PlayAnimation("jump", FTCCharacter::kQueue);
    ASSERT_NE(queued, walk);
    Listener jumpListener;
    queued->frameCallback = FTCAnimationCallback(&jumpListener, &Listener::OnFrame);
    EXPECT_EQ(m_figure->GetState().name, "walk");
    m_figure->Update(0.1f);
    EXPECT_EQ(m_figure->GetState().name, "walk");
    m_figure->Update(0.1f);  // walk reaches its last frame: jump starts
    EXPECT_EQ(m_figure->GetState().name, "jump");
    EXPECT_EQ(m_figure->GetState().handle.get(), queued);
    EXPECT_TRUE(m_listener.ends.empty());
    m_figure->Update(0.05f);
    ASSERT_EQ(jumpListener.frames.size(), 1u);
    EXPECT_AT(torso, 0.f, 30.f);

    // Keep-when-same returns the playing handle; without it the animation restarts.
    EXPECT_EQ(m_figure->PlayAnimation("jump", FTCCharacter::kKeepWhenSame), queued);
    EXPECT_NE(m_figure->PlayAnimation("jump", 0), queued);
    EXPECT_EQ(m_figure->GetState().currentFrame, 0);
}

TEST_F(FTCCharacterTest, BlendStartsFromThePoseThatWasShowing) {
    m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    m_figure->Update(0.05f);  // torso (5, 0), arm (12.5, 7.5) at 45 degrees, head (0, 35)
    m_figure->PlayAnimation("jump", 0, 0.2f, CCPoint(1.f, 2.f));
    m_figure->Update(0.05f);  // jump halfway, blend weight (0.2 - 0.05) / 0.2 = 0.75

    // Unlinked parts: key pose x 0.25 + (previous pose - offset) x 0.75.
    EXPECT_AT(torso, 3.f, 6.f);                     // (0, 30) and (5, 0) - (1, 2)
    EXPECT_NEAR(torso->getRotation(), 3.75f, kEps);  // 0 -> 5
    EXPECT_AT(head, -0.75f, 39.75f);                // (0, 60) and (0, 35) - (1, 2)
    EXPECT_EQ(head->getOpacity(), 207);             // 255 x 0.25 + 191.25 x 0.75
    // The linked arm blends its angle and distance about the torso's new place.
    const float g = 0.75f * 0.7853982f;
    EXPECT_AT(arm, 3.f + 10.f * FTCSprite::FastCos(g), 6.f + 10.f * FTCSprite::FastSin(g));
    EXPECT_NEAR(arm->getRotation(), 33.75f, kEps);
    EXPECT_NEAR(m_figure->GetState().blend, 0.75f, kEps);
}

// After the ragdoll has moved the part nodes, the next animation blends from where they lie: free
// parts from their place, the linked arm from its angle and distance to the torso.
TEST_F(FTCCharacterTest, CapturedPoseIsWhereTheNextBlendStarts) {
    m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    m_figure->Update(0.05f);
    torso->setPosition(CCPoint(100.f, 50.f));
    torso->setRotation(-30.f);
    arm->setPosition(CCPoint(100.f, 60.f));  // 10 points straight above the torso
    head->setPosition(CCPoint(7.f, 8.f));
    head->setOpacity(100);
    m_figure->CapturePose();

    m_figure->PlayAnimation("jump", 0, 0.2f, CCPoint(1.f, 2.f));
    m_figure->Update(0.f);  // blend weight 1: the captured pose itself
    EXPECT_NEAR(m_figure->GetState().blend, 1.f, kEps);
    EXPECT_AT(torso, 99.f, 48.f);  // minus the blend offset
    EXPECT_NEAR(torso->getRotation(), 330.f, kEps);
    EXPECT_AT(head, 6.f, 6.f);
    EXPECT_EQ(head->getOpacity(), 100);
    EXPECT_AT(arm, 99.f + 10.f * FTCSprite::FastCos(1.5707964f), 48.f + 10.f * FTCSprite::FastSin(1.5707964f));

    m_figure->Update(0.05f);  // a quarter of the way to jump's own pose
    EXPECT_NEAR(m_figure->GetState().blend, 0.75f, kEps);
    EXPECT_EQ(head->getOpacity(), 138);  // 255 x 0.25 + 100 x 0.75
}

TEST_F(FTCCharacterTest, SpeedFrameTimeOfMinusOneAndRandomStart) {
    m_figure->GetState().speed = 2.f;
    FTCAnimationHandle* h = m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    EXPECT_NEAR(h->duration, 0.4f, 1e-6f);
    m_figure->Update(0.1f);
    EXPECT_AT(torso, 5.f, 0.f);  // half of a 0.2 s step

    m_figure->GetState().speed = 1.f;
    m_figure->PlayAnimation("idle", FTCCharacter::kLoop);  // one frame per 1/60 s
    for (int i = 0; i < 2; ++i) m_figure->Update(1.f / 60.f + 1e-5f);
    EXPECT_EQ(m_figure->GetState().currentFrame, 2);
    EXPECT_EQ(m_figure->GetState().nextFrame, 3);
    m_figure->Update(1.f / 60.f + 1e-5f);  // at the last frame it jumps to frame 0
    EXPECT_EQ(m_figure->GetState().currentFrame, 0);
    EXPECT_EQ(m_figure->GetState().nextFrame, 1);
    EXPECT_FALSE(arm->isVisible());  // no "idle" key frames

    FTCCharacter* single = FTCCharacter::CreateFromFile("figure", FTCCharacter::kLoadBinary, nullptr);
    single->PlayAnimation("idle", FTCCharacter::kRandomStart);  // one frame in the binary form
    EXPECT_EQ(single->GetState().currentFrame, 0);
    single->PlayAnimation("fly", FTCCharacter::kRandomStart | FTCCharacter::kLoop);  // unknown: plays nothing
    single->Update(0.1f);
    EXPECT_EQ(single->GetState().frameCount, 0);
}

// Without a delegate the step looks at a handle's frame callback only once one was set on any of
// the figure's handles: however it arrives, it fires from the next frame on.
TEST_F(FTCCharacterTest, AFrameCallbackOfAFigureWithoutDelegateFiresHoweverLateItIsSet) {
    struct Case {
        const char* name;
        std::function<void(FTCCharacter*, const FTCAnimationCallback&)> arrange;  // leaves walk playing
    };
    const Case cases[] = {
        {"after frames without one",
         [](FTCCharacter* figure, const FTCAnimationCallback& callback) {
             FTCAnimationHandle* walk = figure->PlayAnimation("walk", FTCCharacter::kLoop);
             for (int i = 0; i < 3; ++i) figure->Update(0.05f);
             walk->frameCallback = callback;
         }},
        {"on the queued follower",
         [](FTCCharacter* figure, const FTCAnimationCallback& callback) {
             figure->PlayAnimation("jump");
             figure->Update(0.05f);
             FTCAnimationHandle* walk = figure->PlayAnimation("walk", FTCCharacter::kQueue | FTCCharacter::kLoop);
             walk->frameCallback = callback;
             figure->Update(0.05f);  // jump's last frame: walk follows
         }},
        {"while its state is saved",
         [](FTCCharacter* figure, const FTCAnimationCallback& callback) {
             FTCAnimationHandle* walk = figure->PlayAnimation("walk", FTCCharacter::kLoop);
             figure->Update(0.05f);
             figure->SavedStates().Push();
             walk->frameCallback = callback;
             figure->SavedStates().Pop();
         }},
        {"copied from a handle of no figure",
         [](FTCCharacter* figure, const FTCAnimationCallback& callback) {
             FTCAnimationHandle* walk = figure->PlayAnimation("walk", FTCCharacter::kLoop);
             figure->Update(0.05f);
             FTCAnimationHandle loose;
             loose.frameCallback = callback;
             walk->frameCallback = loose.frameCallback;
         }},
    };
    for (const Case& c : cases) {
        FTCCharacter* figure = FTCCharacter::CreateFromFile("figure", FTCCharacter::kLoadXml, FTCSettings::Load("figure"));
        ASSERT_NE(figure, nullptr);
        Listener listener;
        c.arrange(figure, FTCAnimationCallback(&listener, &Listener::OnFrame));
        ASSERT_EQ(figure->GetState().name, "walk") << c.name;
        listener.frames.clear();
        figure->Update(0.1f);
        EXPECT_EQ(listener.frames.size(), 1u) << c.name;
        // A later animation's handle is looked at too.
        FTCAnimationHandle* jump = figure->PlayAnimation("jump");
        jump->frameCallback = FTCAnimationCallback(&listener, &Listener::OnFrame);
        figure->Update(0.05f);
        EXPECT_EQ(listener.frames.size(), 2u) << c.name;
    }
}

TEST_F(FTCCharacterTest, PushedStateContinuesAfterPop) {
    FTCAnimationHandle* walk = m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    walk->frameCallback = FTCAnimationCallback(&m_listener, &Listener::OnFrame);
    m_figure->Update(0.1f);
    m_figure->Update(0.05f);
    m_figure->SavedStates().Push();
    EXPECT_EQ(m_figure->GetState().frameCount, 0);
    m_figure->PlayAnimation("jump");
    m_figure->Update(0.05f);
    m_figure->SavedStates().Pop();
    EXPECT_EQ(m_figure->GetState().name, "walk");
    EXPECT_EQ(m_figure->GetState().handle.get(), walk);
    EXPECT_AT(torso, 10.f, 0.f);  // frame 1 shown again
    EXPECT_FALSE(m_figure->GetState().paused);
    m_figure->Update(0.05f);  // the restored 0.05 s plus this one complete the step
    EXPECT_EQ(m_listener.frames.back().first, 2);
    m_figure->SavedStates().Pop();  // empty stack
}

TEST_F(FTCCharacterTest, FadesLockPartOpacityAndRunCallbacksInOrder) {
    std::vector<int> calls;
    m_figure->Fade().To(0.f, 100, [&] { calls.push_back(1); });
    EXPECT_EQ(head->getOpacity(), 100);
    EXPECT_TRUE(calls.empty());  // pending until the next fade
    m_figure->Fade().To(0.5f, 200, [&] { calls.push_back(2); });
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_TRUE(head->IsOpacityLocked());
    m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    m_figure->Update(0.05f);
    EXPECT_EQ(head->getOpacity(), 100);  // key frames leave a fading part's opacity alone
    m_figure->Fade().Finish();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(head->IsOpacityLocked());
}

TEST_F(FTCCharacterTest, PrototypeCacheLoadsOnceAndCopiesShareKeyFrames) {
    FTCCharacter* first = FTCPrototypeCache::Create("fig", "figure", FTCCharacter::kLoadXml, FTCSettings::Load("figure"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->retainCount(), 2u);  // the cache's reference on top of the autoreleased one
    first->SetDelegate(&m_recorder);
    first->PlayAnimation("walk", FTCCharacter::kLoop);
    FTCLoader::ClearErrors();
    FTCCharacter* copy = FTCPrototypeCache::Create("fig", "nosuchfile", 0, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, first);
    EXPECT_TRUE(FTCLoader::GetErrors().empty());  // nothing read
    EXPECT_EQ(copy->GetDelegate(), nullptr);
    EXPECT_EQ(copy->GetState().frameCount, 0);
    EXPECT_EQ(copy->GetParts().size(), first->GetParts().size());
    FTCSprite* copyArm = copy->GetPart("fig_arm");
    EXPECT_EQ(copyArm->GetPrototype(), first->GetPart("fig_arm"));
    EXPECT_EQ(&copyArm->GetAnimations(), &first->GetPart("fig_arm")->GetAnimations());
    EXPECT_EQ(copyArm->GetParentPart(), copy->GetPart("fig_torso"));
    EXPECT_EQ(copy->GetRootPart(), copy->GetPart("fig_torso"));
    EXPECT_EQ(copy->GetPart("fig_hat")->getColor(), (engine::ccColor3B{10, 20, 30}));
    // The copy's skeleton is its own: each part a child of the copy at its prototype's depth,
    // linked to the copies of the prototype's parent and children.
    const auto nameIn = [](FTCCharacter* figure, const FTCSprite* part) {
        for (const auto& [name, p] : figure->GetParts())
            if (p == part) return name;
        return std::string();
    };
    for (const auto& [name, part] : first->GetParts()) {
        FTCSprite* own = copy->GetPart(name);
        ASSERT_NE(own, nullptr) << name;
        EXPECT_NE(own, part);
        EXPECT_EQ(own->getParent(), copy) << name;
        EXPECT_EQ(own->getZOrder(), part->getZOrder()) << name;
        EXPECT_EQ(nameIn(copy, own->GetParentPart()), nameIn(first, part->GetParentPart())) << name;
        ASSERT_EQ(own->GetChildParts().size(), part->GetChildParts().size()) << name;
        for (size_t i = 0; i < part->GetChildParts().size(); ++i)
            EXPECT_EQ(nameIn(copy, own->GetChildParts()[i]), nameIn(first, part->GetChildParts()[i])) << name;
    }
    EXPECT_FALSE(copy->GetPart("fig_torso")->GetChildParts().empty());

    copy->PlayAnimation("walk", FTCCharacter::kLoop);
    copy->Update(0.05f);
    EXPECT_AT(copyArm, 12.5f, 7.5f);

    EXPECT_EQ(FTCPrototypeCache::Create("none", "nosuchfile", FTCCharacter::kLoadBinary, nullptr), nullptr);
    EXPECT_NE(FTCLoader::GetErrors().find("nosuchfile_sheets.bin: file not found"), std::string::npos);
}

// Copies of one figure play the key frames their prototype keeps: key frames changed after copies
// showed a frame are the ones the next copy shows at that same frame.
TEST_F(FTCCharacterTest, CopiesShowingOneFrameShowTheKeyFramesTheyHaveNow) {
    FTCCharacter* prototype =
        FTCPrototypeCache::Create("fig-shared", "figure", FTCCharacter::kLoadXml, FTCSettings::Load("figure"));
    ASSERT_NE(prototype, nullptr);
    auto copyAtHalfAFrame = [] {
        FTCCharacter* copy = FTCPrototypeCache::Create("fig-shared", "figure", FTCCharacter::kLoadXml, nullptr);
        copy->PlayAnimation("walk", FTCCharacter::kLoop);
        copy->Update(0.05f);  // half way from the first key frame to the second
        return copy;
    };
    FTCSprite* first = copyAtHalfAFrame()->GetPart("fig_head");
    FTCSprite* second = copyAtHalfAFrame()->GetPart("fig_head");
    EXPECT_AT(first, 0.f, 35.f);
    EXPECT_AT(second, 0.f, 35.f);
    EXPECT_NEAR(second->getRotation(), 360.f, kEps);  // 350 to 10 the short way

    FTCFrameInfo still;
    still.position = CCPoint(7.f, 8.f);
    prototype->GetPart("fig_head")->SetAnimationFrames("walk", {still, still, still});
    FTCSprite* third = copyAtHalfAFrame()->GetPart("fig_head");
    EXPECT_AT(third, 7.f, 8.f);
}

TEST_F(FTCCharacterTest, SkinsOutfitsAndShownFrames) {
    m_figure->Skin().Apply("knight/");
    EXPECT_EQ(head->GetFrameName(), "knight/fig_head.png");
    m_figure->Skin().Reset();
    EXPECT_EQ(head->GetFrameName(), "fig_head.png");
    m_figure->Skin().SetPartFrame("fig_head", "fig_head_alt.png");
    m_figure->Skin().SetPartFrame("nobody", "fig_head_alt.png");
    EXPECT_EQ(head->GetFrameName(), "fig_head_alt.png");

    auto knight = std::make_shared<FTCSettings>("knight", 1.f);
    FTCCharacter* dressed = FTCCharacter::CreateFromFile("figure", FTCCharacter::kLoadXml, knight);
    ASSERT_NE(dressed, nullptr);
    EXPECT_EQ(dressed->GetPart("fig_head")->GetFrameName(), "knight/fig_head.png");
    EXPECT_EQ(dressed->GetPart("fig_arm")->GetFrameName(), "fig_arm.png");

    m_figure->ShowFrame(2, "walk");
    EXPECT_TRUE(m_figure->GetState().paused);
    EXPECT_EQ(m_figure->GetState().nextFrame, 0);
    EXPECT_AT(torso, 20.f, 0.f);
    m_figure->Update(0.1f);
    EXPECT_AT(torso, 20.f, 0.f);  // frozen
}

// A skin's frame dresses the part named by its file name up to the first dot, whatever folders
// (with dots or either slash) lie before it.
TEST_F(FTCCharacterTest, SkinFramesDressThePartTheirFileNames) {
    auto* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
    const struct {
        const char* frame;
        const char* part;  // null: no part dressed
    } cases[] = {
        {"look.v2/fig_head.png", "fig_head"},
        {"look.v2/sub\\fig_arm.alt.png", "fig_arm"},
        {"look.v2/fig_hat", "fig_hat"},
        {"look.v2/fig_torso_x.png", nullptr},
    };
    for (const auto& c : cases)
        cache->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(nullptr, engine::CCRect(0, 0, 8, 8)), c.frame);
    m_figure->Skin().Apply("look.v2/");
    for (const auto& c : cases) {
        if (c.part != nullptr) {
            EXPECT_EQ(m_figure->GetPart(c.part)->GetFrameName(), c.frame);
        }
    }
    EXPECT_EQ(torso->GetFrameName(), "fig_torso.png");

    m_figure->Skin().Reset();
    m_figure->Skin().ApplyByBaseName("look.v2/");  // shows the frame named by the file name alone
    EXPECT_EQ(head->GetFrameName(), "fig_head.png");
    cache->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(nullptr, engine::CCRect(0, 0, 8, 8)), "fig_hat");
    m_figure->Skin().ApplyByBaseName("look.v2/");
    EXPECT_EQ(hat->GetFrameName(), "fig_hat");
}

// Every copy links its own parts as the prototype's are linked; a link to a part the prototype
// does not hold (here one of another figure, copied before) is left out.
TEST_F(FTCCharacterTest, CopiesLinkTheirOwnPartsOnly) {
    auto* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
    if (cache->spriteFrameByName("ref_part") == nullptr)
        cache->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(nullptr, engine::CCRect(0, 0, 8, 8)), "ref_part");
    auto made = [] {
        auto* figure = new FTCCharacter();
        figure->init();
        figure->autorelease();
        return figure;
    };
    FTCCharacter* other = made();
    other->AddPart(FTCSprite::create("ref_part"), "cape", 0);
    FTCSprite* outsider = other->GetPart("cape");
    ASSERT_NE(FTCCharacter::CreateFromPrototype(other), nullptr);
    FTCCharacter* prototype = made();
    for (const char* name : {"torso", "arm", "hat"}) prototype->AddPart(FTCSprite::create("ref_part"), name, 0);
    FTCSprite* torso = prototype->GetPart("torso");
    FTCSprite* arm = prototype->GetPart("arm");
    arm->SetParentPart(torso);
    torso->AddChildPart(arm);
    arm->AddChildPart(outsider);
    prototype->GetPart("hat")->SetParentPart(outsider);

    FTCCharacter* first = FTCCharacter::CreateFromPrototype(prototype);
    FTCCharacter* second = FTCCharacter::CreateFromPrototype(prototype);
    for (FTCCharacter* copy : {first, second, FTCCharacter::CreateFromPrototype(first)}) {
        FTCSprite* ownTorso = copy->GetPart("torso");
        FTCSprite* ownArm = copy->GetPart("arm");
        EXPECT_EQ(ownArm->GetParentPart(), ownTorso);
        EXPECT_EQ(ownTorso->GetChildParts(), std::vector<FTCSprite*>{ownArm});
        EXPECT_TRUE(ownArm->GetChildParts().empty());
        EXPECT_EQ(copy->GetPart("hat")->GetParentPart(), nullptr);
        EXPECT_EQ(ownTorso->GetParentPart(), nullptr);
    }
    EXPECT_EQ(arm->GetParentPart(), torso);
    EXPECT_EQ(arm->GetChildParts(), std::vector<FTCSprite*>{outsider});
}

// Copies read their prototype's animation records until a figure changes its own: the change is
// its alone, and the markers it shows stay its own to read.
TEST_F(FTCCharacterTest, ACopyChangingItsAnimationRecordsChangesNoOtherFigures) {
    FTCCharacter* prototype =
        FTCPrototypeCache::Create("fig-records", "figure", FTCCharacter::kLoadXml, FTCSettings::Load("figure"));
    ASSERT_NE(prototype, nullptr);
    auto copy = [] { return FTCPrototypeCache::Create("fig-records", "figure", FTCCharacter::kLoadXml, nullptr); };
    FTCCharacter* first = copy();
    FTCCharacter* second = copy();
    EXPECT_EQ(&first->Animations().GetAll(), &prototype->Animations().GetAll());

    first->PlayAnimation("nosuch");  // an unknown name gets an empty record, in the copy only
    EXPECT_TRUE(first->Animations().Has("nosuch"));
    EXPECT_FALSE(prototype->Animations().Has("nosuch"));
    EXPECT_FALSE(second->Animations().Has("nosuch"));
    EXPECT_EQ(first->Animations().GetFrameCount("walk"), 3);

    second->PlayAnimation("walk", FTCCharacter::kLoop);
    FTCAnimationInfo extra;
    extra.frameCount = 5;
    second->Animations().Add("extra", extra);
    EXPECT_EQ(second->Animations().GetFrameCount("extra"), 5);
    EXPECT_FALSE(prototype->Animations().Has("extra"));
    EXPECT_EQ(&second->Animations().GetShownMarkers(), &second->Animations().GetAll().at("walk").markers);
    EXPECT_EQ(second->Animations().GetShownMarkers().size(), 2u);
    EXPECT_FALSE(copy()->Animations().Has("extra"));

    prototype->Animations().Add("extra", extra);  // the prototype's change is for copies made after it
    EXPECT_FALSE(first->Animations().Has("extra"));
    EXPECT_TRUE(copy()->Animations().Has("extra"));

    // Figures made in code start without records of anyone's.
    auto made = [] {
        auto* figure = new FTCCharacter();
        figure->init();
        figure->autorelease();
        return figure;
    };
    made()->Animations().Add("own", extra);
    EXPECT_FALSE(made()->Animations().Has("own"));
}

// A copy's parts go by their prototype's names and frames, and show frames of their own.
TEST_F(FTCCharacterTest, ACopyWearsItsOwnSkinUnderItsPrototypesNames) {
    FTCCharacter* prototype =
        FTCPrototypeCache::Create("fig-skin", "figure", FTCCharacter::kLoadXml, FTCSettings::Load("figure"));
    ASSERT_NE(prototype, nullptr);
    FTCCharacter* copy = FTCPrototypeCache::Create("fig-skin", "figure", FTCCharacter::kLoadXml, nullptr);
    FTCSprite* own = copy->GetPart("fig_head");
    FTCSprite* kept = prototype->GetPart("fig_head");
    auto* frames = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
    const auto shows = [&](FTCSprite* part, const char* frame) {
        return part->GetFrameName() == frame && part->isFrameDisplayed(frames->spriteFrameByName(frame));
    };
    EXPECT_EQ(own->GetName(), "fig_head.png");
    EXPECT_EQ(own->GetOriginalFrameName(), "fig_head.png");
    EXPECT_TRUE(shows(own, "fig_head.png"));

    copy->Skin().Apply("knight/");
    EXPECT_TRUE(shows(own, "knight/fig_head.png"));
    EXPECT_EQ(own->GetName(), "fig_head.png");
    EXPECT_TRUE(shows(kept, "fig_head.png"));
    FTCCharacter* later = FTCCharacter::CreateFromPrototype(copy);
    EXPECT_TRUE(shows(later->GetPart("fig_head"), "fig_head.png"));
    EXPECT_EQ(later->GetPart("fig_head")->GetPrototype(), kept);

    prototype->Skin().Apply("knight/");
    copy->Skin().Reset();
    EXPECT_TRUE(shows(own, "fig_head.png"));
    EXPECT_TRUE(shows(kept, "knight/fig_head.png"));
    prototype->Skin().Reset();
    EXPECT_TRUE(shows(kept, "fig_head.png"));
}

TEST_F(FTCCharacterTest, OverlaysFollowTheirPart) {
    auto overlays = std::make_shared<OverlaySettings>(3, "walk", "fig_patch.png");
    overlays->AddEntry(OverlayEntry("fig_head", CCPoint(0.f, 0.f), CCPoint(0.f, 0.f), 30.f, true, ""));
    overlays->AddEntry(OverlayEntry("nobody", CCPoint(0.f, 0.f), CCPoint(0.f, 0.f), 0.f, false, ""));
    m_figure->Overlays().Add(overlays);
    ASSERT_EQ(m_figure->Overlays().GetAll().size(), 1u);
    engine::CCSprite* patch = m_figure->Overlays().GetAll()[0]->sprite;
    EXPECT_NEAR(patch->getScaleX(), 2.f, kEps);  // sized to the 16-point head
    m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    m_figure->Update(0.05f);
    EXPECT_NEAR(patch->getRotation(), head->getRotation() + 30.f, kEps);
    EXPECT_EQ(patch->getZOrder(), head->getZOrder() + 1);
    EXPECT_EQ(patch->getOpacity(), head->getOpacity());
    m_figure->Overlays().SetVisible(3, false);
    EXPECT_FALSE(patch->isVisible());
}

// Key frames a part is given after it has played are the ones it plays next.
TEST_F(FTCCharacterTest, KeyFramesGivenAfterPlayingArePlayed) {
    m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    m_figure->Update(0.05f);
    FTCFrameInfo pose;
    pose.position = CCPoint(7.f, 8.f);
    head->SetAnimationFrames("wave", {pose, pose});
    FTCAnimationInfo info;
    info.frameCount = 2;
    info.frameTime = 0.1f;
    m_figure->Animations().Add("wave", info);
    m_figure->PlayAnimation("wave");
    m_figure->Update(0.05f);
    EXPECT_TRUE(head->isVisible());
    EXPECT_AT(head, 7.f, 8.f);
    EXPECT_FALSE(arm->isVisible());  // no "wave" key frames of its own
}

// A part added after the figure played is set up by the next start as the others are: one with
// key frames of the animation plays them, one without is hidden.
TEST_F(FTCCharacterTest, APartAddedAfterPlayingIsSetUpByTheNextStart) {
    m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    m_figure->Update(0.05f);
    auto* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
    if (cache->spriteFrameByName("ref_part") == nullptr)
        cache->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(nullptr, engine::CCRect(0, 0, 8, 8)), "ref_part");
    FTCSprite* cape = FTCSprite::create("ref_part");
    FTCSprite* plume = FTCSprite::create("ref_part");
    FTCFrameInfo pose;
    pose.position = CCPoint(5.f, 6.f);
    cape->SetAnimationFrames("walk", {pose, pose});
    m_figure->AddPart(cape, "fig_cape", 0);
    m_figure->AddPart(plume, "fig_plume", 0);
    ASSERT_TRUE(plume->isVisible());
    m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    m_figure->Update(0.05f);
    EXPECT_TRUE(cape->isVisible());
    EXPECT_AT(cape, 5.f, 6.f);
    EXPECT_FALSE(plume->isVisible());
    EXPECT_TRUE(torso->isVisible());
}

// A start sets the parts from the tracks as they are at that start: a sheet entry, key frames or a
// pivot changed since the last start of the same animation, and figures sharing the records with
// another order of parts (a copy given a part of its own), each start on their own parts.
TEST_F(FTCCharacterTest, EachStartTakesThePartsTracksAsTheyAreThen) {
    m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    head->SetSheetInfo("walk", FTCSheetInfo{0.25f, 0.75f, 7});
    m_figure->PlayAnimation("jump");
    m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    EXPECT_NEAR(head->getAnchorPoint().x, 0.25f, kEps);
    EXPECT_NEAR(head->getAnchorPoint().y, 0.75f, kEps);
    EXPECT_EQ(head->getZOrder(), 7);

    head->SetAnimationFrames("walk", {});
    m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    EXPECT_FALSE(head->isVisible());
    FTCFrameInfo pose;
    pose.position = CCPoint(3.f, 4.f);
    head->SetAnimationFrames("walk", {pose, pose, pose});
    m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    EXPECT_TRUE(head->isVisible());

    head->SetAnchorOffset(CCPoint(4.f, 0.f), "walk", 1.f);
    const FTCSheetInfo pivoted = head->GetSheets().at("walk");
    ASSERT_FALSE(pivoted.anchorX == 0.25f && pivoted.anchorY == 0.75f);
    head->setAnchorPoint(CCPoint(0.f, 0.f));
    m_figure->PlayAnimation("walk", FTCCharacter::kLoop);
    EXPECT_NEAR(head->getAnchorPoint().x, pivoted.anchorX, kEps);
    EXPECT_NEAR(head->getAnchorPoint().y, pivoted.anchorY, kEps);

    FTCCharacter* prototype =
        FTCPrototypeCache::Create("fig-orders", "figure", FTCCharacter::kLoadXml, FTCSettings::Load("figure"));
    ASSERT_NE(prototype, nullptr);
    FTCCharacter* plain = FTCCharacter::CreateFromPrototype(prototype);
    FTCCharacter* caped = FTCCharacter::CreateFromPrototype(prototype);
    auto* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
    if (cache->spriteFrameByName("ref_part") == nullptr)
        cache->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(nullptr, engine::CCRect(0, 0, 8, 8)), "ref_part");
    FTCSprite* cape = FTCSprite::create("ref_part");
    FTCFrameInfo capePose;
    capePose.position = CCPoint(5.f, 6.f);
    cape->SetAnimationFrames("walk", {capePose, capePose, capePose});
    caped->AddPart(cape, "fig_cape", 0);
    for (FTCCharacter* figure : {plain, caped, plain, caped}) {
        figure->PlayAnimation("walk", FTCCharacter::kLoop);
        figure->Update(0.05f);
        EXPECT_AT(figure->GetPart("fig_head"), 0.f, 35.f);
        EXPECT_TRUE(figure->GetPart("fig_torso")->isVisible());
    }
    EXPECT_TRUE(cape->isVisible());
    EXPECT_AT(cape, 5.f, 6.f);
    EXPECT_EQ(plain->GetPart("fig_cape"), nullptr);
}

namespace {

// The design screen (480 x 320) for one test, and whatever the view showed before it afterwards.
class DesignScreen {
public:
    DesignScreen()
        : m_view(engine::CCEGLView::sharedOpenGLView()),
          m_frame(m_view->getFrameSize()),
          m_design(m_view->getDesignResolutionSize()),
          m_policy(m_view->getResolutionPolicy()) {
        testsupport::ShowDesignScreen(480, 320);
    }
    ~DesignScreen() {
        m_view->setFrameSize(m_frame.width, m_frame.height);
        m_view->setDesignResolutionSize(m_design.width, m_design.height, m_policy);
        engine::CCDirector::sharedDirector()->setOpenGLView(m_view);
    }

private:
    engine::CCEGLView* m_view;
    engine::CCSize m_frame, m_design;
    engine::ResolutionPolicy m_policy;
};

void ExpectSamePose(FTCCharacter* figure, FTCCharacter* reference) {
    for (const auto& [name, part] : reference->GetParts()) {
        FTCSprite* other = figure->GetPart(name);
        EXPECT_NEAR(other->getPositionX(), part->getPositionX(), kEps) << name;
        EXPECT_NEAR(other->getPositionY(), part->getPositionY(), kEps) << name;
        EXPECT_NEAR(other->getRotation(), part->getRotation(), kEps) << name;
        EXPECT_NEAR(other->getScaleX(), part->getScaleX(), kEps) << name;
        EXPECT_EQ(other->getOpacity(), part->getOpacity()) << name;
        EXPECT_EQ(other->isVisible(), part->isVisible()) << name;
    }
}

}  // namespace

// On a running screen a figure poses nothing as it plays: the pass before each drawing poses the
// figures whose parts can reach the screen. One that cannot is posed when its parts are asked for,
// or when it is drawn once it is on the screen. Either way it shows the pose of a figure posed at
// once, frame by frame, blends included.
TEST_F(FTCCharacterTest, PosesWaitForTheDrawingOrUntilAskedFor) {
    DesignScreen screen;
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    engine::CCScene* scene = engine::CCScene::create();
    engine::CCLayer* far = engine::CCLayer::create();  // a layer moved as the camera moves the level
    scene->addChild(far);
    director->runWithScene(scene);
    director->drawSceneWithDelta(0.f);
    auto figureAt = [&](engine::CCNode* parent, const CCPoint& at) {
        FTCCharacter* figure = FTCCharacter::CreateFromFile("figure", FTCCharacter::kLoadXml, FTCSettings::Load("figure"));
        figure->setPosition(at);
        if (parent != nullptr) parent->addChild(figure);
        figure->PlayAnimation("walk", FTCCharacter::kLoop);
        return figure;
    };

    // Where a figure stands (its parts reach about 60 points) and whether the drawing poses it.
    struct Case {
        CCPoint at;
        bool inFarLayer;
        bool posedForDrawing;
    } cases[] = {
        {{240.f, 160.f}, false, true},    // in the middle
        {{-30.f, 160.f}, false, true},    // its origin just left of the screen, its parts on it
        {{490.f, -20.f}, false, true},    // just past a corner
        {{3000.f, 160.f}, false, false},  // far ahead
        {{240.f, -900.f}, false, false},  // far below
        {{3000.f, 160.f}, true, true},    // far ahead in a layer moved back to the screen
    };
    far->setPosition(CCPoint(-2800.f, 0.f));
    for (const Case& c : cases) {
        FTCCharacter* figure = figureAt(c.inFarLayer ? static_cast<engine::CCNode*>(far) : scene, c.at);
        figure->Update(0.05f);
        EXPECT_TRUE(figure->IsPosePending()) << c.at.x << ", " << c.at.y;
        const unsigned long long posedBefore = FTCPosingPass::GetCounts().figures;
        director->drawSceneWithDelta(0.f);
        EXPECT_EQ(figure->IsPosePending(), !c.posedForDrawing) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(FTCPosingPass::GetCounts().figures - posedBefore, c.posedForDrawing ? 1u : 0u)
            << c.at.x << ", " << c.at.y;
        figure->removeFromParentAndCleanup(true);
    }

    // Out of any scene the reference poses each frame at once; the others wait.
    FTCCharacter* reference = figureAt(nullptr, CCPoint(240.f, 160.f));
    FTCCharacter* seen = figureAt(scene, CCPoint(240.f, 160.f));
    FTCCharacter* unseen = figureAt(scene, CCPoint(3000.f, 160.f));
    reference->retain();
    // The parts as the drawing finds them, held as game code holds them: no asking that would pose.
    std::map<std::string, FTCSprite*> seenParts = seen->GetParts();
    for (FTCCharacter* figure : {reference, seen, unseen}) figure->Update(0.05f);
    EXPECT_FALSE(reference->IsPosePending());
    director->drawSceneWithDelta(0.f);
    EXPECT_FALSE(seen->IsPosePending());
    ASSERT_TRUE(unseen->IsPosePending());
    auto expectHeld = [&](const char* when) {
        for (const auto& [name, part] : reference->GetParts()) {
            FTCSprite* held = seenParts.at(name);
            EXPECT_NEAR(held->getPositionX(), part->getPositionX(), kEps) << name << when;
            EXPECT_NEAR(held->getPositionY(), part->getPositionY(), kEps) << name << when;
            EXPECT_NEAR(held->getRotation(), part->getRotation(), kEps) << name << when;
            EXPECT_EQ(held->getOpacity(), part->getOpacity()) << name << when;
        }
    };
    expectHeld(" (drawn)");
    ExpectSamePose(unseen, reference);  // asking for the parts poses them
    EXPECT_FALSE(unseen->IsPosePending());

    // A blend that starts off the screen starts from the pose the figure had reached.
    for (FTCCharacter* figure : {reference, seen, unseen}) {
        figure->Update(0.05f);
        figure->PlayAnimation("jump", 0, 0.2f, CCPoint(1.f, 2.f));
        figure->Update(0.05f);
    }
    ASSERT_TRUE(unseen->IsPosePending());
    // Come onto the screen, it is drawn in the pose it shows.
    unseen->setPosition(CCPoint(200.f, 100.f));
    director->drawSceneWithDelta(0.f);
    EXPECT_FALSE(unseen->IsPosePending());
    expectHeld(" (drawn in the blend)");
    ExpectSamePose(unseen, reference);

    // A hidden figure leaves its poses for later too, and is not posed to be drawn.
    unseen->setVisible(false);
    unseen->Update(0.05f);
    director->drawSceneWithDelta(0.f);
    EXPECT_TRUE(unseen->IsPosePending());

    // A figure that goes while its pose waits for the drawing is not posed by it.
    seen->retain();
    seen->Update(0.05f);
    seen->removeFromParentAndCleanup(true);
    seen->release();
    director->drawSceneWithDelta(0.f);
    reference->release();
}

// Whether a frame waits for the drawing follows the figure in and out of the running scene, also
// when it goes through a parent.
TEST_F(FTCCharacterTest, AFigureOutOfTheRunningSceneIsPosedAtOnce) {
    DesignScreen screen;
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    engine::CCScene* scene = engine::CCScene::create();
    engine::CCLayer* layer = engine::CCLayer::create();
    layer->retain();
    director->runWithScene(scene);
    director->drawSceneWithDelta(0.f);
    FTCCharacter* figure = FTCCharacter::CreateFromFile("figure", FTCCharacter::kLoadXml, FTCSettings::Load("figure"));
    figure->retain();
    figure->setPosition(CCPoint(240.f, 160.f));
    figure->PlayAnimation("walk", FTCCharacter::kLoop);
    layer->addChild(figure);
    auto stepWaits = [&] {
        figure->Update(0.05f);
        const bool waits = figure->IsPosePending();
        figure->EnsurePosed();
        return waits;
    };
    EXPECT_FALSE(stepWaits()) << "in a layer out of the scene";
    scene->addChild(layer);
    EXPECT_TRUE(stepWaits()) << "the layer joined the running scene";
    layer->removeFromParentAndCleanup(false);
    EXPECT_FALSE(stepWaits()) << "the layer left it";
    scene->addChild(layer);
    EXPECT_TRUE(stepWaits()) << "the layer is back";
    figure->removeFromParentAndCleanup(false);
    EXPECT_FALSE(stepWaits()) << "the figure left the layer";
    scene->addChild(figure);
    EXPECT_TRUE(stepWaits()) << "the figure joined the scene itself";
    figure->removeFromParentAndCleanup(true);
    figure->release();
    layer->release();
    director->drawSceneWithDelta(0.f);
}

// A part read while the figure's pose waits for the drawing is worked out alone, along its chain of
// parents: the same place, turn and opacity its node shows once posed, and the pose still waits.
TEST_F(FTCCharacterTest, APartReadWhileThePoseWaitsIsWorkedOutAlone) {
    DesignScreen screen;
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    engine::CCScene* scene = engine::CCScene::create();
    director->runWithScene(scene);
    director->drawSceneWithDelta(0.f);
    auto load = [] { return FTCCharacter::CreateFromFile("figure", FTCCharacter::kLoadXml, FTCSettings::Load("figure")); };
    FTCCharacter* waiting = load();
    FTCCharacter* posed = load();  // out of any scene: posed at once
    posed->retain();
    scene->addChild(waiting);
    waiting->setPosition(CCPoint(240.f, 160.f));

    // The root, a part linked to it, a free part, a free part of one key frame; then the same with
    // the linked part hidden (posing leaves it as it stands).
    const char* parts[] = {"fig_torso", "fig_arm", "fig_head", "fig_hat"};
    auto expectSame = [&](const char* when) {
        for (const char* name : parts) {
            FTCCharacter::PartPlace place;
            ASSERT_TRUE(waiting->GetPartPlace(name, place)) << name;
            EXPECT_TRUE(waiting->IsPosePending()) << name << when;
            FTCSprite* node = posed->GetPart(name);
            EXPECT_EQ(place.position.x, node->getPositionX()) << name << when;
            EXPECT_EQ(place.position.y, node->getPositionY()) << name << when;
            EXPECT_EQ(place.rotation, node->getRotation()) << name << when;
            EXPECT_EQ(place.opacity, node->getOpacity()) << name << when;
        }
    };
    for (FTCCharacter* figure : {waiting, posed}) figure->PlayAnimation("walk", FTCCharacter::kLoop);
    for (int frame = 0; frame < 4; ++frame) {
        for (FTCCharacter* figure : {waiting, posed}) figure->Update(0.05f);
        expectSame(" (walking)");
    }
    for (FTCCharacter* figure : {waiting, posed}) {
        figure->PlayAnimation("jump", 0, 0.2f, CCPoint(1.f, 2.f));
        figure->Update(0.05f);
    }
    expectSame(" (blending into the jump)");
    for (FTCCharacter* figure : {waiting, posed}) {
        figure->GetPart("fig_arm")->setVisible(false);
        figure->Update(0.05f);
    }
    expectSame(" (the arm hidden)");

    FTCCharacter::PartPlace place;
    EXPECT_FALSE(waiting->GetPartPlace("no_such_part", place));
    director->drawSceneWithDelta(0.f);
    EXPECT_FALSE(waiting->IsPosePending());
    posed->release();
}

TEST_F(FTCCharacterTest, DamagedFilesGiveNoCharacterAndNameTheFile) {
    testsupport::TempDir dir;
    for (const char* name : {"figure_sheets.bin", "figure_sheets.xml", "figure_animations.xml"}) {
        std::filesystem::copy_file(assetstest::FixtureDir() + name, dir.file(name));
    }
    std::string animations;
    {
        std::ifstream in(assetstest::FixtureDir() + "figure_animations.bin", std::ios::binary);
        animations.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(dir.file("figure_animations.bin"), std::ios::binary) << animations.substr(0, animations.size() / 2);
    std::ofstream(dir.file("figure_animations.xml"), std::ios::trunc) << "<Animations><Animation name=\"a\">";
    assetstest::FixtureFiles files(dir.str());

    struct Case {
        int flags;
        const char* file;
    } cases[] = {{FTCCharacter::kLoadBinary, "figure_animations.bin: "},
                 {FTCCharacter::kLoadXml, "figure_animations.xml: line 1"}};
    for (const Case& c : cases) {
        FTCLoader::ClearErrors();
        Recorder recorder;
        auto* character = new FTCCharacter();
        ASSERT_TRUE(character->init());
        character->SetDelegate(&recorder);
        const bool ok = c.flags == FTCCharacter::kLoadXml ? character->LoadXml("figure", nullptr)
                                                          : character->LoadBinary("figure", nullptr);
        EXPECT_FALSE(ok) << c.file;
        EXPECT_EQ(recorder.log, (std::vector<std::string>{"loaded"})) << c.file;  // still told once
        EXPECT_EQ(character->GetParts().size(), 4u) << c.file;                  // the sheets were fine
        EXPECT_TRUE(character->Animations().GetAll().empty()) << c.file;              // nothing half read
        EXPECT_NE(FTCLoader::GetErrors().find(c.file), std::string::npos) << FTCLoader::GetErrors();
        character->release();
        EXPECT_EQ(FTCCharacter::CreateFromFile("figure", c.flags, nullptr), nullptr) << c.file;
    }
}

// A part reference kept across steps answers for the figure it is asked of now: another figure,
// a part put in under its name, a figure made after the one it was last asked of went.
TEST_F(FTCCharacterTest, APartReferenceNeverAnswersForAPartGoneOrAnotherFigure) {
    auto* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
    if (cache->spriteFrameByName("ref_part") == nullptr)
        cache->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(nullptr, engine::CCRect(0, 0, 8, 8)), "ref_part");
    auto make = [](const CCPoint& arm) {
        auto* figure = new FTCCharacter();
        figure->init();
        figure->AddPart(FTCSprite::create("ref_part"), "torso", 0);
        figure->AddPart(FTCSprite::create("ref_part"), "arm", 1);
        figure->GetPart("arm")->setPosition(arm);
        return figure;
    };
    auto armAt = [](FTCCharacter* figure, FTCSkeleton::PartRef& ref) {
        FTCCharacter::PartPlace place;
        EXPECT_TRUE(figure->GetPartPlace(ref, place));
        return place.position;
    };
    FTCSkeleton::PartRef arm("arm");
    FTCCharacter* first = make(CCPoint(1.f, 2.f));
    FTCCharacter* second = make(CCPoint(3.f, 4.f));
    EXPECT_EQ(armAt(first, arm), CCPoint(1.f, 2.f));
    EXPECT_EQ(armAt(second, arm), CCPoint(3.f, 4.f));
    first->GetPart("arm")->setPosition(CCPoint(5.f, 6.f));
    EXPECT_EQ(armAt(first, arm), CCPoint(5.f, 6.f));

    // Another part under the name, and a name that comes only later.
    FTCSprite* replaced = FTCSprite::create("ref_part");
    replaced->setPosition(CCPoint(7.f, 8.f));
    first->AddPart(replaced, "arm", 2);
    EXPECT_EQ(armAt(first, arm), CCPoint(7.f, 8.f));
    FTCSkeleton::PartRef hat("hat");
    FTCCharacter::PartPlace place;
    EXPECT_FALSE(first->GetPartPlace(hat, place));
    first->AddPart(FTCSprite::create("ref_part"), "hat", 3);
    EXPECT_TRUE(first->GetPartPlace(hat, place));

    // A figure made once the last one asked has gone, maybe where it stood in memory.
    first->release();
    FTCCharacter* third = make(CCPoint(9.f, 10.f));
    EXPECT_EQ(armAt(third, arm), CCPoint(9.f, 10.f));
    third->release();
    second->release();
}

// Parts on their own, from the frames of the fixture sheet, under a plain node.
namespace {

class FTCSpritePartTest : public assetstest::DrawTest {
protected:
    // A part with one key frame per given position in the animation, named for its frame.
    static FTCSprite* Part(const char* frame, const char* animation, std::initializer_list<CCPoint> positions) {
        FTCSprite* part = FTCSprite::create(frame);
        if (part == nullptr) return nullptr;
        FTCSprite::FrameList frames;
        for (const CCPoint& p : positions) {
            FTCFrameInfo f;
            f.position = p;
            frames.push_back(f);
        }
        part->SetAnimationFrames(animation, frames);
        return part;
    }
    static std::vector<engine::CCObject*> Children(engine::CCNode* node) {
        std::vector<engine::CCObject*> out;
        for (unsigned i = 0; i < node->getChildrenCount(); ++i) out.push_back(node->getChildren()->objectAtIndex(i));
        return out;
    }
};

}  // namespace

// Every start reorders each part to its sheet's depth, the one it holds included, so that parts of
// one depth draw in the order the start sets them whatever depths they went through before.
TEST_F(FTCSpritePartTest, EachStartDrawsPartsOfOneDepthInTheOrderItSetsThem) {
    FTCSprite* a = Part("fig_arm.png", "level", {CCPoint()});
    FTCSprite* b = Part("fig_head.png", "level", {CCPoint()});
    ASSERT_TRUE(a && b);
    a->SetAnimationFrames("raised", a->GetAnimations().at("level"));
    b->SetAnimationFrames("raised", b->GetAnimations().at("level"));
    a->SetSheetInfo("level", FTCSheetInfo{0.f, 1.f, 5});
    b->SetSheetInfo("level", FTCSheetInfo{0.f, 1.f, 5});
    a->SetSheetInfo("raised", FTCSheetInfo{0.f, 1.f, 6});  // a alone goes up a depth, then back
    b->SetSheetInfo("raised", FTCSheetInfo{0.f, 1.f, 5});
    engine::CCNode* figure = engine::CCNode::create();
    figure->addChild(a, 5);
    figure->addChild(b, 5);
    for (const char* animation : {"level", "raised", "level"}) {
        a->SetAnimation(animation);
        b->SetAnimation(animation);
        EXPECT_EQ(figure->getChildren()->lastObject(), std::string(animation) == "raised" ? a : b) << animation;
    }
    EXPECT_EQ(Children(figure), (std::vector<engine::CCObject*>{a, b}));
    EXPECT_EQ(a->getZOrder(), 5);
}

// Key-frame indices past a track, and a parent's track shorter than its child's, stand for the
// track's last key frame: nothing in the frame loop or the figure's set-up could catch an error, and
// a figure whose files disagree must not end the game.
TEST_F(FTCSpritePartTest, IndicesPastATrackStandForItsLastKeyFrame) {
    FTCSprite* parent = Part("fig_torso.png", "walk", {CCPoint(0.f, 0.f), CCPoint(10.f, 0.f)});
    FTCSprite* child = Part("fig_arm.png", "walk", {CCPoint(0.f, 10.f), CCPoint(10.f, 10.f), CCPoint(40.f, 0.f)});
    ASSERT_TRUE(parent && child);
    child->SetParentPart(parent);
    parent->AddChildPart(child);
    ASSERT_NO_THROW(parent->SetAsRoot());
    const FTCFrameInfo& third = child->GetAnimations().at("walk").at(2);
    EXPECT_EQ(third.position, CCPoint(30.f, 0.f));  // from the parent's last key frame (10, 0)
    EXPECT_NEAR(third.parentDistance, 30.f, kEps);
    EXPECT_NEAR(third.parentAngle, 0.f, kEps);

    engine::CCNode* figure = engine::CCNode::create();
    figure->addChild(parent);
    figure->addChild(child);
    parent->SetAnimation("walk");
    child->SetAnimation("walk");
    ASSERT_NO_THROW(parent->UpdateFrame(7, -3, 0.f, 0.f, CCPoint()));
    EXPECT_AT(parent, 10.f, 0.f);  // the last key frame for 7
    ASSERT_NO_THROW(parent->UpdateFrame(7, -3, 1.f, 0.f, CCPoint()));
    EXPECT_AT(parent, 0.f, 0.f);  // the first for a negative index
    ASSERT_NO_THROW(parent->UpdateRootFrame(nullptr, 9, 9, 0.5f, 0.f, CCPoint()));
    EXPECT_AT(parent, 10.f, 0.f);
    EXPECT_NEAR(child->getPositionX(), 10.f + 30.f * FTCSprite::FastCos(0.f), kEps);
    EXPECT_NEAR(child->getPositionY(), 0.f, kEps);
}

// Showing another frame keeps what the part was given besides its picture: its tint (a figure
// tinted as a whole stays tinted in every part), its depth and its pivot.
TEST_F(FTCSpritePartTest, AnotherFrameKeepsThePartsTintDepthAndPivot) {
    FTCSprite* head = Part("fig_head.png", "walk", {CCPoint()});
    ASSERT_NE(head, nullptr);
    engine::CCNode* figure = engine::CCNode::create();
    figure->addChild(head, 4);
    head->setColor(engine::ccc3(150, 0, 0));
    head->setOpacity(90);
    head->setAnchorPoint(CCPoint(0.2f, 0.7f));
    head->SetDisplayFrame("fig_head_alt.png");
    EXPECT_EQ(head->GetFrameName(), "fig_head_alt.png");
    EXPECT_EQ(head->getColor().r, 150);
    EXPECT_EQ(head->getColor().g, 0);
    EXPECT_EQ(head->getOpacity(), 90);
    EXPECT_EQ(head->getZOrder(), 4);
    EXPECT_EQ(head->getAnchorPoint(), CCPoint(0.2f, 0.7f));
    EXPECT_EQ(head->getParent(), figure);
    head->SetDisplayFrame("no_such_frame.png");  // a frame the cache lacks changes nothing
    EXPECT_EQ(head->GetFrameName(), "fig_head_alt.png");
    head->ResetDisplayFrame();
    EXPECT_EQ(head->GetFrameName(), "fig_head.png");
    EXPECT_EQ(head->getColor().r, 150);
}
