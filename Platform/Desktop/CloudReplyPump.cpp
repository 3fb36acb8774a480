/*
 * Connects the cloud store to the engine: DesktopCloud builds the store, publishes its services
 * through CloudKit and starts a pump whose scheduled Deliver asks the store for one reply per
 * call.
 */
#include "Platform/Desktop/CloudReplyPump.h"

#include "Engine/Director/CCDirector.h"
#include "Engine/Scheduler/CCScheduler.h"
#include "Platform/Cloud/CloudKit.h"

namespace platform {

void CloudReplyPump::Start() {
    if (m_started) return;
    engine::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        static_cast<engine::SEL_SCHEDULE>(&CloudReplyPump::Deliver), this, 0.f, false);
    m_started = true;
}

void CloudReplyPump::Stop() {
    if (!m_started) return;
    engine::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        static_cast<engine::SEL_SCHEDULE>(&CloudReplyPump::Deliver), this);
    m_started = false;
}

void CloudReplyPump::Deliver(float /*dt*/) { m_store.DeliverOne(); }

DesktopCloud::DesktopCloud(const std::string& dataFolder, const std::string& storeFile) {
    CloudStorePlace place = CloudStorePlace::DataFolder;
    const std::string path = CloudStoreFile(dataFolder, storeFile, place);
    m_store = std::make_unique<SqliteCloudStore>(path, place);
    CloudKit::Install(&m_store->Storage(), &m_store->ScoreBoard());
    m_pump = new CloudReplyPump(*m_store);
    m_pump->Start();
}

DesktopCloud::~DesktopCloud() {
    // The pump holds a plain reference to the store, so it must leave the scheduler before the
    // store, a member, is destroyed after this body.
    m_pump->Stop();
    m_pump->release();
    // Runs while the store still exists, so CloudKit is not left with pointers into a destroyed
    // one.
    CloudKit::Install(nullptr, nullptr);
}

}  // namespace platform
