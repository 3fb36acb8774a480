#include "Game/Services/VideoRecorder.h"

#include "Engine/Base/ProgramState.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Texts/TextManager.h"
#include "Platform/ServiceClients.h"
#include "Platform/ServiceSettings.h"

namespace game {
namespace {

constexpr int kVideoTexts = 26;
// The client's device order: which devices may not record.
const std::vector<bool> kDeviceExclusions = {true,  true,  true, true,  false, false, false,
                                             true,  false, false, true, false, false};

platform::IVideoClient* Client() { return platform::Clients().video; }

std::string Text(int id) { return TextManager::Instance().Text(kVideoTexts, id); }

std::string WithStoreLink(int id) {
    std::string text = Text(id);
    return StringUtils::ReplaceAll(text, "{store_link}", platform::Settings().storeLink);
}

// The delegate holds the callbacks of the screens that asked for them, gone with their test.
const bool kResetRegistered =
    engine::ProgramState::AddReset("video: recorder delegate", engine::StateScope::kProcess, [] { VideoRecorder::Reset(); });

}  // namespace

void VideoRecorderDelegate::SetPair(int index, void* userData, Callback function) {
    Pair& pair = index == 1 ? m_first : m_second;
    pair.userData = userData;
    pair.function = function;
}

int VideoRecorderDelegate::OnSlot(int slot, void* outWord) {
    const Pair* pair = slot == 2 ? &m_first : slot == 5 ? &m_second : nullptr;
    if (!pair || !pair->userData || !pair->function) return 0;
    return pair->function(pair->userData, this, outWord);
}

VideoRecorder& VideoRecorder::Instance() {
    static VideoRecorder holder;
    return holder;
}

void VideoRecorder::Init() {
    platform::IVideoClient* client = Client();
    VideoRecorder& holder = Instance();
    if (client) {
        client->SetNotificationsEnabled(true);
        client->SetFacebookAppId(platform::Settings().videoFacebookAppId);
        client->SetDeviceExclusions(kDeviceExclusions);
        client->SetFramesPerSecond(30);
        client->SetMaximumLength(300);
        client->SetQuality(0);
    }
    holder.m_delegate = std::make_unique<VideoRecorderDelegate>();
    if (client) client->SetDelegate(holder.m_delegate.get());
}

void VideoRecorder::Reset() {
    VideoRecorder& holder = Instance();
    if (!holder.m_delegate) return;
    if (platform::IVideoClient* client = Client()) client->SetDelegate(nullptr);
    holder.m_delegate.reset();
}

void VideoRecorder::StartRecording() {
    if (auto* client = Client()) client->StartRecording();
}
void VideoRecorder::StopRecording() {
    if (auto* client = Client()) client->StopRecording();
}
void VideoRecorder::PauseRecording() {
    if (auto* client = Client()) client->PauseRecording();
}
void VideoRecorder::ResumeRecording() {
    if (auto* client = Client()) client->ResumeRecording();
}
bool VideoRecorder::IsEnabled() {
    platform::IVideoClient* client = Client();
    return client && client->IsEnabled();
}

void VideoRecorder::ShowShareView(int mode, int levelIndex, float distance, double score) {
    platform::IVideoClient* client = Client();
    if (!client) return;
    platform::VideoShareTexts texts;
    if (mode == ModeAdventure) {
        texts.title = Text(1);
        StringUtils::ReplaceAll(texts.title, "{value}", StringUtils::IntToString(levelIndex + 1));
    } else {
        texts.title = Text(0);
        StringUtils::ReplaceAll(texts.title, "{value}", StringUtils::FormatDistance(distance, true));
    }
    texts.videoSiteDescription = WithStoreLink(2);
    texts.videoSiteTags = Text(3);
    texts.facebookDescription = WithStoreLink(4);
    texts.defaultTweet = Text(5);
    texts.twitterDescription = WithStoreLink(6);
    texts.emailSubject = Text(7);
    texts.emailBody = WithStoreLink(8);
    client->SetShareTexts(texts);
    if (mode == ModeAdventure)
        client->SetLevelAndScore(StringUtils::IntToString(levelIndex + 1), score);
    else if (mode == ModeSurvival)
        client->SetLevelAndScore("survival level", score);
    client->ShowShareView();
}

}  // namespace game
