// The trap base, factory, loader and trigger, and each trap kind met by a character through the
// physics world: its blow (damage by trap level, knock-down), its trigger, pausing and removal.
#include <algorithm>
#include <memory>
#include <string>

#include "Engine/EngineFixture.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Characters/AttackData.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Foundation/PropertyParser.h"
#include "Game/Foundation/Random.h"
#include "Game/Hero/TestCharacter.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Physics/BodyDesc.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Utils/ScreenUtils.h"
#include "Game/Traps/BearTrap.h"
#include "Game/Traps/GroundSpears.h"
#include "Game/Traps/ProjectileTrap.h"
#include "Game/Traps/Spear.h"
#include "Game/Traps/Teleport.h"
#include "Game/Traps/TrapFactory.h"
#include "Game/Traps/TrapLoader.h"
#include "Game/Traps/TrapTrigger.h"
#include "Game/Traps/TrapFixture.h"
#include "Support/ScreenSetUp.h"

using namespace game;

namespace {

using traptest::kStep;
using traptest::Walker;

class TrapsTest : public traptest::TrapFixture {};

// A kind that keeps the base's sensor handling and counts its firings.
class SensorTrap : public Trap {
public:
    using Trap::Trap;
    void OnTriggered() override { ++triggered; }
    int triggered = 0;
};

const bool sensorRegistered =
    TrapFactory::Instance()->Register(60, MakeTrapCreator<SensorTrap>(60), {"testsensor"}, nullptr);

}  // namespace

TEST_F(TrapsTest, TheFactoryKnowsItsKindsDescriptorsAndNames) {
    TrapFactory& factory = *TrapFactory::Instance();
    for (int kind = 0; kind <= 12; ++kind) EXPECT_TRUE(factory.IsRegistered(kind)) << kind;
    std::vector<int> ground = factory.IdsForName("ground");
    std::sort(ground.begin(), ground.end());  // the order across files is the link order
    EXPECT_EQ(ground, (std::vector<int>{5, 6}));
    EXPECT_EQ(factory.IdsInIdOrder("ground"), (std::vector<int>{5, 6}));
    EXPECT_EQ(factory.IdsForName("spear"), std::vector<int>{9});
    struct Case {
        int kind;
        int level;
        int damage;
    };
    const Case cases[] = {{1, 3, 40}, {1, 5, 50}, {1, 9, 50}, {9, 0, 5}, {9, 2, 9}, {9, 3, 10}, {0, 14, 100},
                          {10, 7, 0}, {11, 7, 0}, {3, 1, 35}};
    for (const Case& c : cases) EXPECT_EQ(factory.GetDescriptor(c.kind).DamageAt(c.level), c.damage) << c.kind;
    EXPECT_FLOAT_EQ(factory.GetDescriptor(2).GetParameter(0).ValueAt(0), 2.5f);
    EXPECT_FLOAT_EQ(factory.GetDescriptor(2).GetParameter(0).ValueAt(5), 2.125f);
    EXPECT_FLOAT_EQ(factory.GetDescriptor(2).GetParameter(0).ValueAt(8), 1.9f);
    EXPECT_FLOAT_EQ(factory.GetDescriptor(8).GetParameter(1).ValueAt(10), 2.0f);
    EXPECT_FLOAT_EQ(factory.GetDescriptor(8).GetParameter(1).ValueAt(30), 2.5f);
    EXPECT_FLOAT_EQ(factory.GetDescriptor(12).GetParameter(2).ValueAt(0), 1.5f);
    EXPECT_THROW(factory.GetDescriptor(1).GetParameter(0), const char*);

    // "ground" becomes either kind.
    int bears = 0;
    for (int i = 0; i < 60; ++i) bears += Build("ground")->GetDescriptor().kind == 6 ? 1 : 0;
    EXPECT_GT(bears, 10);
    EXPECT_LT(bears, 50);
    std::unique_ptr<TrapContext> context =
        std::make_unique<TrapContext>(1, "", engine::CCSize(1, 1), layer, engine::CCPoint(), 0);
    EXPECT_EQ(factory.CreateByName("nosuchtrap", context), nullptr);
    EXPECT_TRUE(context);  // nothing took it
}

