/*
 * Plays a story as a chain of animations on one figure, chosen by the adventure level it leads to
 * or by kClosingStory. Show gives the new scene to the Loader; LoadStep brings in sheets, sounds
 * and figure, and OnLoaded puts the scene on screen. From there update starts the first animation
 * and fires the sound cues, while the end of one animation starts the next. Skip, back key and
 * last animation meet in Finish, which releases the groups and opens what follows.
 */
#include "Game/Scenes/IntroScene.h"

#include <algorithm>
#include <memory>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/MusicManager.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Scenes/AdventureScene.h"
#include "Game/UI/Loader.h"
#include "Game/UI/TouchArea.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

// The level session opens the closing story after the last level.
const bool s_openerInstalled = (LevelSession::SetStoryOpener([](int32_t flags, int32_t key) { IntroScene::Show(flags, key); }), true);

const std::map<int, IntroStory>& Stories() {
    static const std::map<int, IntroStory> stories = [] {
        std::map<int, IntroStory> all;
        const std::vector<std::string> common = {"intro_01", "intro_02"};
        // The returned reference stays good while later stories are added, because std::map
        // doesn't move its nodes. Cues can therefore be added after the call.
        auto story = [&](int key, std::vector<std::string> scenes, const char* zoneSheet) -> IntroStory& {
            IntroStory& s = all.try_emplace(key).first->second;
            s.scenes = std::move(scenes);
            s.sheets = common;
            s.sheets.push_back(zoneSheet);
            return s;
        };
        // Keys are level indices: 0, 10, 20 and 30 each open a run of ten levels, which is why the
        // map asks for a story when index % 10 is 0. A level such as 40 finds no entry here and
        // starts without one.
        IntroStory& first = story(0, {"scene_a", "scene_b", "scene_c", "scene_d", "scene_e"}, "intro_forest");
        first.AddCue(0, "minotaur_taunt_03", 0.0f);
        first.AddCue(0, "minotaur_taunt_03", 0.5f);
        first.AddCue(0, "voice_dragon_grunt", 2.5f);
        first.AddCue(1, "voice_dragon_grunt", 0.0f);
        first.AddCue(1, "voice_dragon_hit", 2.0f);
        first.AddCue(2, "ambient_drum_03", 0.0f);
        first.AddCue(3, "ambient_drum_04", 1.5f);
        first.AddCue(4, "trap_strong wind whooshes 1 9", 0.0f);
        first.AddCue(4, "skeleton_die", 1.5f);
        story(10, {"scene_f"}, "intro_forest");
        IntroStory& cave = story(20, {"scene_g"}, "intro_cave");
        cave.AddCue(0, "intro_cave_ambient", 0.0f);
        cave.AddCue(0, "intro_yeti_taunt", 1.0f);
        IntroStory& swamp = story(30, {"scene_h"}, "intro_swamp");
        swamp.AddCue(0, "intro_swamp_ambient", 0.0f);
        swamp.AddCue(0, "intro_zombie_taunt", 1.0f);
        IntroStory& end = story(IntroScene::kClosingStory, {"scene_end"}, "intro_end");
        end.AddCue(0, "intro_end_timpani", 0.0f);
        return all;
    }();
    return stories;
}

void SkipTouched(void* target, void*, void*) { static_cast<IntroScene*>(target)->OnSkipTouched(); }

}  // namespace

void IntroScene::Show(int loaderFlags, int key) {
    if (IntroScene* scene = create(key)) {
        Loader::create(loaderFlags, scene);
        return;
    }
    // No story for the key: straight on to what it would have led to.
    if (key == kClosingStory)
        AdventureScene::Show();
    else
        LevelSession::Instance().StartAdventureLevel(key, 0);
}

