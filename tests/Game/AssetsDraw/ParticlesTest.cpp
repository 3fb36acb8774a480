// Particle effects: batching by texture, blend and depth; hiding out of the batch; free particles
// kept in the reference node's space; sprite particles following their particle.
#include <algorithm>
#include <set>

#include "DrawFixture.h"
#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/ParticleBatchNode.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Assets/ParticleSystemSprite.h"
#include "Game/Foundation/Random.h"

using namespace game;

namespace {

class ParticlesTest : public assetstest::DrawTest {
protected:
    void TearDown() override {
        m_registry.Clear();
        DrawTest::TearDown();
    }
    ParticleSystemQuad* Make(const char* name) {
        ParticleSystemQuad* system = ParticleSystemQuad::create((std::string("particles/") + name + ".plist").c_str());
        EXPECT_NE(system, nullptr) << name;
        return system;
    }
    // The smoke drawn as sprites of the patch sheet, into a batch of the layer's (not on stage yet).
    struct SpriteSmoke {
        BatchNodeLayer* layer = nullptr;
        engine::CCSpriteBatchNode* container = nullptr;
        ParticleSystemSprite* smoke = nullptr;
    };
    SpriteSmoke MakeSpriteSmoke() {
        SpriteSmoke made;
        made.layer = BatchNodeLayer::create();
        engine::CCSprite* probe = TextureManager::Instance().CreateSprite("fig_patch.png", 1);
        EXPECT_NE(probe, nullptr);
        if (probe == nullptr) return made;
        made.container = made.layer->GetBatchNode(2, probe->getTexture());
        made.smoke = ParticleSystemSprite::create("particles/smoke.plist", "fig_patch.png", made.container, 3);
        return made;
    }
    ParticleBatchRegistry m_registry;
};

}  // namespace

TEST_F(ParticlesTest, EffectsShareABatchByTextureBlendAndDepth) {
    engine::CCNode* layer = engine::CCNode::create();
    ParticleSystemQuad* a = Make("spark_add");
    ParticleSystemQuad* b = Make("spark_add2");
    ParticleSystemQuad* normal = Make("spark_normal");
    ASSERT_TRUE(a && b && normal);
    ASSERT_EQ(a->getTexture(), normal->getTexture());  // one texture, two blend functions

    EXPECT_EQ(ParticleBatchRegistry::Key(a, 0), 0x30200);
    EXPECT_EQ(ParticleBatchRegistry::Key(a, 1), 0x30201);
    EXPECT_EQ(ParticleBatchRegistry::Key(normal, 0), 0x3030100);

    m_registry.Add(a, 0, layer);
    m_registry.Add(b, 0, layer);
    m_registry.Add(normal, 0, layer);
    EXPECT_EQ(m_registry.GetBatchCount(), 2u);
    ParticleBatchNode* shared = m_registry.Find(a, 0);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(m_registry.Find(b, 0), shared);
    EXPECT_EQ(a->getParent(), shared);
    EXPECT_EQ(b->getParent(), shared);
    EXPECT_NE(m_registry.Find(normal, 0), shared);
    EXPECT_EQ(a->GetParticleBatchNode(), shared);
    EXPECT_EQ(layer->getChildrenCount(), 2u);

    // Another depth: a batch of its own at that z.
    ParticleSystemQuad* deep = Make("spark_add");
    m_registry.Add(deep, 1, layer);
    ParticleBatchNode* deepBatch = m_registry.Find(deep, 1);
    ASSERT_NE(deepBatch, nullptr);
    EXPECT_NE(deepBatch, shared);
    EXPECT_EQ(deepBatch->getZOrder(), 1);

    // The key's parts overlap: (GL_SRC_ALPHA, GL_ZERO) lands in the additive batch.
    ParticleSystemQuad* zero = Make("spark_zero");
    m_registry.Add(zero, 0, layer);
    EXPECT_EQ(m_registry.Find(zero, 0), shared);

    // After Clear a known texture gets a new batch.
    m_registry.Clear();
    EXPECT_EQ(m_registry.Find(a, 0), nullptr);
    ParticleSystemQuad* again = Make("spark_add");
    m_registry.Add(again, 0, layer);
    EXPECT_NE(m_registry.Find(again, 0), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 4u);  // cleared batches stay in their parent
}

