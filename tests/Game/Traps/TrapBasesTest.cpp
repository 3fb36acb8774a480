#include <gtest/gtest.h>

#include "Game/Traps/LevelShapes.h"
#include "Game/Traps/TrapDescriptor.h"

using namespace game;

TEST(TrapDescriptorTest, ParametersGrowWithTheLevelWithinTheirLimits) {
    TrapDescriptor descriptor;
    descriptor.SetParameter(0, TrapParameter{4.0f, -0.5f, 1.5f, 4.0f});
    struct Case { int level; float value; };
    const Case cases[] = {{0, 4.0f}, {2, 3.0f}, {5, 1.5f}, {-3, 4.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(descriptor.GetParameter(0).ValueAt(c.level), c.value) << c.level;

    try {
        descriptor.GetParameter(1);
        FAIL() << "a missing key must throw";
    } catch (const char* message) {
        EXPECT_STREQ(message, "Cannot find element in property container.");
    }
}

TEST(LevelShapesTest, OneContainerCreatedEmptyAndNotReady) {
    ElementContainer* shapes = LevelShapes::Instance();
    ASSERT_NE(shapes, nullptr);
    EXPECT_EQ(LevelShapes::Instance(), shapes);
    EXPECT_FLOAT_EQ(shapes->GetHeight(), 150.0f);
    EXPECT_EQ(shapes->GetElementCount(), 0);
}
