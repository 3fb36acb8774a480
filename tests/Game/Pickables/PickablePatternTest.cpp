// Crystal rows along a sine wave from one "pickfunc" object.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/LevelFramework/GroundObject.h"
#include "Game/Pickables/PickablePattern.h"

using namespace game;

namespace {

constexpr float kTile = 36.0f;

std::shared_ptr<GroundObject> Source(GroundObject::Properties properties) {
    return std::make_shared<GroundObject>(GroundObject::PickFunc, engine::CCPoint(1000.0f, 100.0f),
                                          engine::CCPoint(200.0f, 100.0f), nullptr, std::move(properties));
}

std::vector<engine::CCPoint> Offsets(const PickablePattern& pattern) {
    std::vector<engine::CCPoint> offsets;
    for (const auto& object : pattern.GetGenerated())
        offsets.push_back(engine::CCPoint(object->position.x - 1000.0f, object->position.y - 100.0f));
    return offsets;
}

}  // namespace

TEST(PickablePatternTest, EmptyPropsGiveTwoCrystalsOnAFlatLineTheFirstMarkedStart) {
    const PickablePattern pattern(Source({}), kTile);
    ASSERT_EQ(pattern.GetGenerated().size(), 2u);
    const auto& first = *pattern.GetGenerated()[0];
    const auto& second = *pattern.GetGenerated()[1];
    EXPECT_EQ(first.kind, GroundObject::Pick);
    EXPECT_EQ(first.GetProperty(GroundObject::kValue, ""), "crystal");
    EXPECT_EQ(first.GetProperty(GroundObject::kSegmentName, ""), "start");
    EXPECT_FALSE(second.HasProperty(GroundObject::kSegmentName));
    EXPECT_EQ(first.position, engine::CCPoint(1000.0f, 100.0f));
    EXPECT_EQ(first.segmentPosition, engine::CCPoint(200.0f, 100.0f));
    EXPECT_NEAR(second.position.x, 1000.0f + 0.5f * kTile, 1e-3);
    EXPECT_NEAR(second.segmentPosition.x, 200.0f + 0.5f * kTile, 1e-3);
    EXPECT_FLOAT_EQ(second.position.y, 100.0f);
}

TEST(PickablePatternTest, TheSineRowLiesOnItsCurveSpacedAtLeastItsDistance) {
    // Amplitude 2 tiles, period 4, shifted by 1 (a quarter period), 2 periods, spacing 2 half tiles.
    const PickablePattern pattern(Source({{19, "pfcount:12;pfamp:2;pfper:4;pfoffset:1;pfpers:2;pfdist:2"}}), kTile);
    const std::vector<engine::CCPoint> offsets = Offsets(pattern);
    ASSERT_EQ(offsets.size(), 12u);
    EXPECT_NEAR(offsets[0].y, 2 * kTile, 1e-3);  // the shift starts it at the crest
    for (size_t i = 0; i < offsets.size(); ++i) {
        const double t = offsets[i].x / kTile;
        EXPECT_NEAR(offsets[i].y, 2 * kTile * std::sin(2 * M_PI * (0.25 + t / 4)), 1e-2) << i;
        EXPECT_LE(t, 8.0 + 1e-6);
        if (i > 0) {
            EXPECT_GE(std::hypot(offsets[i].x - offsets[i - 1].x, offsets[i].y - offsets[i - 1].y), kTile - 1e-3);
        }
    }
    // "flipY" with any value mirrors it downwards.
    const PickablePattern flipped(Source({{19, "pfcount:12;pfamp:2;pfper:4;pfoffset:1;pfpers:2;pfdist:2"},
                                          {GroundObject::kFlipY, "0"}}),
                                  kTile);
    const std::vector<engine::CCPoint> mirrored = Offsets(flipped);
    ASSERT_EQ(mirrored.size(), offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i) EXPECT_NEAR(mirrored[i].y, -offsets[i].y, 1e-3);
}