TEST_F(ParticlesTest, HiddenSystemsLeaveTheBatchAndComeBack) {
    engine::CCNode* layer = engine::CCNode::create();
    ParticleSystemQuad* a = Make("spark_add");
    ParticleSystemQuad* b = Make("spark_add2");
    m_registry.Add(a, 0, layer);
    m_registry.Add(b, 0, layer);
    ParticleBatchNode* batch = m_registry.Find(a, 0);

    a->setVisible(false);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(batch->GetHiddenSystems().count(a), 1u);
    EXPECT_EQ(a->GetParticleBatchNode(), batch);  // still known while held outside
    a->setVisible(false);                          // twice: nothing
    EXPECT_EQ(batch->GetHiddenSystems().size(), 1u);
    a->setVisible(true);
    EXPECT_EQ(a->getParent(), batch);
    EXPECT_EQ(batch->getChildren()->lastObject(), a);  // back at the end
    EXPECT_TRUE(batch->GetHiddenSystems().empty());

    // Taken out without hiding: it still knows its batch, and showing is a no-op there.
    b->retain();
    batch->removeChild(b, false);
    EXPECT_EQ(b->GetParticleBatchNode(), batch);
    b->release();

    // A batch destroyed while a system is hidden releases it.
    ParticleSystemQuad* c = Make("spark_normal");
    engine::CCNode* other = engine::CCNode::create();
    other->retain();
    m_registry.Add(c, 0, other);
    c->retain();
    const unsigned batched = c->retainCount();
    c->setVisible(false);
    EXPECT_EQ(c->retainCount(), batched);  // the hidden set holds what the batch gave up
    m_registry.Clear();
    other->release();
    engine::CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(c->retainCount(), batched - 2);  // the batch's reference and the pool's are gone
    c->release();
}

TEST_F(ParticlesTest, FreeParticlesKeepTheirPlaceInTheReferenceNodesSpace) {
    auto origin = [&](float x, float scale) {
        engine::CCNode* reference = engine::CCNode::create();
        reference->setPosition(engine::CCPoint(x, 0.f));
        reference->setScale(scale);
        ParticleSystemQuad* system = Make("spark_add");
        system->setPositionType(engine::kCCPositionTypeFree);
        system->referenceNode = reference;
        system->setPosition(engine::CCPoint(30.f, 40.f));
        reference->addChild(system);
        const engine::CCPoint p = system->freePositionOrigin();
        EXPECT_FLOAT_EQ(reference->getPositionX(), x);  // given back
        EXPECT_FLOAT_EQ(reference->getScaleX(), scale);
        return p;
    };
    const engine::CCPoint moved = origin(-1000.f, 2.f);
    const engine::CCPoint still = origin(0.f, 1.f);
    EXPECT_FLOAT_EQ(moved.x, still.x);
    EXPECT_FLOAT_EQ(moved.y, still.y);
}

TEST_F(ParticlesTest, SystemsStepOnlyOnStage) {
    ParticleSystemQuad* system = Make("smoke");
    engine::CCScene* scene = engine::CCScene::create();
    scene->addChild(system);
    engine::CCDirector::sharedDirector()->runWithScene(scene);
    engine::CCDirector::sharedDirector()->drawSceneWithDelta(0.2f);
    engine::CCDirector::sharedDirector()->drawSceneWithDelta(0.2f);
    const unsigned live = system->getParticleCount();
    EXPECT_GT(live, 0u);
    system->retain();
    system->removeFromParentAndCleanup(false);
    engine::CCDirector::sharedDirector()->drawSceneWithDelta(0.2f);
    EXPECT_EQ(system->getParticleCount(), live);
    system->release();
}

