/*
 * Fills parallax layers ahead of the camera and drops what has passed behind it. Each update
 * fetches the camera anew, has UpdateLayer lay and remove sprites per layer, and about once a
 * second marks pooled particle systems that have scrolled away as free. AddParallaxSprite links
 * the two halves: it stores in a node's tag the camera x at which the node may go, and removal
 * compares that tag. The node lists hold plain pointers, so a node must leave its list before its
 * parent lets it go.
 */
#include "Game/Environments/BackgroundLayer.h"

#include <algorithm>
#include <climits>

#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Environments/BackgroundDecor.h"
#include "Game/Environments/ParallaxNode.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

ParallaxDesc::ParallaxDesc(float scaleRatio_, const engine::CCPoint& ratio_, int zOrder_, int parallaxZ_, int batchZ_,
                           std::vector<std::string> sprites_, float y_, float maxGap_)
    : scaleRatio(scaleRatio_), zOrder(zOrder_), batchZ(batchZ_), ratio(ratio_), parallaxZ(parallaxZ_),
      sprites(std::move(sprites_)), y(y_), maxGap(maxGap_) {}

BackgroundLayer::~BackgroundLayer() {
    // A placed system holds its parallax group (its user object), which holds the system's batch:
    // the group lets go first, or neither would ever be freed.
    for (auto& [file, systems] : m_particlePool)
        for (auto& entry : systems) {
            entry.first->setUserObject(nullptr);
            entry.first->release();
        }
    m_particlePool.clear();
}

// The closing update lays the layers already added; those a zone adds after this call wait for the
// next update.
void BackgroundLayer::Init() {
    if (m_parallaxNode == nullptr) {
        m_parallaxNode = ParallaxNode::create();
        addChild(m_parallaxNode, kParallaxZ);
    }
    update(0.f);
}

void BackgroundLayer::onEnter() {
    BatchNodeLayer::onEnter();
    scheduleUpdate();
}

void BackgroundLayer::onExit() {
    BatchNodeLayer::onExit();
    unscheduleUpdate();
}

float BackgroundLayer::GetCameraX() const { return m_camera != nullptr ? m_camera->getPosition().x : 0.f; }

void BackgroundLayer::HangRandomDecor(const std::vector<BackgroundDecor>& kinds, const DecorDesc& look, float x,
                                      ParallaxDesc* desc) {
    if (kinds.empty()) return;
    const BackgroundDecor& kind = kinds[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(kinds.size())))];
    engine::CCPoint position(x, 0.f);
    engine::CCSprite* node = kind.CreateSprite(look, position);
    if (node == nullptr) return;
    AddSprite(node, desc->zOrder, desc->batchZ);
    AddParallaxSprite(node, position, desc);
}

// Example at scale 1: with the camera at 1000 and a ratio of 0.8 the layer has scrolled 200, so it
// is filled up to 850.
float BackgroundLayer::GetSpawnEdge(const ParallaxDesc* desc) const {
    return GetCameraX() * (1.f - desc->ratio.x) + kSpawnAhead * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
}

void BackgroundLayer::AddLayer(std::unique_ptr<ParallaxDesc> desc) {
    if (desc != nullptr) m_layers.push_back(std::move(desc));
}

engine::CCSprite* BackgroundLayer::CreateFrameSprite(const std::string& frame) {
    engine::CCSprite* sprite = TextureManager::Instance().CreateSprite(frame, 1);
    if (sprite == nullptr && m_reportedFrames.insert(frame).second)
        engine::CCLog("Background: frame \"%s\" is in no loaded sheet; left out", frame.c_str());
    return sprite;
}

engine::CCSprite* BackgroundLayer::AddFrameSprite(const std::string& frame, int z, int batchZ) {
    engine::CCSprite* sprite = CreateFrameSprite(frame);
    if (sprite != nullptr) AddSprite(sprite, z, batchZ);
    return sprite;
}

// The steps depend on their order: OnAdd may change scale and anchor, the layer's own scale is
// multiplied in next, and the tag is computed from the result.
void BackgroundLayer::AddParallaxSprite(engine::CCNode* node, const engine::CCPoint& at, ParallaxDesc* desc) {
    if (node == nullptr || desc == nullptr) return;
    const engine::CCPoint position = at;  // `at` may be the node's own position, which the parallax node moves
    node->setPosition(position);
    OnAdd(node, desc->zOrder);
    const float own = getScale();
    node->setScaleX(node->getScaleX() * own);
    node->setScaleY(node->getScaleY() * own);
    if (m_parallaxNode != nullptr) m_parallaxNode->AddChild(node, desc->parallaxZ, desc->ratio, desc->scaleRatio);
    // Sorted by unscaled width: removal looks only at the front of a list, and a wide node there
    // would hold back narrow ones that have already gone.
    const float width = node->getContentSize().width;
    (width >= 480.f ? desc->wideNodes : desc->nodes).push_back(node);
    const float right = position.x + width * node->getScaleX();
    // A layer fixed to the screen does not scroll out, and at ratio 1 the division below would be
    // by zero.
    if (desc->ratio.x >= 1.f) {
        node->setTag(INT_MAX);
    } else {
        // A right edge at 300 with ratio 0.8 gives about 1500, since the layer scrolls a fifth of
        // camera x. Values beyond int are clamped, as converting them would be undefined.
        const double tag = static_cast<double>(right) / (1.0 - static_cast<double>(desc->ratio.x));
        node->setTag(tag >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(tag));
    }
}

