/*
 * Checks that the platform service is null until one is installed, that a report reaches the
 * installed one with the exception's text as its reason, and that the scoped holder takes the
 * service away again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Support/FakePlatformService.h"

using namespace game;

TEST(IPlatformService, InstallReplaceAndReport) {
    EXPECT_EQ(IPlatformService::Instance(), nullptr);
    ReportErrorToPlatform(std::runtime_error("dropped"), "c", "f", 1);  // nobody installed: nothing happens
    {
        testsupport::ScopedPlatformService service;
        EXPECT_EQ(IPlatformService::Instance(), &service.get());
        ReportErrorToPlatform(std::runtime_error("bad digest"), "Loading data from storage", "Persister::Load", 42);
        ASSERT_EQ(service->reports.size(), 1u);
        EXPECT_EQ(service->reports[0].reason, "bad digest");
        EXPECT_EQ(service->reports[0].function, "Persister::Load");
        EXPECT_EQ(service->reports[0].line, 42);
    }
    EXPECT_EQ(IPlatformService::Instance(), nullptr);
}
