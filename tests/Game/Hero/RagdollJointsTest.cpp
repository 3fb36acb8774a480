// Every ragdoll of the pack's figures hangs each part from its parent where the two pictures join,
// and keeps it there. Measured on the scene graph: a jointed part's pivot (the point it turns
// about, where its node stands) lies on its parent's picture wherever the two pictures overlap in
// the ragdoll's reference pose, and it stays on that point of the parent while the ragdoll drops
// from a running pose, tumbles onto the ground and lies there. A figure drawn larger than its
// parts (the minotaur's) gets bones as large as its drawn parts, where they are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "Engine/EngineFixture.h"
#include "Game/Assets/AssetsFixture.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Bosses/Minotaurus.h"
#include "Game/Characters/CharacterAnimation.h"
#include "Game/Characters/CharacterRagdoll.h"
#include "Game/Physics/BodyDesc.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Scenes/Resolution.h"
#include "Game/Utils/ScreenUtils.h"
#include "PackFigureFixture.h"
#include "TestCharacter.h"

using namespace game;
using engine::CCPoint;

namespace {

constexpr int kTextureGroup = 82;
constexpr float kStep = 1.0f / 60;

// A figure of the pack under its own settings, each under its own cache key.
class PackFigure : public herotest::TestCharacter {
public:
    PackFigure(const std::string& figure, std::string settings, bool enemy)
        : TestCharacter(nullptr, enemy, false, figure), m_settings(std::move(settings)) {}
    std::shared_ptr<FTCSettings> LoadSettings() override { return FTCSettings::Load(m_settings); }
    std::string GetName() const override { return "Test::" + m_settings; }

private:
    std::string m_settings;
};

// The four corners of a part's picture in its figure's space.
std::array<CCPoint, 4> Corners(engine::CCNode* part) {
    const engine::CCSize size = part->getContentSize();
    const engine::CCAffineTransform t = part->nodeToParentTransform();
    return {engine::CCPointApplyAffineTransform(CCPoint(0, 0), t),
            engine::CCPointApplyAffineTransform(CCPoint(size.width, 0), t),
            engine::CCPointApplyAffineTransform(CCPoint(size.width, size.height), t),
            engine::CCPointApplyAffineTransform(CCPoint(0, size.height), t)};
}

// Whether two turned pictures overlap (no axis of either separates them).
bool Overlap(engine::CCNode* a, engine::CCNode* b) {
    const auto ca = Corners(a), cb = Corners(b);
    for (const auto* corners : {&ca, &cb}) {
        for (int i = 0; i < 2; ++i) {
            const CCPoint edge = (*corners)[i + 1] - (*corners)[i];
            const CCPoint axis(-edge.y, edge.x);
            auto span = [&](const std::array<CCPoint, 4>& c) {
                float lo = 1e9f, hi = -1e9f;
                for (const CCPoint& p : c) {
                    const float d = p.x * axis.x + p.y * axis.y;
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
                return std::make_pair(lo, hi);
            };
            const auto [alo, ahi] = span(ca);
            const auto [blo, bhi] = span(cb);
            if (ahi <= blo || bhi <= alo) return false;
        }
    }
    return true;
}

bool HasPose(FTCSprite* part) { return part->GetFrames() != nullptr && !part->GetFrames()->empty(); }

// The game's own resolution: pictures in points, as the key frames are (resource scale 0.140625).
class RagdollJointsTest : public herotest::PackFigureTest {
protected:
    RagdollJointsTest()
        : PackFigureTest({kTextureGroup, 0.140625f, b2Vec2(0, -60),
                          static_cast<float>(ChooseResolution(768.0f).width) / kDesignWidth}) {}
};

TEST_F(RagdollJointsTest, EveryJointedPartTurnsAndStaysWhereItMeetsItsParent) {
    struct Case {
        const char* figure;
        const char* settings;
        const char* pose;  // what the figure shows when it falls
        bool enemy;
        float scaleX;
        unsigned mode;
        float drawn = 1.0f;  // the figure's drawing scale
    };
    const Case cases[] = {
        {"hero", "hero", "running_move", false, 1.0f, CharacterRagdoll::kModeHit},
        {"hero", "hero", "running_hit", false, -1.0f, CharacterRagdoll::kModeDeath},
        {"orc", "orc", "orc_walk", true, 1.0f, CharacterRagdoll::kModeDeath},
        {"orc", "skeleton", "orc_battle_hitt", true, -1.0f, CharacterRagdoll::kModeHit},
        {"ogre", "troll", "ogre_battle_walk", true, 1.0f, CharacterRagdoll::kModeDeath},
        {"ogre", "minotaurus", "ogre_battle_walk", true, -1.0f, CharacterRagdoll::kModeDeath, Minotaurus::kFigureScale},
        {"ogre", "minotaurus", "ogre_battle_hit", true, 1.0f, CharacterRagdoll::kModeHit, Minotaurus::kFigureScale},
        {"goblin", "goblin", "goblin_battle_walk", true, 1.0f, CharacterRagdoll::kModeDeath},
        {"darknight", "darknight", "darknight_battle_walk", true, -1.0f, CharacterRagdoll::kModeDeath},
        {"gargoyle", "gargoyle", "gargoyle_battle_idle", true, 1.0f, CharacterRagdoll::kModeDeath},
        {"wasp_big", "wasp_big", "wasp_battle_idle_a", true, 1.0f, CharacterRagdoll::kModeDeath},
        {"wasp_small", "wasp_small", "wasp_battle_idle", true, 1.0f, CharacterRagdoll::kModeDeath},
        {"scorpion", "scorpion", "scorpion_battle_idle", true, 1.0f, CharacterRagdoll::kModeDeath},
        {"scorpion_legs", "scorpion_legs", "scorpion_legs_idle", true, 1.0f, CharacterRagdoll::kModeDeath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " in " + c.pose);
        auto* figure = new PackFigure(c.figure, c.settings, c.enemy);
        struct Release {
            PackFigure* figure;
            ~Release() {
                if (figure->GetRagdoll() != nullptr) figure->GetRagdoll()->Release();
                figure->cleanup();
                figure->release();
            }
        } release{figure};
        ASSERT_TRUE(figure->init());
        const std::string ragdoll = FTCSettings::Load(c.settings)->ragdoll;
        figure->AddAnimation(AnimRagdoll, ragdoll);
        figure->AddAnimation(AnimRun, c.pose);
        figure->MakeBody(b2Vec2(5, 3));
        figure->setPosition(CCPoint(160, 96));  // the body's place: 32 points a metre
        figure->setScaleX(c.scaleX);
        figure->SetSpriteScale(c.drawn);
        figure->PlayAnimation(AnimRun, FTCCharacter::kLoop);
        for (int i = 0; i < 5; ++i) figure->GetSkeleton()->Update(kStep);  // a pose of its own

        // The ground, a metre below the feet, as a knocked-down figure falls.
        PhxEntity ground(PhxKindGround, nullptr);
        BodyDesc floor;
        floor.AddBox(40.0f, 1.0f, b2Vec2(0, 0), 0.0f);
        floor.BodyDef().type = b2_staticBody;
        floor.BodyDef().position = b2Vec2(5, 1);
        floor.CurrentFixture().filter.categoryBits = 0x0200;
        ground.CreateBody(floor);

        figure->GetBody()->SetLinearVelocity(b2Vec2(6.0f * c.scaleX, 0.0f));  // running on
        figure->StartRagdoll(c.mode);
        CharacterRagdoll* body = figure->GetRagdoll();
        ASSERT_TRUE(body->IsActive());
        FTCCharacter* reference = body->GetReferenceFigure();
        ASSERT_NE(reference, nullptr);

        // Each bone starts on its part as the part is drawn: its middle inside the part's picture.
        for (const auto& [name, bone] : body->GetBones()) {
            FTCSprite* part = figure->GetSkeleton()->GetPart(name);
            if (part == nullptr || !HasPose(part) || bone->GetBody() == nullptr) continue;
            const b2Vec2 middle = bone->GetBody()->GetPosition();
            const CCPoint drawnAt = ScreenUtils::PhysicsToScreen(CCPoint(middle.x, middle.y));
            const CCPoint onFigure = engine::CCPointApplyAffineTransform(drawnAt, figure->GetSkeleton()->parentToNodeTransform());
            const CCPoint onPart = engine::CCPointApplyAffineTransform(onFigure, part->parentToNodeTransform());
            const engine::CCSize size = part->getContentSize();
            constexpr float kEdge = 1.0f;
            EXPECT_TRUE(onPart.x >= -kEdge && onPart.x <= size.width + kEdge && onPart.y >= -kEdge &&
                        onPart.y <= size.height + kEdge)
                << name << "'s bone starts at (" << onPart.x << ", " << onPart.y << ") of its picture, " << size.width
                << " x " << size.height;
            // ... and as large as the part is drawn, times its bone's scale.
            const auto settings = FTCSettings::Load(c.settings);
            const auto record = settings->bones.find(name);
            if (record == settings->bones.end()) continue;
            const auto* box = static_cast<const b2PolygonShape*>(bone->GetBody()->GetFixtureList()->GetShape());
            const engine::CCSize metres = ScreenUtils::ScreenToPhysicsVector(size);
            EXPECT_NEAR(box->m_vertices[1].x - box->m_vertices[0].x, c.drawn * metres.width * record->second.scale.x, 1e-3f)
                << name;
            EXPECT_NEAR(box->m_vertices[2].y - box->m_vertices[1].y, c.drawn * metres.height * record->second.scale.y, 1e-3f)
                << name;
        }

        // Each joint: the child's pivot as a point of its parent's picture, in the reference pose.
        struct Joint {
            std::string child, parent;
            CCPoint onParent;
        };
        std::vector<Joint> joints;
        for (const auto& [name, bone] : body->GetBones()) {
            if (bone->physics.joint == nullptr) continue;
            const CharacterRagdollBone* parent = nullptr;
            for (const auto& [other, candidate] : body->GetBones())
                if (candidate->GetBody() == bone->physics.joint->GetBodyA()) parent = candidate.get();
            ASSERT_NE(parent, nullptr) << name;
            FTCSprite* child = reference->GetPart(name);
            FTCSprite* holder = reference->GetPart(parent->name);
            if (!HasPose(child) || !HasPose(holder)) continue;  // not shown in this figure's pose
            const CCPoint onParent = engine::CCPointApplyAffineTransform(child->getPosition(), holder->parentToNodeTransform());
            if (Overlap(child, holder)) {
                // Where the two pictures meet, the child hangs from the parent's picture.
                const engine::CCSize size = holder->getContentSize();
                constexpr float kEdge = 0.5f;
                EXPECT_TRUE(onParent.x >= -kEdge && onParent.x <= size.width + kEdge && onParent.y >= -kEdge &&
                            onParent.y <= size.height + kEdge)
                    << name << " turns about (" << onParent.x << ", " << onParent.y << ") of " << parent->name
                    << ", whose picture is " << size.width << " x " << size.height;
            }
            joints.push_back({name, parent->name, onParent});
        }
        EXPECT_FALSE(joints.empty());

        // Half a second for the fall, the landing and the joints pulling the bones from the running
        // pose into the reference one; then two seconds of tumbling and lying on the ground.
        float worst = 0.0f;
        std::string worstJoint;
        for (int step = 1; step <= 150; ++step) {
            PhysicsWorld::Step(kStep, 8, 8);
            body->Update(kStep);
            if (step < 30) continue;
            for (const Joint& joint : joints) {
                CharacterRagdollBone* bone = body->GetBone(joint.child);
                if (bone == nullptr || bone->physics.joint == nullptr) continue;  // broken off at death
                FTCSprite* child = figure->GetSkeleton()->GetPart(joint.child);
                FTCSprite* holder = figure->GetSkeleton()->GetPart(joint.parent);
                const CCPoint there = engine::CCPointApplyAffineTransform(joint.onParent, holder->nodeToParentTransform());
                const float gap = (there - child->getPosition()).getLength();
                if (gap > worst) {
                    worst = gap;
                    worstJoint = joint.child + " from " + joint.parent + " at step " + std::to_string(step);
                }
            }
        }
        // Box2D lets a joint give a little under a landing's blow: a point or two.
        EXPECT_LT(worst, 2.0f) << worstJoint;
    }
}

}  // namespace
