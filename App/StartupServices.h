#pragma once
// The long-lived services that the start-up brings up, one operation each, in the order the
// application delegate calls them. The default operations run the game's real services; tests
// record the calls instead.
#include <cstdint>
#include <optional>

namespace app {

class StartupServices {
public:
    virtual ~StartupServices() = default;

    virtual void InitVideoRecorder();
    virtual void InitServerConfiguration();
    virtual void InitAnalytics();
    virtual void InitEquipmentCatalogue();
    virtual void InitShopCatalogue();
    virtual void LoadSettings();
    virtual void InitMusic();
    virtual void InitSound();
    virtual void InitGameProgress();
    virtual void InitInventory();
    virtual void InitCharacterData();
    virtual void CreateAchievements();
    virtual void InitCloudController();
    virtual void InitLeaderboard();
    // The platform service's device class (3 when none is installed).
    virtual int GetDeviceClass();
    // The crystal balance (inventory product 0).
    virtual int GetCrystalBalance();
    virtual void StartAnalyticsSession(int crystals);
    // The cross-promotion provider, then the ads provider.
    virtual void AddAdProviders();
    // Opens the menu scene through the loading screen.
    virtual void ShowMenu(int loaderFlags);
    // Reads the level data the menu would, then starts a survival run through the loading screen,
    // in the zone chosen at launch or else the last zone reached.
    virtual void StartSurvivalRun();
    // The zone (a LevelType) chosen at launch; no zone takes the saved one. A run in a chosen zone
    // records its zone nowhere.
    void SetSurvivalZone(std::optional<int32_t> zone) { m_survivalZone = zone; }
    // Reads what the menu's loading gives the shop, then shows the shop page as the main menu's
    // shop button does; leaving it opens the menu with the loader flags.
    virtual void OpenShop(int loaderFlags);
    // Particle batches without a parent of their own go to the running level's gameplay layer.
    virtual void InstallParticleParent();
    // Starts handing the service clients' replies to the main thread, once per frame.
    virtual void StartReplyPump();

private:
    std::optional<int32_t> m_survivalZone;
};

}  // namespace app
