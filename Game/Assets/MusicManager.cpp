#include "Game/Assets/MusicManager.h"

#include "Engine/engine.h"
#include "Game/Settings/GameSettings.h"

namespace game {

namespace {
engine::SimpleAudioEngine& Audio() { return *engine::SimpleAudioEngine::sharedEngine(); }
std::string TrackFile(const std::string& name) {
    return engine::CCFileUtils::sharedFileUtils()->fullPathForFilename(name + ".mp3");
}
}  // namespace

MusicManager& MusicManagerGlobal() {
    static MusicManager manager;
    manager.m_endsAudioEngine = true;
    return manager;
}

namespace {
// Builds the global manager while statics are initialised, as the game expects.
[[maybe_unused]] MusicManager& g_musicManager = MusicManagerGlobal();
}  // namespace

MusicManager& MusicManager::Instance() { return MusicManagerGlobal(); }

MusicManager::~MusicManager() {
    if (m_endsAudioEngine) engine::SimpleAudioEngine::end();
}

std::unique_ptr<ResourceList> MusicManager::CreateGroup() { return std::make_unique<TrackList>(); }

// The audio engine holds one music track at a time, so decoding every track of a list here would
// decode all but the last in vain, and the one played again: a track is decoded when it starts.
void MusicManager::Load(int32_t, const std::string&) {}

void MusicManager::Unload(int32_t, const std::string&) {}

void MusicManager::Init() {
    SetEnabled(GameSettings::Instance().GetMusicEnabled());
    m_currentGroup = -1;
}

void MusicManager::SetEnabled(bool enabled) {
    if (enabled) {
        Audio().setBackgroundMusicVolume(GameSettings::Instance().GetMusicVolume());
        Play(m_currentGroup, 0.f);
    } else {
        Audio().setBackgroundMusicVolume(0.f);
        Audio().stopBackgroundMusic();
    }
}

void MusicManager::Play(int32_t groupId, float loop) {
    auto* list = static_cast<TrackList*>(FindGroup(groupId));
    if (list == nullptr || list->names.empty()) return;
    list->position = (list->position + 1) % static_cast<unsigned>(list->names.size());
    if (GameSettings::Instance().GetMusicEnabled()) {
        Audio().stopBackgroundMusic();
        Audio().playBackgroundMusic(TrackFile(list->names[list->position]).c_str(), loop == 0.f);
    }
    m_currentGroup = groupId;
}

void MusicManager::SetVolume(float volume) {
    GameSettings& settings = GameSettings::Instance();
    settings.SetMusicVolume(volume);
    if (settings.GetMusicEnabled()) Audio().setBackgroundMusicVolume(settings.GetMusicVolume());
}

unsigned MusicManager::GetPosition(int32_t groupId) const {
    const auto* list = static_cast<const TrackList*>(GetGroup(groupId));
    return list != nullptr ? list->position : 0;
}

}  // namespace game
