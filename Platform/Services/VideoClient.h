#pragma once
// The gameplay-video recording and sharing client.
#include <string>
#include <vector>

#include "Platform/Services/LocalNotification.h"

namespace platform {

// The client's delegate: it calls the numbered slots (0-15); the game fills slots 2 and 5.
class IVideoClientDelegate {
public:
    virtual ~IVideoClientDelegate() = default;
    virtual int OnSlot(int slot, void* outWord) = 0;
};

struct VideoShareTexts {
    std::string title;
    std::string videoSiteDescription;
    std::string videoSiteTags;
    std::string facebookDescription;
    std::string defaultTweet;
    std::string twitterDescription;
    std::string emailSubject;
    std::string emailBody;
};

class IVideoClient {
public:
    virtual ~IVideoClient() = default;
    virtual void Configure(const std::string& developerKey, const std::string& secret, const std::string& appName) = 0;
    virtual void SetNotificationsEnabled(bool on) = 0;
    virtual void SetFacebookAppId(const std::string& appId) = 0;
    virtual void SetDeviceExclusions(const std::vector<bool>& excluded) = 0;
    virtual void SetFramesPerSecond(int fps) = 0;
    virtual void SetMaximumLength(int seconds) = 0;
    virtual void SetQuality(int quality) = 0;
    virtual void SetDelegate(IVideoClientDelegate* delegate) = 0;
    virtual void StartRecording() = 0;
    virtual void StopRecording() = 0;
    virtual void PauseRecording() = 0;
    virtual void ResumeRecording() = 0;
    // Recording is supported and switched on for this device.
    virtual bool IsEnabled() const = 0;
    virtual void SetShareTexts(const VideoShareTexts& texts) = 0;
    virtual void SetLevelAndScore(const std::string& level, double score) = 0;
    virtual void ShowShareView() = 0;
    // The user-information key that marks the client's own local notifications; empty when it
    // schedules none.
    virtual std::string LocalNotificationKey() const = 0;
    // One of the client's own local notifications, handed over whole.
    virtual void HandleLocalNotification(const LocalNotification& notification) = 0;
};

}  // namespace platform