TEST_F(TrapsTest, PreloadingTheFiguresLeavesNoneForAFirstTrapOfAKindToRead) {
    // The game's own art: the figures are what the kinds read. The figures go before the files.
    const testsupport::ScopedResourceFiles files(QUILL_RESOURCES_DIR, {"ipad"});
    struct ForgetFigures {
        ~ForgetFigures() { FTCPrototypeCache::Clear(); }
    } forgetFigures;

    TrapFactory& factory = *TrapFactory::Instance();
    auto buildEveryKind = [&] {
        for (int kind = 0; kind <= 12; ++kind) {
            auto context = std::make_unique<TrapContext>(1, "", engine::CCSize(1, 1), layer, engine::CCPoint(), 0);
            TrapFactory::InvokeCreator(factory.GetCreator(kind), context);
        }
    };
    FTCPrototypeCache::Clear();
    buildEveryKind();
    const size_t read = FTCPrototypeCache::GetCount();
    EXPECT_GT(read, 0u);

    FTCPrototypeCache::Clear();
    Random::Seed(5);
    TrapLoader::PreloadFigures();
    EXPECT_EQ(FTCPrototypeCache::GetCount(), read);  // every figure the kinds take, and no other
    const int32_t next = Random::Int(0, 1 << 30);
    Random::Seed(5);
    EXPECT_EQ(Random::Int(0, 1 << 30), next);  // and it drew no number of the run
    buildEveryKind();
    EXPECT_EQ(FTCPrototypeCache::GetCount(), read);
}

TEST(PropertyParserTest, PiecesKeysAndValues) {
    struct Case {
        const char* text;
        PropertyMap expected;
    };
    const Case cases[] = {{"", {{"", ""}}},
                          {"length:3;off", {{"length", "3"}, {"off", ""}}},
                          {"a:1;;b", {{"a", "1"}, {"", ""}, {"b", ""}}},
                          {"a:1:2", {}},
                          {"a:1;a:2", {{"a", "2"}}},
                          {"A:x;a:y", {{"A", "x"}, {"a", "y"}}}};
    for (const Case& c : cases) {
        PropertyMap map;
        PropertyParser::Parse(map, c.text);
        EXPECT_EQ(map, c.expected) << c.text;
    }
    PropertyMap map{{"k", ""}};
    EXPECT_EQ(Properties::Get(map, "k", "default"), "");
    EXPECT_EQ(Properties::Get(map, "missing", "default"), "default");
}

TEST_F(TrapsTest, ASpearStabsEachCharacterOnceWithItsLevelsDamageAndBleeds) {
    Spear* spear = static_cast<Spear*>(Build("spear", "minrot:5;maxrot:5", 2));
    ASSERT_NE(spear, nullptr);
    EXPECT_EQ(spear->GetName(), "GameObject");
    EXPECT_FLOAT_EQ(spear->GetTilt(), 5.0f);
    EXPECT_FALSE(spear->GetBloodSprite()->isVisible());
    Walker hero(false, b2Vec2(10.0f, 2.0f));
    Walker enemy(true, b2Vec2(10.0f, 2.0f));
    Steps(2);
    ASSERT_TRUE(hero.character->lastAttack);
    ASSERT_TRUE(enemy.character->lastAttack);
    EXPECT_EQ(hero.character->lastAttack->attacker, static_cast<IAttacker*>(spear));
    EXPECT_EQ(spear->GetDamage(), 9);
    EXPECT_FLOAT_EQ(hero.character->lastAttack->knockDown, 0.2f);
    EXPECT_TRUE(spear->IgnoresBlock());
    EXPECT_TRUE(spear->GetBloodSprite()->isVisible());
    // Each once: leaving and coming back does nothing.
    hero.character->lastAttack.reset();
    hero.MoveTo(b2Vec2(30.0f, 2.0f));
    Steps(2);
    hero.MoveTo(b2Vec2(10.0f, 2.0f));
    Steps(2);
    EXPECT_FALSE(hero.character->lastAttack);

    // A disarmed spear ("off") hurts nobody; the tilt of letters counts as 0.
    Spear* off = static_cast<Spear*>(Build("spear", "off;minrot:ab;maxrot:0"));
    EXPECT_FALSE(off->IsArmed());
    EXPECT_FLOAT_EQ(off->GetTilt(), 0.0f);
}