void BackgroundLayer::UpdateLayer(ParallaxDesc* desc) {
    if (!desc->sprites.empty()) {
        const float edge = GetSpawnEdge(desc);
        const float scaleY = ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
        while (desc->nextX < edge) {
            const int i = Random::Int(0, static_cast<int32_t>(desc->sprites.size()));
            engine::CCSprite* sprite = CreateFrameSprite(desc->sprites[static_cast<size_t>(i)]);
            if (sprite == nullptr) {
                // A missing picture still takes room, so the layer cannot stall at its edge.
                desc->nextX += 100.f + Random::Float(0.f, desc->maxGap);
                continue;
            }
            // Starting 2 early while advancing by width less 2 overlaps neighbours by 2 when the
            // gap is 0: a sprite 100 wide laid from 0 covers -2 to 98, and the next starts at 96.
            sprite->setPosition(engine::CCPoint(desc->nextX - 2.f, desc->y * scaleY));
            sprite->setAnchorPoint(engine::CCPoint(0.f, 0.f));
            AddSprite(sprite, desc->zOrder, desc->batchZ);
            AddParallaxSprite(sprite, sprite->getPosition(), desc);
            // Read after AddParallaxSprite, so a scale set by OnAdd counts in the advance; the
            // minimum of 1 below makes sure the loop ends.
            const float width = sprite->getContentSize().width * sprite->getScaleX();
            desc->nextX += std::max(width - 2.f, 1.f) + Random::Float(0.f, desc->maxGap);
        }
    }
    if (m_camera == nullptr) return;
    const float loaded = m_loadedWidthSource ? m_loadedWidthSource() : 0.f;
    // Nodes stay longer by the loaded width times the ratio: camera 3000, 1000 loaded and ratio
    // 0.6 remove tags under 2400.
    const float threshold = m_camera->getPosition().x - loaded * desc->ratio.x;
    for (std::list<engine::CCNode*>* list : {&desc->wideNodes, &desc->nodes}) {
        while (!list->empty() && static_cast<float>(list->front()->getTag()) < threshold) {
            engine::CCNode* node = list->front();
            OnRemove(node);
            if (m_parallaxNode != nullptr) m_parallaxNode->removeChild(node);
            list->remove(node);
            node->removeFromParentAndCleanup(true);
        }
    }
}

void BackgroundLayer::update(float dt) {
    m_camera = m_cameraSource ? m_cameraSource() : nullptr;
    // Indexed, so a zone's UpdateLayer may add a layer without invalidating the loop.
    for (size_t i = 0; i < m_layers.size(); ++i) UpdateLayer(m_layers[i].get());
    if (m_poolTimer > 1.f) {
        for (auto& [file, systems] : m_particlePool) {
            for (auto& entry : systems) {
                // Marks the system free but leaves it where it is until GetPooledParticle hands it
                // out again.
                if (entry.second && entry.first->convertToWorldSpace(engine::CCPointZero).x < -200.f)
                    entry.second = false;
            }
        }
        m_poolTimer = 0.f;
    }
    m_poolTimer += dt;
}

void BackgroundLayer::AddPooledParticle(ParticleSystemQuad* system) {
    if (system == nullptr) return;
    m_particlePool[StringUtils::GetFileName(system->GetPlistFile())].emplace_back(system, true);
    system->retain();
}

ParticleSystemQuad* BackgroundLayer::GetPooledParticle(const std::string& file) {
    auto it = m_particlePool.find(StringUtils::GetFileName(file));
    if (it == m_particlePool.end()) return nullptr;
    for (auto& entry : it->second) {
        if (!entry.second) {
            entry.second = true;
            return entry.first;
        }
    }
    return nullptr;
}

ParticleSystemQuad* BackgroundLayer::NewPooledParticle(const std::string& file,
                                                       const std::function<ParticleSystemQuad*()>& make) {
    // Keyed by the name exactly as passed, unlike the pool, whose keys go through GetFileName.
    if (m_missingParticles.count(file) != 0) return nullptr;
    ParticleSystemQuad* system = make();
    if (system == nullptr) {
        m_missingParticles.insert(file);
        return nullptr;
    }
    AddPooledParticle(system);
    return system;
}

size_t BackgroundLayer::GetPlacedCount() const {
    size_t count = 0;
    for (const auto& desc : m_layers) count += desc->wideNodes.size() + desc->nodes.size();
    return count;
}

}  // namespace game