IntroScene* IntroScene::create(int key) {
    auto it = Stories().find(key);
    if (it == Stories().end()) return nullptr;
    auto* scene = new IntroScene(key);
    // A copy, since update sets the cues' fired flags: written into a shared story they would
    // leave it silent the next time it is shown.
    scene->m_story = it->second;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

int IntroScene::GetStepCount() {
    engine::CCDirector::sharedDirector()->purgeCachedData();
    return 1;
}

void IntroScene::LoadStep(int) {
    MusicManager::Instance().AddToGroup(kMusicGroup, "intro");
    TextureManager& textures = TextureManager::Instance();
    for (const std::string& sheet : m_story.sheets)
        textures.AddToGroupWithFormat(kTextureGroup, sheet, engine::kCCTexture2DPixelFormat_RGBA4444);
    for (const auto& [scene, cues] : m_story.cues)
        for (const IntroSoundCue& cue : cues) SoundManager::Instance().AddToGroup(kSoundGroup, cue.effect);

    if (TouchArea* skip = TouchArea::create(engine::CCSize(0, 0))) {
        ScreenUtils::NodeSetPosOnScreen(skip, ScreenUtils::AlignCenterX | ScreenUtils::AlignCenterY, engine::CCPoint(0, 0), false);
        skip->onRelease = {this, SkipTouched};
        addChild(skip);
    }

    // Each picture fades in from black and out to it, whatever colour the screen before it left
    // the frame cleared to (the map's pale sky showed through the fades).
    addChild(engine::CCLayerColor::create(engine::ccc4(0, 0, 0, 255)), -1);

    auto settings = std::make_shared<FTCSettings>("", 4.0f);
    m_character = FTCCharacter::CreateFromFile("intro", FTCCharacter::kLoadBinary, settings);
    if (m_character != nullptr) {
        m_character->setAnchorPoint(engine::CCPoint(0.5f, 0.5f));
        ScreenUtils::NodeSetPosOnScreen(m_character, ScreenUtils::AlignCenterX | ScreenUtils::AlignCenterY, engine::CCPoint(0, 0), false);
        addChild(m_character);
        m_character->GetState().speed = 2;
        const float screen = ScreenUtils::GetScreenAspect();
        const float design = ScreenUtils::GetDesignAspect();
        // r is at least 1 whichever way the screen differs from the design: design 1.5 and screen
        // 2.0 give max(1.333, 0.75) = 1.333, hence a scale of 1.15 * 1.333 = 1.533. An aspect that
        // isn't positive yields 1, which also keeps the divisions off zero.
        const float r = screen > 0 && design > 0 ? std::max(screen / design, design / screen) : 1.f;
        m_character->setScale(1.15f * r);
    }
    // Added after the figure at the same z, so it hides it until update has started the first
    // animation.
    m_cover = engine::CCLayerColor::create(engine::ccc4(0, 0, 0, 255));
    addChild(m_cover);
}

void IntroScene::OnLoaded() {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    if (director->getRunningScene() != nullptr)
        director->replaceScene(engine::CCTransitionFade::create(kFadeSeconds, this));
    else
        director->runWithScene(this);
}

void IntroScene::onEnter() {
    BasicScene::onEnter();
    scheduleUpdate();
}

void IntroScene::onExit() {
    BasicScene::onExit();
    unscheduleUpdate();
}

void IntroScene::PlayScene() {
    if (m_character == nullptr) return;
    FTCAnimationHandle* handle = m_character->PlayAnimation(m_story.scenes[m_sceneIndex], 0, 0.f, engine::CCPoint(0, 0), 0);
    if (handle != nullptr) handle->endCallback = FTCAnimationCallback(this, &IntroScene::OnSceneEnded);
}

void IntroScene::update(float dt) {
    BasicScene::update(dt);
    // While the fade runs, the director's running scene is the transition, so the story and its
    // clock wait until the picture is fully in.
    if (m_finished || engine::CCDirector::sharedDirector()->getRunningScene() != this) return;
    if (m_skip || m_character == nullptr || m_story.scenes.empty()) {
        // Skipped, or no figure to play the story with: on to what follows it.
        Finish();
        return;
    }
    if (!m_started) {
        PlayScene();
        m_started = true;
        if (m_cover != nullptr) m_cover->setVisible(false);
    }
    // This can end the animation and call NextPicture, even Finish, before it returns. Hence the
    // test after it; the cue lookup then uses the index of the animation now playing.
    m_character->Update(dt);
    if (m_finished) return;
    auto it = m_story.cues.find(m_sceneIndex);
    if (it != m_story.cues.end()) {
        for (IntroSoundCue& cue : it->second) {
            // The clock is compared before dt is added, so a cue at 0.0 sounds in its animation's
            // first frame. One at 1.5 waits for the first frame whose clock is 1.5 or more, and is
            // dropped if the animation ends earlier. The clock adds plain dt, whatever speed
            // LoadStep gave the figure.
            if (cue.fired || cue.time > m_sceneClock) continue;
            SoundManager::Instance().PlayEffect(cue.effect);
            cue.fired = true;
        }
    }
    m_sceneClock += dt;
}

void IntroScene::OnSceneEnded(void*, FTCAnimationEventArgs&) { NextPicture(); }

void IntroScene::NextPicture() {
    if (m_finished) return;
    ++m_sceneIndex;
    // Story 0 has five animations: the end of index 4 makes it 5, and the story finishes instead
    // of reading past the list.
    if (m_sceneIndex >= static_cast<int>(m_story.scenes.size())) {
        Finish();
        return;
    }
    PlayScene();
    m_sceneClock = 0;
}

// Only noted here; update acts on it in the next frame it is let through.
void IntroScene::OnSkipTouched() { m_skip = true; }

void IntroScene::OnBackKey() {
    if (ClosePopup()) Finish();
}

void IntroScene::Finish() {
    // Once: a skip, the back key and the last scene's end can all come in one frame.
    if (m_finished) return;
    // Set before the releases and the next scene, so that a repeated call stops at the test above.
    m_finished = true;
    TextureManager::Instance().ReleaseGroup(kTextureGroup);
    MusicManager::Instance().ReleaseGroup(kMusicGroup);
    SoundManager::Instance().ReleaseGroup(kSoundGroup);
    if (m_key == kClosingStory)
        AdventureScene::Show();
    else
        LevelSession::Instance().StartAdventureLevel(m_key, 0);
}

}  // namespace game