TEST_F(TrapsTest, SpringTrapsBiteTheirVictimOnceOnTheirFrame) {
    struct Case {
        const char* name;
        int frame;
        bool offSprings;
    };
    for (const Case& c : {Case{"beartrap", 2, false}, Case{"groundspears", 1, true}}) {
        SCOPED_TRACE(c.name);
        auto* trap = static_cast<SpringTrap*>(Build(c.name, "", 4));
        ASSERT_NE(trap, nullptr);
        Walker enemy(true, b2Vec2(10.0f, 2.0f));
        Steps(2);
        EXPECT_TRUE(trap->IsSprung());
        EXPECT_EQ(trap->GetVictim(), enemy.character);
        FTCAnimationEventArgs args;
        args.frame = c.frame - 1;
        trap->OnFrame(nullptr, args);
        EXPECT_FALSE(enemy.character->lastAttack);
        args.frame = c.frame;
        trap->OnFrame(nullptr, args);
        trap->OnFrame(nullptr, args);  // a frame reported twice bites once
        ASSERT_TRUE(enemy.character->lastAttack);
        EXPECT_EQ(trap->GetDamage(), 45);
        EXPECT_FLOAT_EQ(enemy.character->lastAttack->knockDown, 0.15f);
        EXPECT_FLOAT_EQ(enemy.character->lastAttack->point.y, 30.0f);  // half the height, no contact point

        // Disarmed: the bear trap ignores the step, the spears spring but strike nobody.
        auto* off = static_cast<SpringTrap*>(Build(c.name, "off"));
        Walker other(false, b2Vec2(10.0f, 2.0f));
        Steps(2);
        EXPECT_EQ(off->IsSprung(), c.offSprings);
        off->OnFrame(nullptr, args);
        EXPECT_FALSE(other.character->lastAttack && other.character->lastAttack->attacker == off);
    }
}

TEST_F(TrapsTest, ATriggerArmsAndDisarmsTheTrapsOfItsSetOnce) {
    TrapLoader loader(&host);
    auto object = [](const std::string& kind, const std::string& props, const std::string& set,
                     const std::string& member) {
        auto o = std::make_shared<GroundObject>(GroundObject::Trap, engine::CCPoint(320.0f, 64.0f),
                                                engine::CCPoint(36.0f, 0.0f), nullptr,
                                                GroundObject::Properties{{0, kind}, {18, "{1,1}"}, {19, props}});
        o->setName = set;
        o->memberName = member;
        return o;
    };
    loader.CreateTrap(object("traptrigger", "", "X", ""));
    loader.CreateTrap(object("spear", "off", "", "X"));
    loader.CreateTrap(object("spear", "", "", "X"));
    loader.CreateTrap(object("spear", "", "", ""));  // not of the set
    loader.CreateTrap(object("traptrigger", "", "", ""));  // no name: no targets
    ASSERT_EQ(host.added.size(), 5u);
    loader.LinkTriggers();
    auto* trigger = static_cast<TrapTrigger*>(host.added[0]);
    auto* dormant = static_cast<Trap*>(host.added[1]);
    auto* live = static_cast<Trap*>(host.added[2]);
    auto* outside = static_cast<Trap*>(host.added[3]);
    EXPECT_EQ(trigger->GetTargets(), (std::vector<Trap*>{trigger, dormant, live}));
    EXPECT_TRUE(static_cast<TrapTrigger*>(host.added[4])->GetTargets().empty());
    EXPECT_FALSE(dormant->IsArmed());

    Walker hero(false, b2Vec2(10.0f, 2.0f));
    for (GameObject* o : host.added) o->retain();
    Steps(2);
    EXPECT_TRUE(trigger->IsFired());
    EXPECT_TRUE(dormant->IsArmed());
    EXPECT_FALSE(live->IsArmed());
    EXPECT_TRUE(outside->IsArmed());
    // A second press does nothing.
    hero.MoveTo(b2Vec2(30.0f, 2.0f));
    Steps(2);
    hero.MoveTo(b2Vec2(10.0f, 2.0f));
    Steps(2);
    EXPECT_TRUE(dormant->IsArmed());
    for (GameObject* o : host.added) o->release();

    // Bad objects: a missing size, a size without ",", a kind nobody has.
    EXPECT_THROW(loader.CreateTrap(std::make_shared<GroundObject>(GroundObject::Trap, engine::CCPoint(), engine::CCPoint(),
                                                                  nullptr, GroundObject::Properties{{0, "spear"}})),
                 const char*);
    auto badSize = object("spear", "", "", "");
    badSize->properties[18] = "3x2";
    EXPECT_THROW(loader.CreateTrap(badSize), const char*);
    EXPECT_THROW(loader.CreateTrap(object("saws", "", "", "")), std::runtime_error);
    EXPECT_THROW(loader.CreateTrap(object("spear;saws", "", "", "")), std::runtime_error);
    EXPECT_THROW(loader.CreateTrap(object("spear;", "", "", "")), std::runtime_error);  // an empty name
    EXPECT_EQ(host.added.size(), 5u);
}

