#pragma once
// Desktop video client: recording is not available. Calls are accepted and do nothing;
// IsEnabled is always false, so every screen hides its video offers. It schedules no local
// notifications, so it marks none.
#include "Platform/Services/VideoClient.h"

namespace platform {

class NoVideoClient final : public IVideoClient {
public:
    void Configure(const std::string&, const std::string&, const std::string&) override {}
    void SetNotificationsEnabled(bool) override {}
    void SetFacebookAppId(const std::string&) override {}
    void SetDeviceExclusions(const std::vector<bool>&) override {}
    void SetFramesPerSecond(int) override {}
    void SetMaximumLength(int) override {}
    void SetQuality(int) override {}
    void SetDelegate(IVideoClientDelegate*) override {}
    void StartRecording() override {}
    void StopRecording() override {}
    void PauseRecording() override {}
    void ResumeRecording() override {}
    bool IsEnabled() const override { return false; }
    void SetShareTexts(const VideoShareTexts&) override {}
    void SetLevelAndScore(const std::string&, double) override {}
    void ShowShareView() override {}
    std::string LocalNotificationKey() const override { return ""; }
    void HandleLocalNotification(const LocalNotification&) override {}
};

}  // namespace platform