TEST(PickablePatternTest, OddParametersAndUnknownCurves) {
    struct Case {
        GroundObject::Properties properties;
        size_t count;
    };
    const Case cases[] = {
        {{{19, "pfcount:-3"}}, 1u},                  // the count test comes after each sample
        {{{19, "pfper:-1;pfpers:2"}}, 0u},           // a negative span gives nothing
        {{{19, "pfper:-1;pfpers:-1"}}, 2u},          // ... a positive product does
        {{{19, "pfpers:0"}}, 2u},                    // 0 periods count as 1
        {{{0, "cosinus"}}, 0u},                      // only "sinus" makes crystals
        {{{0, "sinus"}, {19, "pfcount"}}, 2u},       // a key without a value is ignored
        {{{19, "pfcount:3:4"}}, 2u},                 // so is one with two colons
        {{{19, "pfcount:many"}}, 2u},                // a value that is no number leaves the default
        {{{19, "pfcount:3;pfdist:1;pfpers:3"}}, 3u},
        {{{19, ";pfcount:3;;pfdist:1;pfpers:3;"}}, 3u},  // empty pieces around the settings are skipped
        {{{19, "pfcount:3;pfdist:1;pfpers:3;pfcount:"}}, 3u},  // an empty value leaves the one read before
        {{{19, "pfamp:-4"}}, 2u},                    // a negative amplitude is flat
        {{{19, "pfdist:-1"}}, 5u},                   // a negative spacing keeps every sample
    };
    for (const Case& c : cases) {
        const PickablePattern pattern(Source(c.properties), kTile);
        EXPECT_EQ(pattern.GetGenerated().size(), c.count) << GroundObject::GetProperty(c.properties, 19, "");
    }
}

TEST(PickablePatternTest, TheRowKeepsTheCrystalsAPlainDistanceTestKeeps) {
    // The row as the curve and a plain hypot test give it, including the spacings that fall on the
    // sample step (a flat row, spacing 1: every tenth sample) and tile heights that do not.
    auto reference = [](int count, int spacing, int amplitude, int period, int offset, int periods, double h) {
        std::vector<engine::CCPoint> points;
        const double phase = static_cast<double>(static_cast<float>(offset) / static_cast<float>(period));
        double lastX = 0.0, lastY = 0.0;
        for (double t = 0.0; t <= static_cast<double>(period) * periods; t += static_cast<double>(0.05f)) {
            const double x = t * h;
            const double y = amplitude * h * std::sin(2.0 * 3.141592653589793 * (phase + t / period));
            if (t != 0.0 && std::hypot(x - lastX, y - lastY) < spacing * h * 0.5) continue;
            points.push_back(engine::CCPoint(static_cast<float>(x), static_cast<float>(y)));
            lastX = x;
            lastY = y;
            if (static_cast<int>(points.size()) >= count) break;
        }
        return points;
    };
    struct Case {
        int count, spacing, amplitude, period, offset, periods;
        float tile;
    };
    const Case cases[] = {{40, 1, 0, 4, 0, 3, 36.0f}, {40, 2, 0, 5, 0, 2, 36.0f},  {40, 1, 1, 2, 0, 3, 36.0f},
                          {40, 3, 2, 4, 1, 2, 36.0f}, {40, 1, 3, 1, 0, 4, 27.5f},  {40, 2, 1, 3, 2, 3, 64.0f},
                          {40, 1, 0, 7, 0, 1, 33.3f}, {12, 5, 4, 6, 3, 2, 40.0f},
                          {40, -2, 2, 2, 0, 1, 36.0f}};
    for (const Case& c : cases) {
        const std::string props = "pfcount:" + std::to_string(c.count) + ";pfdist:" + std::to_string(c.spacing) +
                                  ";pfamp:" + std::to_string(c.amplitude) + ";pfper:" + std::to_string(c.period) +
                                  ";pfoffset:" + std::to_string(c.offset) + ";pfpers:" + std::to_string(c.periods);
        const PickablePattern pattern(Source({{19, props}}), c.tile);
        const std::vector<engine::CCPoint> expected =
            reference(c.count, c.spacing, c.amplitude, c.period, c.offset, c.periods, c.tile);
        std::vector<engine::CCPoint> walked;
        PickablePattern::ForEachCrystal(*Source({{19, props}}), c.tile,
                                        [&](const engine::CCPoint& offset, bool) { walked.push_back(offset); });
        EXPECT_EQ(walked, expected) << props << " tile " << c.tile;
        ASSERT_EQ(pattern.GetGenerated().size(), expected.size()) << props;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(pattern.GetGenerated()[i]->position, engine::CCPoint(1000.0f, 100.0f) + expected[i]) << props << i;
    }
}