TEST_F(TrapsTest, ANameListGivesAKindOfThePieceItsFirstDrawPicks) {
    TrapFactory* factory = TrapFactory::Instance();
    struct Case {
        const char* names;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {{"spear", {"spear"}},
                          {"spear;traptrigger", {"spear", "traptrigger"}},
                          {"traptrigger;;spear;teleport", {"traptrigger", "", "spear", "teleport"}}};
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            Random::SeedForTesting(seed);
            const std::string& piece = c.pieces[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(c.pieces.size())))];
            Random::SeedForTesting(seed);
            auto context = std::make_unique<TrapContext>(1, "", engine::CCSize(1.0f, 1.0f), nullptr, engine::CCPoint(), 0);
            Trap* trap = factory->CreateByName(c.names, context);
            if (piece.empty()) {
                EXPECT_EQ(trap, nullptr) << c.names << " " << seed;  // no kind has the empty name
                continue;
            }
            ASSERT_NE(trap, nullptr) << c.names << " " << seed;
            EXPECT_EQ(trap->GetDescriptor().kind, factory->IdsForName(piece).front()) << c.names << " " << seed;
        }
    }
}

TEST_F(TrapsTest, TheBaseSensorFiresOnceForTheHeroAndASurpriseSensorSpansAnyHeight) {
    struct Case {
        const char* props;
        float heroHeight;  // metres
        bool fires;
    };
    const Case cases[] = {{"", 2.0f, true}, {"", 40.0f, false}, {"surprise", 40.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.props) + " " + std::to_string(c.heroHeight));
        auto* trap = static_cast<SensorTrap*>(Build("testsensor", c.props));
        ASSERT_NE(trap, nullptr);
        trap->CreateTrigger(engine::CCPoint(640.0f, 64.0f), engine::CCPoint(100.0f, 0.0f));
        EXPECT_EQ(trap->GetTriggerSprite() == nullptr, trap->IsSurprise());
        Walker enemy(true, b2Vec2(20.0f, 2.0f));  // the sensor's mask admits the hero only
        Steps(2);
        EXPECT_FALSE(trap->IsTriggered());
        Walker hero(false, b2Vec2(20.0f, c.heroHeight));
        Steps(2);
        EXPECT_EQ(trap->IsTriggered(), c.fires);
        hero.MoveTo(b2Vec2(30.0f, 2.0f));
        Steps(2);
        hero.MoveTo(b2Vec2(20.0f, c.heroHeight));
        Steps(2);
        EXPECT_EQ(trap->triggered, c.fires ? 1 : 0);  // once
    }
}

TEST_F(TrapsTest, ArmedStateHitBookkeepingPausingAndRemoval) {
    Trap* spear = Build("spear", "off");
    // The first step in the running scene applies the armed state once.
    engine::CCScene* scene = engine::CCScene::create();
    director()->runWithScene(scene);
    step();
    scene->addChild(spear);
    spear->SetArmed(true);
    spear->Update(kStep);  // applies the stored flag it had: still what SetArmed stored
    EXPECT_TRUE(spear->IsArmed());

    herotest::TestCharacter a, b;
    Trap* probe = spear;
    EXPECT_FLOAT_EQ(probe->AddContactTime(&a, 0.5f), 0.0f);
    probe->MarkHit(&a);
    EXPECT_TRUE(probe->WasHit(&a));
    EXPECT_FLOAT_EQ(probe->AddContactTime(&a, 0.5f), 0.5f);
    probe->ForgetHit(&a);
    EXPECT_FALSE(probe->WasHit(&a));
    EXPECT_FLOAT_EQ(probe->AddContactTime(&a, 0.25f), 0.75f);  // the old time stays
    EXPECT_TRUE(probe->ShouldShowBlood());
    host.hero = &b;
    probe->MarkHit(&b);
    EXPECT_TRUE(probe->ShouldShowBlood());
    RunStatistics::Instance().SetImmortal(true);
    EXPECT_FALSE(probe->ShouldShowBlood());
    RunStatistics::Instance().SetImmortal(false);
    host.hero = nullptr;

    // Registered for pausing while it exists; removed with its segment, its body goes with it.
    const int32_t entries = PauseRegistry::Instance().GetCount();
    const int bodies = PhysicsWorld::World()->GetBodyCount();
    spear->removeFromParentAndCleanup(true);
    host.Drop(spear);
    EXPECT_EQ(spear->GetSprite(), nullptr);
    owned.clear();
    EXPECT_EQ(PauseRegistry::Instance().GetCount(), entries - 1);
    EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), bodies - 1);
}

