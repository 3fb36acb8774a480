// The teleport's hand-over as the player sees it, with the pack's portal and the hero's figure: the
// hero steps on the entrance and fades out over 0.15 s while the camera pans to the exit in the same
// time; the first step after the fade puts him 40 points left of the exit, running, and he fades
// back in over 0.3 s; the entrance is ready for him again.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Characters/StateMachine.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Traps/Teleport.h"
#include "Game/Traps/TrapFixture.h"
#include "Game/Traps/TrapLoader.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/ScreenSetUp.h"

using namespace game;
using traptest::kStep;

namespace {

constexpr int kSheetGroup = 42;

// Lets every change of state through.
class OpenState : public CharacterFSMState {
public:
    explicit OpenState(CharacterStateId id) : CharacterFSMState(id) {
        for (int target = CharStateMove; target <= CharStateResurrection; ++target)
            AddTransition(static_cast<CharacterStateId>(target));
    }
};

// The pack's hero figure on a hero's body that the portals' sensors meet.
class TeleportedHero : public herotest::TestCharacter {
public:
    TeleportedHero() : TestCharacter(nullptr, false, false, "hero") {}
    std::shared_ptr<FTCSettings> LoadSettings() override { return FTCSettings::Load("hero"); }
    b2Body* GetBody() override { return entity ? entity->GetBody() : nullptr; }

    void MakeBody(const b2Vec2& at) {
        entity = std::make_unique<PhxEntity>(PhxKindHero, this);
        BodyDesc body;
        body.BodyDef().type = b2_dynamicBody;
        body.BodyDef().position = at;
        body.BodyDef().gravityScale = 0.0f;
        body.AddBox(0.3f, 0.9f, b2Vec2(0.0f, 0.0f), 0.0f);
        body.CurrentFixture().filter.categoryBits = Collision::Hero;
        body.CurrentFixture().filter.maskBits = 0xFFFF;
        entity->CreateBody(body);
    }

    std::unique_ptr<PhxEntity> entity;
};

class TeleportTest : public traptest::TrapFixture {
protected:
    void SetUp() override {
        TrapFixture::SetUp();
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        m_root = files->getResourceRoot();
        m_paths = files->getSearchPaths();
        testsupport::UseResourceFiles(QUILL_RESOURCES_DIR, {"ipad"});
        TextureManager::Instance().AddToGroupWithFormat(kSheetGroup, "forest", engine::kCCTexture2DPixelFormat_RGBA4444);
        TextureManager::Instance().AddToGroupWithFormat(kSheetGroup, "characters", engine::kCCTexture2DPixelFormat_RGBA8888);
    }
    void TearDown() override {
        host.hero = nullptr;
        if (m_hero != nullptr) {
            m_hero->entity.reset();
            m_hero->cleanup();
            m_hero->release();
        }
        TrapFixture::TearDown();
        FTCPrototypeCache::Clear();
        FTCSettings::ClearCache();
        TextureManager::Instance().ReleaseGroup(kSheetGroup);
        testsupport::UseResourceFiles(m_root, m_paths);
    }

    Teleport* Portal(TrapLoader& loader, const std::string& props, float x) {
        GroundObject::Properties properties{{0, "teleport"}, {18, "{1,1}"}, {19, props}};
        auto object = std::make_shared<GroundObject>(GroundObject::Trap, engine::CCPoint(x, 64.0f),
                                                     engine::CCPoint(x, 0.0f), nullptr, properties);
        object->setName = "T";
        const size_t before = host.added.size();
        loader.CreateTrap(object);
        return host.added.size() > before ? dynamic_cast<Teleport*>(host.added.back()) : nullptr;
    }