TEST_F(ParticlesTest, SpriteParticlesFollowTheirParticleAndLeaveWithTheSystem) {
    Random::SeedForTesting(7);
    const SpriteSmoke made = MakeSpriteSmoke();
    BatchNodeLayer* layer = made.layer;
    engine::CCSpriteBatchNode* container = made.container;
    ParticleSystemSprite* smoke = made.smoke;
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->getTexture(), container->getTexture());
    engine::CCScene* scene = engine::CCScene::create();
    scene->addChild(layer);
    layer->addChild(smoke);
    engine::CCDirector::sharedDirector()->runWithScene(scene);

    // Three particles (one every 1/6 s), each living 0.5 s.
    for (int i = 0; i < 4; ++i) engine::CCDirector::sharedDirector()->drawSceneWithDelta(0.17f);
    const unsigned live = smoke->getParticleCount();
    EXPECT_EQ(smoke->GetSprites().size(), live);
    EXPECT_EQ(container->getChildrenCount(), live);
    for (const auto& [particle, sprite] : smoke->GetSprites()) {
        EXPECT_FLOAT_EQ(sprite->getPositionX(), particle->pos.x + smoke->getPositionX());
        EXPECT_FLOAT_EQ(sprite->getScale(), particle->size / sprite->getContentSize().width);
        EXPECT_EQ(sprite->getOpacity(), 255);
        EXPECT_EQ(sprite->getZOrder(), 3);
    }
    smoke->removeFromParentAndCleanup(true);
    EXPECT_EQ(container->getChildrenCount(), 0u);
}

// Particles dying out of their birth order move the last one into each freed slot, and a larger
// total moves every particle to new storage: each live particle keeps exactly its own sprite.
TEST_F(ParticlesTest, SpriteParticlesKeepTheirSpritesAsSlotsMoveAndTheStorageGrows) {
    Random::SeedForTesting(7);
    const SpriteSmoke made = MakeSpriteSmoke();
    BatchNodeLayer* layer = made.layer;
    engine::CCSpriteBatchNode* container = made.container;
    ParticleSystemSprite* smoke = made.smoke;
    ASSERT_NE(smoke, nullptr);
    smoke->setLifeVar(0.4f);  // lives of 0.1 to 0.9 s: they end in no particular order
    smoke->setPosition(engine::CCPoint(20.f, 30.f));
    engine::CCScene* scene = engine::CCScene::create();
    scene->addChild(layer);
    layer->addChild(smoke);
    engine::CCDirector::sharedDirector()->runWithScene(scene);

    unsigned most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 20) {
            smoke->setTotalParticles(40);
            smoke->setEmissionRate(40.f);
        }
        engine::CCDirector::sharedDirector()->drawSceneWithDelta(frame % 2 == 0 ? 0.05f : 0.11f);
        const unsigned live = smoke->getParticleCount();
        most = std::max(most, live);
        const auto sprites = smoke->GetSprites();
        ASSERT_EQ(sprites.size(), live);
        EXPECT_EQ(container->getChildrenCount(), live);
        std::set<engine::CCSprite*> distinct;
        for (const auto& [particle, sprite] : sprites) {
            distinct.insert(sprite);
            EXPECT_EQ(sprite->getParent(), container);
            EXPECT_FLOAT_EQ(sprite->getPositionX(), particle->pos.x + smoke->getPositionX());
            EXPECT_FLOAT_EQ(sprite->getPositionY(), particle->pos.y + smoke->getPositionY());
            EXPECT_FLOAT_EQ(sprite->getScale(), particle->size / sprite->getContentSize().width);
        }
        EXPECT_EQ(distinct.size(), live);
    }
    EXPECT_GT(most, 3u);  // the larger total was used
    smoke->removeFromParentAndCleanup(true);
    EXPECT_EQ(container->getChildrenCount(), 0u);
}

TEST_F(ParticlesTest, StoppedSystemEmptiesThenStartsAgainWhereItsReferenceNodeIsNow) {
    BatchNodeLayer* layer = BatchNodeLayer::create();
    ParticleSystemQuad* system = Make("smoke");
    system->setPositionType(engine::kCCPositionTypeFree);
    system->referenceNode = layer;
    system->setPosition(engine::CCPoint(30.f, 40.f));
    engine::CCScene* scene = engine::CCScene::create();
    scene->addChild(layer);
    layer->addChild(system);
    engine::CCDirector::sharedDirector()->runWithScene(scene);
    auto step = [] { engine::CCDirector::sharedDirector()->drawSceneWithDelta(0.2f); };

    for (int i = 0; i < 3; ++i) step();
    ASSERT_GT(system->getParticleCount(), 0u);
    system->stopSystem();
    for (int i = 0; i < 200 && system->getParticleCount() > 0; ++i) step();
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->quadCount(), 0u);  // nothing left over to draw
    // Idle while the layer scrolls: the next particles are born at the system's place in the
    // layer's space as it stands then, not where it stood when the system went quiet.
    layer->setPosition(engine::CCPoint(-500.f, 0.f));
    step();
    EXPECT_EQ(system->quadCount(), 0u);
    system->resetSystem();
    step();
    ASSERT_GT(system->getParticleCount(), 0u);
    EXPECT_EQ(system->quadCount(), system->getParticleCount());
    const engine::CCPoint origin = system->freePositionOrigin();
    const engine::CCPoint world = system->convertToWorldSpace(engine::CCPoint(0.f, 0.f));
    EXPECT_FLOAT_EQ(origin.x, world.x + 500.f);
    EXPECT_FLOAT_EQ(origin.y, world.y);
}

