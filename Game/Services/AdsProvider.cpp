/*
 * Shows the client's ad when the delegate's flag says one is ready, then restarts the scheduler's
 * countdown.
 */
#include "Game/Services/AdsProvider.h"

#include "Game/Services/AdsClientDelegate.h"
#include "Platform/ServiceClients.h"

namespace game {

bool AdsProvider::IsAvailable() { return AdsClientDelegate::SharedInstance().IsAdAvailable(); }

void AdsProvider::Show(int /*event*/) {
    if (!IsAvailable()) return;
    AdsClientDelegate& delegate = AdsClientDelegate::SharedInstance();
    if (platform::IAdsClient* ads = platform::Clients().ads) {
        ads->ShowAd(&delegate);
        // The flag dates from before this ad, so availability is asked for again.
        ads->CheckAvailability();
    }
    AdScheduler::Instance().ResetCountdown();
}

}  // namespace game
