#pragma once
// The launch steps of the online services, in the order the application runs them:
// the analytics session and the ads client first, then (after the window) the platform
// service, then (after the secure store) the Facebook service and the video client.
namespace app {

class GameCenterResults;

// The analytics session (reports on pause, crash reporting) and the ads client's session.
void StartAnalyticsAndAds();
// The root view controller's launch: the cross-promotion session opens and "more_games" is
// preloaded.
void StartCrossPromotion();
// Installs the desktop platform service; it selects the interface language.
void InstallPlatformService();
// Installs the Facebook service (with a new picture downloader) and reopens a kept session.
// Needs the secure store (the downloader's store is checked against it).
void InstallFacebook();
// Gives the video client its keys and the game's name.
void ConfigureVideoClient();

// Removes the Facebook service, its picture downloader and the platform service (before the
// clients they use are destroyed).
void ShutDownOnlineServices();

// The online services' share of the application's lifecycle handlers.
// Focus lost: the analytics session pauses.
void OnlineServicesWillResignActive();
// Focus back: the analytics session resumes; the social-login client hears it.
void OnlineServicesDidBecomeActive();
// Back from the background: the rating prompt may prompt, a like flow that opened the page
// checks again, and the cross-promotion client's session is opened again.
void OnlineServicesWillEnterForeground();

// The delegate of the game-centre manager that the platform service starts.
GameCenterResults& TheGameCenterResults();

}  // namespace app