TEST_F(TrapsTest, TrapLevelsFollowTheZoneOrTheRunAndTheHero) {
    TrapLoader loader(&host);
    host.mode = 0;
    for (int zone = 1; zone <= 4; ++zone) {
        host.zone = zone;
        EXPECT_EQ(loader.GetTrapLevel(), 2 * zone);
    }
    host.mode = 1;
    RunStatistics::Instance().SetDistance(15000.0f);  // 150 units
    EXPECT_EQ(loader.GetTrapLevel(), 1);
}

TEST_F(TrapsTest, AnArrowTrapShootsOnceFromAScreenAheadAndStrikesWhatItPasses) {
    host.objectLayer = layer;
    auto* trap = static_cast<ProjectileTrap*>(Build("projectile", "", 2));
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->GetName(), "Trap::Projectile");
    EXPECT_FALSE(trap->IgnoresBlock());
    EXPECT_EQ(trap->GetArrowPosition(), engine::CCPoint(320.0f, 64.0f));
    EXPECT_FALSE(trap->GetSprite()->isVisible());
    EXPECT_EQ(host.threats, std::vector<IThreat*>{trap}) << "filed with the level as a threat";

    Walker hero(false, b2Vec2(10.0f, 2.0f));  // on the trigger at the trap's own place
    hero.character->setPosition(engine::CCPoint(320.0f, 40.0f));
    EXPECT_FALSE(trap->IsThreatTo(*hero.character)) << "not shot yet";
    host.hero = hero.character;
    Steps(2);
    EXPECT_TRUE(trap->IsTriggered());
    EXPECT_TRUE(trap->IsShot());
    trap->Update(kStep);
    ASSERT_TRUE(trap->GetSprite()->isVisible());
    const engine::CCPoint start = trap->GetSprite()->getPosition();
    EXPECT_FLOAT_EQ(start.x, 320.0f + ScreenUtils::GetScreenSize().width);
    EXPECT_GE(start.y, 40.0f);
    EXPECT_LE(start.y, 100.0f);
    EXPECT_NEAR(trap->GetArrowPosition().x, start.x, 0.01f);
    EXPECT_FALSE(hero.character->lastAttack);  // the hero on the trigger is far behind the arrow
    // A threat to whoever the flying arrow still has to pass, not to one it has passed.
    EXPECT_TRUE(trap->IsThreatTo(*hero.character));
    hero.character->setPosition(engine::CCPoint(start.x + 1.0f, 40.0f));
    EXPECT_FALSE(trap->IsThreatTo(*hero.character));
    hero.character->setPosition(engine::CCPoint(320.0f, 40.0f));

    // An enemy where the arrow flies is struck once, with a full knock-down.
    const engine::CCPoint metres = ScreenUtils::ScreenToPhysics(start);
    Walker enemy(true, b2Vec2(metres.x, metres.y));
    Steps(2);
    ASSERT_TRUE(enemy.character->lastAttack);
    EXPECT_FLOAT_EQ(enemy.character->lastAttack->knockDown, 1.0f);
    EXPECT_EQ(trap->GetDamage(), 35);
    EXPECT_NE(trap->GetBloodSprite()->getParent(), nullptr);
    enemy.character->lastAttack.reset();
    Steps(2);
    EXPECT_FALSE(enemy.character->lastAttack);

    // Paused it cannot hurt; resumed it is armed, whatever it was.
    trap->OnPause(true);
    EXPECT_FALSE(trap->IsArmed());
    trap->OnResume(true);
    EXPECT_TRUE(trap->IsArmed());
    host.hero = nullptr;

    // Taken off the level, it is no longer watched.
    host.Drop(trap);
    EXPECT_TRUE(host.threats.empty());
}