TEST_F(ParticlesTest, SpriteParticlesTakeTheirParticlesColourUnderAPlainOrATintingContainer) {
    auto channel = [](float v) { return GLubyte(int(std::clamp(v * 255.f, 0.f, 255.f))); };
    struct Case {
        const char* name;
        bool tinting;  // the container passes its colour and opacity down
    };
    engine::CCScene* scene = engine::CCScene::create();
    engine::CCDirector::sharedDirector()->runWithScene(scene);
    for (const Case& c : {Case{"plain batch", false}, Case{"tinting sprite", true}}) {
        SCOPED_TRACE(c.name);
        Random::SeedForTesting(7);
        BatchNodeLayer* layer = BatchNodeLayer::create();
        engine::CCSprite* probe = TextureManager::Instance().CreateSprite("fig_patch.png", 1);
        ASSERT_NE(probe, nullptr);
        engine::CCNode* container = nullptr;
        if (c.tinting) {
            engine::CCSprite* tint = engine::CCSprite::createWithTexture(probe->getTexture());
            tint->setCascadeColorEnabled(true);
            tint->setCascadeOpacityEnabled(true);
            tint->setColor(engine::ccColor3B{128, 255, 64});
            tint->setOpacity(200);
            layer->addChild(tint);
            container = tint;
        } else {
            container = layer->GetBatchNode(2, probe->getTexture());
        }
        ParticleSystemSprite* smoke = ParticleSystemSprite::create("particles/smoke.plist", "fig_patch.png", container, 3);
        ASSERT_NE(smoke, nullptr);
        // Fading from white to a dark red over each particle's life; the variance is left out.
        smoke->setStartColor(engine::ccColor4F{1.f, 1.f, 1.f, 1.f});
        smoke->setStartColorVar(engine::ccColor4F{0.f, 0.f, 0.f, 0.f});
        smoke->setEndColor(engine::ccColor4F{0.5f, 0.f, 0.f, 0.2f});
        smoke->setEndColorVar(engine::ccColor4F{0.f, 0.f, 0.f, 0.f});
        scene->addChild(layer);
        layer->addChild(smoke);

        const engine::ccColor3B parentColor = c.tinting ? engine::ccColor3B{128, 255, 64} : engine::ccWHITE;
        const GLubyte parentOpacity = c.tinting ? 200 : 255;
        bool faded = false;
        for (int frame = 0; frame < 12; ++frame) {
            // Small steps: most frames move a channel by less than one, some by one.
            engine::CCDirector::sharedDirector()->drawSceneWithDelta(frame < 6 ? 0.004f : 0.05f);
            for (const auto& [particle, sprite] : smoke->GetSprites()) {
                const engine::ccColor3B real{channel(particle->color.r), channel(particle->color.g),
                                             channel(particle->color.b)};
                const GLubyte opacity = channel(particle->color.a);
                EXPECT_EQ(sprite->getColor(), real) << "frame " << frame;
                EXPECT_EQ(sprite->getOpacity(), opacity) << "frame " << frame;
                const engine::ccColor3B shown = sprite->getDisplayedColor();
                EXPECT_EQ(shown.r, GLubyte(real.r * parentColor.r / 255.0));
                EXPECT_EQ(shown.g, GLubyte(real.g * parentColor.g / 255.0));
                EXPECT_EQ(shown.b, GLubyte(real.b * parentColor.b / 255.0));
                EXPECT_EQ(sprite->getDisplayedOpacity(), GLubyte(opacity * parentOpacity / 255.0));
                EXPECT_EQ(sprite->getQuad().bl.colors.a, sprite->getDisplayedOpacity());
                if (opacity < 255) faded = true;
            }
        }
        EXPECT_TRUE(faded);  // the colours did change under the sprites
        smoke->removeFromParentAndCleanup(true);
        layer->removeFromParentAndCleanup(true);
    }
}
