/*
 * Builds a window-sized scene node, centre-anchored but placed without regard to the anchor;
 * create() returns null when init() fails.
 */
#include "Engine/Nodes/CCScene.h"

#include "Engine/Director/CCDirector.h"

namespace engine {

CCScene::CCScene() {
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCScene* CCScene::create() {
    auto* scene = new CCScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool CCScene::init() {
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

}  // namespace engine
