/*
 * Makes a node with one sprite attached, keeping a failed node apart from a missing picture: only
 * the former gives the caller null.
 */
#include "Game/Physics/SpriteGameObject.h"

#include <stdexcept>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/ErrorReport.h"

namespace game {
namespace {

constexpr int SpriteFromFrame = 1;  // TextureManager::CreateSprite mode

}  // namespace

SpriteGameObject* SpriteGameObject::create(const std::string& frameName, BatchNodeLayer* layer, int layerZ,
                                           int zInBatch) {
    auto* object = new SpriteGameObject(layer);
    // No sprite exists yet and the object is not autoreleased, so a plain delete is enough here.
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    engine::CCSprite* sprite = TextureManager::Instance().CreateSprite(frameName, SpriteFromFrame);
    if (sprite == nullptr) {
        ReportErrorToPlatform(std::runtime_error("no loaded sheet has the frame \"" + frameName + "\""),
                              "Creating a sprite object", "SpriteGameObject::create", __LINE__);
    } else {
        object->m_sprite = sprite;
        // Without a layer the sprite is kept but joins no batch; note that AddSprite takes
        // zInBatch before layerZ, the reverse of this method's parameters.
        if (layer != nullptr) layer->AddSprite(sprite, zInBatch, layerZ);
    }
    object->autorelease();
    return object;
}

SpriteGameObject::~SpriteGameObject() = default;

}  // namespace game
