#pragma once
// The thin layer between the game and the gameplay-video client: configures it once, starts,
// stops, pauses and resumes recording, and fills in the title and share texts before the
// client's share view opens. The desktop has no recorder: IsEnabled is false there, and every
// screen then hides its video offers.
#include <memory>
#include <string>

#include "Platform/Services/VideoClient.h"

namespace game {

// The client's delegate: slot 2 calls the first callback pair, slot 5 the second; a pair
// whose user data is null is skipped (0). Every other slot does nothing.
class VideoRecorderDelegate final : public platform::IVideoClientDelegate {
public:
    using Callback = int (*)(void* userData, VideoRecorderDelegate* delegate, void* outWord);
    struct Pair {
        void* userData = nullptr;
        Callback function = nullptr;
    };

    // index 1 or 2.
    void SetPair(int index, void* userData, Callback function);
    const Pair& GetPair(int index) const { return index == 1 ? m_first : m_second; }
    int OnSlot(int slot, void* outWord) override;

private:
    Pair m_first;
    Pair m_second;
};

class VideoRecorder {
public:
    // Game modes as the level session names them.
    enum Mode { ModeAdventure = 0, ModeSurvival = 1 };

    static VideoRecorder& Instance();
    // The installed delegate, null until Init.
    VideoRecorderDelegate* Delegate() const { return m_delegate.get(); }

    // Configures the client and installs a new delegate.
    static void Init();
    // The delegate gone (taken from the client first), as before the first Init.
    static void Reset();
    static void StartRecording();
    static void StopRecording();
    static void PauseRecording();
    static void ResumeRecording();
    static bool IsEnabled();
    // Fills the title, texts, level and score of a finished run, then opens the share view.
    static void ShowShareView(int mode, int levelIndex, float distance, double score);

private:
    std::unique_ptr<VideoRecorderDelegate> m_delegate;
};

}  // namespace game
