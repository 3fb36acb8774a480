#pragma once
// A fixture that builds the progress services in one data folder and tears them down after the
// test; Restart() destroys them and builds them again from the same files, as a new launch does.
#include <gtest/gtest.h>

#include "Game/Progress/ProgressServices.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Texts/TextManager.h"
#include "ProgressEnv.h"
#include "Support/Catalogues.h"

namespace progresstest {

class ServicesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::LoadCatalogues(); }
    void SetUp() override { game::StartProgressServices(); }
    void TearDown() override { game::DestroyProgressServices(); }
    void Restart() {
        game::DestroyProgressServices();
        game::StartProgressServices();
    }

    Device device;
    testsupport::ScopedPlatformService platform;
    ScopedClock clock;
};

}  // namespace progresstest
