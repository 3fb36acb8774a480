/*
 * Runs a timed change between two scenes while standing in as the running scene. Initialisation
 * retains both scenes; onEnter shuts off touch input and enters the in-scene, a subclass plays its
 * animation, and finish schedules setNewScene, which hands the in-scene to the director. onExit
 * and cleanup read the hand-over flag to decide what the scenes are told. The fade adds a colour
 * layer whose action sequence triggers the swap and the finish.
 */
#include "Engine/Director/CCTransition.h"

#include "Engine/Actions/CCActionInstant.h"
#include "Engine/Actions/CCActionInterval.h"
#include "Engine/Base/CCArray.h"
#include "Engine/Director/CCDirector.h"
#include "Engine/Director/CCEGLView.h"
#include "Engine/Input/CCTouchDispatcher.h"
#include "Engine/Nodes/CCLayer.h"
#include "Engine/Render/Renderer.h"

namespace engine {

// --- CCTransitionScene ---------------------------------------------------------------------------

CCTransitionScene::~CCTransitionScene() {
    CC_SAFE_RELEASE(m_pInScene);
    CC_SAFE_RELEASE(m_pOutScene);
}

CCTransitionScene* CCTransitionScene::create(float duration, CCScene* scene) {
    auto* t = new CCTransitionScene();
    if (t->initWithDuration(duration, scene)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool CCTransitionScene::initWithDuration(float duration, CCScene* scene) {
    CCAssert(scene, "transition: null in-scene");
    // Fails before either scene is stored, so the delete in create runs the destructor on two null
    // pointers, which the safe release skips.
    if (!scene || !CCScene::init()) return false;
    m_fDuration = duration;
    m_pInScene = scene;
    m_pInScene->retain();
    // Read at initialisation, so a transition has to be created while the scene it leaves is still
    // running.
    m_pOutScene = CCDirector::sharedDirector()->getRunningScene();
    if (!m_pOutScene) m_pOutScene = CCScene::create();
    m_pOutScene->retain();
    CCAssert(m_pInScene != m_pOutScene, "transition: the in-scene is the running scene");
    return true;
}

void CCTransitionScene::draw() {
    if (m_bIsInSceneOnTop) {
        m_pOutScene->visit();
        m_pInScene->visit();
    } else {
        m_pInScene->visit();
        m_pOutScene->visit();
    }
}

void CCTransitionScene::onEnter() {
    CCScene::onEnter();
    // Touches that are down now would never end for their handlers: cancel them first.
    CCDirector* director = CCDirector::sharedDirector();
    director->getOpenGLView()->cancelAllTouches();
    director->getTouchDispatcher()->setDispatchEvents(false);
    m_pOutScene->onExitTransitionDidStart();
    // Only the first half of entering: onEnterTransitionDidFinish is held back until onExit, after
    // the hand-over.
    m_pInScene->onEnter();
}

void CCTransitionScene::onExit() {
    CCScene::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->setDispatchEvents(true);
    m_pOutScene->onExit();
    if (m_bInSceneHandedOver) {
        m_pInScene->onEnterTransitionDidFinish();
    } else {
        m_pInScene->onExitTransitionDidStart();
        m_pInScene->onExit();
    }
}

void CCTransitionScene::cleanup() {
    CCScene::cleanup();
    if (m_bIsSendCleanupToScene) m_pOutScene->cleanup();
    if (!m_bInSceneHandedOver) m_pInScene->cleanup();
}

void CCTransitionScene::finish() {
    for (CCScene* s : {m_pInScene, m_pOutScene}) {
        s->setPosition(CCPoint(0, 0));
        s->setScale(1.f);
        s->setRotation(0.f);
    }
    // The switch comes one frame later; that frame shows the in-scene alone. The out-scene is
    // made visible again after the switch (a pushed-over scene must be when it comes back).
    m_pInScene->setVisible(true);
    m_pOutScene->setVisible(false);
    // An interval of 0 fires on the next tick; setNewScene unschedules itself, so it runs once.
    schedule(schedule_selector(CCTransitionScene::setNewScene), 0.f);
}

void CCTransitionScene::setNewScene(float) {
    unschedule(schedule_selector(CCTransitionScene::setNewScene));
    CCDirector* director = CCDirector::sharedDirector();
    // Replace and pop clean the out-scene at the end; push keeps it.
    m_bIsSendCleanupToScene = director->isSendCleanupToScene();
    // Both flags are set ahead of the replacement because this transition's onExit and cleanup
    // choose by them.
    m_bInSceneHandedOver = true;
    director->replaceScene(m_pInScene);
    m_pOutScene->setVisible(true);
}

void CCTransitionScene::hideOutShowIn() {
    m_pInScene->setVisible(true);
    m_pOutScene->setVisible(false);
}

// --- CCTransitionFade ----------------------------------------------------------------------------

CCTransitionFade* CCTransitionFade::create(float duration, CCScene* scene) {
    return create(duration, scene, ccBLACK);
}

CCTransitionFade* CCTransitionFade::create(float duration, CCScene* scene, const ccColor3B& color) {
    auto* t = new CCTransitionFade();
    if (t->initWithDuration(duration, scene, color)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool CCTransitionFade::initWithDuration(float duration, CCScene* scene) {
    return initWithDuration(duration, scene, ccBLACK);
}

bool CCTransitionFade::initWithDuration(float duration, CCScene* scene, const ccColor3B& color) {
    // Qualified with the base class: the two-argument override in this class calls this function,
    // so an unqualified call would recurse without end.
    if (!CCTransitionScene::initWithDuration(duration, scene)) return false;
    // Alpha 0 keeps the layer made from this colour transparent until CCFadeIn raises it.
    m_tColor = ccc4(color.r, color.g, color.b, 0);
    return true;
}

void CCTransitionFade::onEnter() {
    CCTransitionScene::onEnter();
    CCLayerColor* layer = CCLayerColor::create(m_tColor);
    // The out-scene alone shows during the first half. With a duration of 1, the layer is opaque
    // at 0.5, hideOutShowIn swaps the scenes behind it, and finish runs at 1.
    m_pInScene->setVisible(false);
    addChild(layer, 2, kSceneFadeTag);
    layer->runAction(CCSequence::create(CCFadeIn::create(m_fDuration / 2),
                                        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::hideOutShowIn)),
                                        CCFadeOut::create(m_fDuration / 2),
                                        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
                                        nullptr));
}

void CCTransitionFade::visit() {
    auto* layer = dynamic_cast<CCLayerColor*>(getChildByTag(kSceneFadeTag));
    const bool black = m_tColor.r == 0 && m_tColor.g == 0 && m_tColor.b == 0;
    // Dimming matches a covering layer only for black: black at alpha a leaves the scene's colour
    // times 1 - a, while another colour would add a share of its own.
    if (!isVisible() || layer == nullptr || !layer->isVisible() || !black) {
        CCTransitionScene::visit();
        return;
    }
    const GLubyte opacity = layer->getOpacity();
    Renderer* renderer = Renderer::current();
    const bool scenes = opacity < 255;
    // An opacity of 51 dims to 1 - 51/255 = 0.8. At 255 the test stops at scenes, so nothing is
    // dimmed and the scenes are not drawn. If the renderer declines, the layer is blended over
    // them as usual.
    if (scenes && !renderer->darkenWhatFollows(1.f - float(opacity) / 255.f)) {
        CCTransitionScene::visit();
        return;
    }
    // As CCNode::visit, with the scenes (its own drawing) or the layer left out.
    renderer->noteVisit(this);
    renderer->pushMatrix();
    transform();
    const std::vector<CCObject*>& children = getChildren()->data();
    std::size_t i = 0;
    // Children with negative z go under the node's own drawing, the rest over it; the split relies
    // on their being sorted by z. The layer is skipped while the scenes are dimmed, or the
    // darkening would count twice.
    for (; i < children.size(); ++i) {
        auto* child = static_cast<CCNode*>(children[i]);
        if (child->getZOrder() >= 0) break;
        if (child != layer || !scenes) child->visit();
    }
    if (scenes) draw();
    for (; i < children.size(); ++i) {
        auto* child = static_cast<CCNode*>(children[i]);
        if (child != layer || !scenes) child->visit();
    }
    renderer->popMatrix();
    // Back to full brightness, or whatever is drawn after this node would be dimmed too.
    if (scenes) renderer->darkenWhatFollows(1.f);
}

void CCTransitionFade::onExit() {
    CCTransitionScene::onExit();
    removeChildByTag(kSceneFadeTag, false);
}

}  // namespace engine