TEST_F(TrapsTest, AnArrowTrapsTriggerBlinksTheWarningSignOnTheRightEightTimesThenHidesIt) {
    // The sign's picture is on the interface sheet.
    struct InterfaceSheet {
        InterfaceSheet() {
            engine::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILL_RESOURCES_DIR) + "/ipad"});
            engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ui.plist");
        }
        ~InterfaceSheet() {
            engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
            engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        }
    } sheet;
    // The sign blinks by actions, which run on a scene on the stage.
    engine::CCScene* scene = engine::CCScene::create();
    engine::CCNode* hud = engine::CCNode::create();
    scene->addChild(hud);
    if (director()->getRunningScene() == nullptr)
        director()->runWithScene(scene);
    else
        director()->replaceScene(scene);
    director()->drawSceneWithDelta(kStep);
    host.hudLayer = hud;
    host.objectLayer = layer;
    auto* trap = static_cast<ProjectileTrap*>(Build("projectile", "", 2));
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(Trap::GetWarningSign(false), nullptr);

    Walker hero(false, b2Vec2(10.0f, 2.0f));
    hero.character->setPosition(engine::CCPoint(320.0f, 40.0f));
    host.hero = hero.character;
    Steps(2);
    ASSERT_TRUE(trap->IsShot());
    EXPECT_EQ(Trap::GetWarningSign(false), nullptr) << "the sign comes with the arrow";
    trap->Update(kStep);  // the arrow is launched
    engine::CCSprite* sign = Trap::GetWarningSign(false);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->getParent(), hud);
    EXPECT_EQ(Trap::GetWarningSign(true), nullptr) << "the arrow comes from ahead: the right side's sign only";
    EXPECT_GT(sign->getPositionX(), ScreenUtils::GetScreenSize().width / 2);

    // Fades in and out of 0.1 s each, eight times over; then the sign is hidden.
    int blinks = 0;
    bool rising = false;
    GLubyte last = sign->getOpacity();
    for (int frame = 0; frame < 100 && sign->isVisible(); ++frame) {
        director()->drawSceneWithDelta(kStep);
        const GLubyte now = sign->getOpacity();
        if (now > last && !rising) ++blinks;
        if (now != last) rising = now > last;
        last = now;
    }
    EXPECT_EQ(blinks, 8);
    EXPECT_FALSE(sign->isVisible());
    EXPECT_EQ(sign->getOpacity(), 0);
    host.hero = nullptr;
    host.hudLayer = nullptr;
}

TEST_F(TrapsTest, TeleportsOfANameArePairedAndOnlyEntrancesSendTheHeroToAnExit) {
    TrapLoader loader(&host);
    auto object = [](const std::string& props, float x, const std::string& set, bool flip) {
        GroundObject::Properties properties{{0, "teleport"}, {18, "{1,1}"}, {19, props}};
        if (flip) properties[GroundObject::kFlipY] = "";
        auto o = std::make_shared<GroundObject>(GroundObject::Trap, engine::CCPoint(x, 64.0f), engine::CCPoint(x, 0.0f),
                                                nullptr, properties);
        o->setName = set;
        return o;
    };
    loader.CreateTrap(object("", 320.0f, "T", false));
    loader.CreateTrap(object("out", 960.0f, "T", true));
    loader.CreateTrap(object("out", 1280.0f, "U", false));  // another name
    ASSERT_EQ(host.added.size(), 3u);
    loader.LinkTriggers();
    auto* entrance = static_cast<Teleport*>(host.added[0]);
    auto* exit = static_cast<Teleport*>(host.added[1]);
    EXPECT_EQ(entrance->GetDamage(), 0);
    EXPECT_EQ(entrance->GetExitPartners(), std::vector<Teleport*>{exit});
    EXPECT_EQ(exit->GetExitPartners(), std::vector<Teleport*>{exit});
    EXPECT_TRUE(exit->IsExit());
    EXPECT_TRUE(exit->IsFlippedY());
    EXPECT_TRUE(static_cast<Teleport*>(host.added[2])->GetExitPartners().size() == 1u);

    // Without its art (no figure, no sensor) a teleport still pairs; the hand-over is the contact's.
    Walker hero(false, b2Vec2(10.0f, 2.0f));
    host.hero = hero.character;
    hero.character->setContentSize(engine::CCSize(20.0f, 60.0f));
    entrance->OnAction(nullptr, nullptr);  // not its sensor: nothing
    EXPECT_FALSE(entrance->IsUsed());
    EXPECT_EQ(exit->ArrivalFor(hero.character), engine::CCPoint(920.0f, 4.0f));  // 40 left, a body lower
    host.hero = nullptr;
}
