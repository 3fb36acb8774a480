#pragma once
// The short animated story before the first level of each adventure world and after the last
// one: a sequence of animations of the "intro" figure, with sound effects cued at set times within
// each. When the last animation ends, or the player skips (a touch anywhere, the back key), the
// scene goes on to the level the story introduces, or after the closing story to the map.
#include <map>
#include <string>
#include <vector>

#include "Game/UI/BasicScene.h"
#include "Game/UI/ILoadable.h"

namespace game {

class FTCCharacter;
struct FTCAnimationEventArgs;

struct IntroSoundCue {
    std::string effect;
    float time = 0.f;  // seconds from the start of its scene
    bool fired = false;
};

struct IntroStory {
    std::vector<std::string> scenes;  // animations of the figure, in playing order
    std::vector<std::string> sheets;
    std::map<int, std::vector<IntroSoundCue>> cues;  // by scene index, in the order added
    void AddCue(int scene, const std::string& effect, float time) { cues[scene].push_back({effect, time, false}); }
};

class IntroScene : public BasicScene, public ILoadable {
public:
    static constexpr int kClosingStory = -1;  // after the last level; then the map
    static constexpr int kTextureGroup = 7;
    static constexpr int kSoundGroup = 3;
    static constexpr int kMusicGroup = 3;
    static constexpr float kFadeSeconds = 0.3f;

    // The story of `key` (the adventure level it introduces, or -1) through the loader.
    static void Show(int loaderFlags, int key);
    // Null when the key has no story.
    static IntroScene* create(int key);

    int GetStepCount() override;
    void LoadStep(int step) override;
    void OnLoaded() override;
    void Retain() override { retain(); }
    void Release() override { release(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void OnBackKey() override;

    void NextPicture();
    // Lets the story's sheets and sounds go and opens what comes after it.
    void Finish();
    void OnSceneEnded(void* sender, FTCAnimationEventArgs& args);
    void OnSkipTouched();

    int GetKey() const { return m_key; }
    const IntroStory& GetStory() const { return m_story; }
    int GetSceneIndex() const { return m_sceneIndex; }
    bool IsFinished() const { return m_finished; }
    FTCCharacter* GetCharacter() const { return m_character; }
    engine::CCLayerColor* GetCover() const { return m_cover; }

private:
    explicit IntroScene(int key) : m_key(key) {}
    void PlayScene();

    int m_key;
    IntroStory m_story;
    FTCCharacter* m_character = nullptr;  // a child of the scene
    engine::CCLayerColor* m_cover = nullptr;
    int m_sceneIndex = 0;
    float m_sceneClock = 0.f;
    bool m_started = false;
    bool m_skip = false;
    bool m_finished = false;
};

}  // namespace game