    TeleportedHero* MakeHero(const engine::CCPoint& at) {
        m_hero = new TeleportedHero();
        EXPECT_TRUE(m_hero->init());
        for (CharacterStateId id : {CharStateJump, CharStateMove})
            m_hero->GetStateMachine().AddState(std::make_unique<OpenState>(id), id == CharStateJump);
        m_hero->setContentSize(engine::CCSize(54.0f, 130.0f));
        const engine::CCPoint metres = ScreenUtils::ScreenToPhysics(at);
        m_hero->MakeBody(b2Vec2(metres.x, metres.y));
        m_hero->SyncNodeToBody();
        m_hero->GetSkeleton()->onEnter();  // its fades run only on stage
        host.hero = m_hero;
        return m_hero;
    }

    // One level step: the engine's actions, the portals, the physics.
    void Step(const std::vector<Teleport*>& portals) {
        engine::CCDirector::sharedDirector()->getScheduler()->update(kStep);
        for (Teleport* portal : portals) portal->Update(kStep);
        PhysicsWorld::Step(kStep, 8, 8);
    }

    TeleportedHero* m_hero = nullptr;
    std::string m_root;
    std::vector<std::string> m_paths;
};

}  // namespace

TEST_F(TeleportTest, TheHeroFadesOutWhileTheCameraPansThenArrivesBesideTheExitAndFadesIn) {
    TrapLoader loader(&host);
    Teleport* entrance = Portal(loader, "", 320.0f);
    Teleport* exit = Portal(loader, "out", 960.0f);
    ASSERT_TRUE(entrance != nullptr && exit != nullptr);
    loader.LinkTriggers();
    TeleportedHero* hero = MakeHero(entrance->getPosition());
    FTCCharacter* figure = hero->GetSkeleton();
    ASSERT_NE(figure, nullptr);
    figure->setOpacity(255);
    const std::vector<Teleport*> portals{entrance, exit};
    const engine::CCPoint arrival = exit->ArrivalFor(hero);
    EXPECT_EQ(arrival, engine::CCPoint(exit->getPositionX() - 40.0f, exit->getPositionY()));

    Step(portals);  // the contact
    ASSERT_TRUE(entrance->IsUsed()) << "the hero on the entrance is sent";
    Step(portals);  // the pan starts with the step after the contact
    ASSERT_EQ(host.cameraMoves.size(), 1u);
    EXPECT_EQ(host.cameraMoves[0], arrival);
    EXPECT_FLOAT_EQ(host.cameraMoveSeconds[0], 0.15f) << "the camera pans while he fades";

    // Fading out, in place; then the first step after the fade puts him beside the exit.
    int faded = -1, arrived = -1;
    std::vector<GLubyte> opacity;
    for (int step = 0; step < 40 && arrived < 0; ++step) {
        const float xBefore = hero->getPositionX();
        Step(portals);
        opacity.push_back(figure->getOpacity());
        if (faded < 0 && figure->getOpacity() == 0) faded = step;
        if (std::abs(hero->getPositionX() - xBefore) > 100.0f) arrived = step;
    }
    ASSERT_GE(arrived, 0) << "he never arrived";
    EXPECT_GT(opacity.front(), 0) << "the fade takes its time";
    EXPECT_NEAR((arrived + 2) * kStep, 0.15f, 2.5f * kStep) << "he leaves when the fade-out ends";
    EXPECT_NEAR(hero->getPositionX(), arrival.x, 0.5f);
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove) << "he arrives running";
    EXPECT_FALSE(entrance->IsUsed()) << "the entrance is ready again";
    EXPECT_LT(figure->getOpacity(), 64) << "he fades in from nothing";

    // Fully there again 0.3 s after arriving, not before the last steps of it.
    int shown = -1;
    for (int step = 0; step < 40 && shown < 0; ++step) {
        Step(portals);
        if (figure->getOpacity() == 255) shown = step;
    }
    ASSERT_GE(shown, 0);
    EXPECT_NEAR((shown + 1) * kStep, 0.3f, 2.5f * kStep);
    EXPECT_EQ(host.cameraMoves.size(), 1u) << "one pan per hand-over";
    figure->onExit();
}
