#include "Game/Progress/GameQuests.h"

#include "Game/Foundation/Random.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>
#include "ServicesFixture.h"

using namespace game;

namespace {

class GameQuestsTest : public progresstest::ServicesTest {
protected:
    GameQuests& quests() { return GameQuests::Instance(); }
    QuestID AnActive() const { return GameQuests::Instance().GetActive().begin()->first; }
};

TEST(Quest, ThresholdsAreRoundedToTheStepAndAtLeastTwo) {
    struct Case {
        int32_t r;  // the drawn part
        float growth;
        int32_t step, tier, threshold;
    };
    const Case cases[] = {
        {287, 200, 20, 3, 880},  // roundf(887 / 20) = 44
        {1, 50, 50, 0, 2},       // roundf(1 / 50) = 0, raised to 2
        {1, 1, 1, 0, 2},
        {10, 0, 1, 5, 11},       // no growth: base 1
    };
    for (const auto& c : cases) {
        QuestTemplate t;
        t.thresholdMin = t.thresholdMax = c.r;  // an empty range draws its end
        t.growth = c.growth;
        t.step = c.step;
        EXPECT_EQ(Quest(QuestRunDistance, t, c.tier, 0).threshold, c.threshold) << c.r;
        EXPECT_EQ(Quest(QuestRunDistance, t, c.tier, 0).threshold2, -1);
    }
}

TEST_F(GameQuestsTest, SlotsHoldThreeQuestsOfDistinctGroups) {
    for (int round = 0; round < 20; ++round) {
        std::set<int32_t> groups, slots;
        for (const auto& [id, q] : quests().GetActive()) {
            groups.insert(quests().GetTemplate(id).group);
            slots.insert(q.slot);
            EXPECT_EQ(q.id, id);
        }
        EXPECT_EQ(groups.size(), 3u);
        EXPECT_EQ(slots, (std::set<int32_t>{0, 1, 2}));
        const QuestID old = AnActive();
        const Quest fresh = quests().ReplaceQuest(old, 2, 100);
        EXPECT_NE(fresh.id, old);
        EXPECT_TRUE(quests().GetActive().Contains(fresh.id));
    }
}

TEST_F(GameQuestsTest, ProgressCompletesOnceAndFailuresStick) {
    const QuestID id = AnActive();
    const int32_t threshold = quests().GetActive().Get(id, Quest{}).threshold;
    std::vector<QuestID> completed, failed;
    quests().SetCompletedHandler([&](GameQuests&, QuestID q) { completed.push_back(q); });
    quests().SetFailedHandler([&](GameQuests&, QuestID q) { failed.push_back(q); });

    quests().Set(id, 1.f);  // not tracking: ignored
    EXPECT_EQ(quests().Get(id), 0.f);
    quests().SetTracking(true);
    quests().Set(id, static_cast<float>(threshold) - 1.f);
    EXPECT_EQ(quests().Get(id), static_cast<float>(threshold) - 1.f);
    EXPECT_TRUE(completed.empty());
    quests().Set(id, static_cast<float>(threshold) * 3.f);
    EXPECT_EQ(quests().Get(id), static_cast<float>(threshold));  // capped at the target
    EXPECT_EQ(completed, std::vector<QuestID>{id});
    quests().Set(id, 1.f);  // completed: nothing changes any more
    EXPECT_EQ(quests().Get(id), static_cast<float>(threshold));
    quests().SetFailed(id);  // a satisfied quest cannot fail
    EXPECT_TRUE(failed.empty());
    EXPECT_FALSE(quests().IsFailed(id));
    EXPECT_THROW(quests().IsFailed(QuestNone), const char*);
    // A quest kind that is not active keeps no progress.
    QuestID inactive = QuestTotalDistance;
    while (quests().GetActive().Contains(inactive)) inactive = static_cast<QuestID>(inactive + 1);
    quests().Set(inactive, 5.f);
    EXPECT_EQ(quests().Get(inactive), 0.f);
}

// The run's fast check of the active kinds must follow every way the active quests change:
// a replaced quest, a record erased or loaded into the collection, a cleared collection.
TEST_F(GameQuestsTest, TheActiveKindsFollowEveryChangeOfTheQuests) {
    auto expectAsStored = [&](const char* when) {
        for (int32_t k = 0; k <= QuestInvalid; ++k) {
            const auto id = static_cast<QuestID>(k);
            EXPECT_EQ(quests().IsActive(id), quests().GetActive().Contains(id)) << when << ", kind " << k;
        }
    };
    auto bitsOf = [&](bool active) {
        std::uint64_t bits = 0;
        for (int32_t k = 0; k < QuestNone; ++k)
            if (quests().GetActive().Contains(static_cast<QuestID>(k)) == active) bits |= GameQuests::KindBit(QuestID(k));
        return bits;
    };
    expectAsStored("at start");
    EXPECT_FALSE(quests().TracksAny(bitsOf(true)));  // not tracking
    quests().SetTracking(true);
    EXPECT_TRUE(quests().TracksAny(bitsOf(true)));
    EXPECT_FALSE(quests().TracksAny(bitsOf(false)));

    const QuestID replaced = AnActive();
    const Quest fresh = quests().ReplaceQuest(replaced, 0, 0);
    expectAsStored("after a replacement");
    EXPECT_FALSE(quests().IsActive(replaced));
    EXPECT_TRUE(quests().IsActive(fresh.id));

    auto* params = const_cast<GameQuests::Params*>(&quests().GetActive());
    const QuestID erased = AnActive();
    params->Erase(erased);  // counts no change
    expectAsStored("after an erasure");
    quests().Set(erased, 1.f);
    quests().Add(erased, 1.f);
    EXPECT_EQ(quests().Get(erased), 0.f);  // no longer active: no progress kept

    Json::Value loaded;
    ASSERT_TRUE(json::Parse("{\"a\":{\"0\":{\"id\":0,\"th\":5000,\"th2\":-1,\"sl\":0,\"com\":false}},\"rep\":false}",
                            loaded));
    params->Erase(QuestTotalDistance);
    params->Load(loaded);
    expectAsStored("after a load");
    quests().Add(QuestTotalDistance, 2.f);
    quests().Add(QuestTotalDistance, 3.f);
    EXPECT_EQ(quests().Get(QuestTotalDistance), 5.f);

    params->Clear();
    expectAsStored("after clearing");
    EXPECT_FALSE(quests().TracksAny(~std::uint64_t{0}));
}

// What a write leaves on the quests' store: the dirty and needs-sync flags and the change counts.
struct StoreMarks {
    bool dirty = false, needsSync = false;
    std::vector<std::uint64_t> changes;
    bool operator==(const StoreMarks&) const = default;
};

StoreMarks MarksOf(const CloudStorage& store) {
    StoreMarks marks;
    for (const auto& [name, c] : store.Collections()) {
        marks.dirty = marks.dirty || c->IsDirty();
        marks.needsSync = marks.needsSync || c->NeedsSync();
        marks.changes.push_back(c->ChangeCount());
    }
    return marks;
}

TEST_F(GameQuestsTest, OnlyAWriteThatChangesSomethingMarksTheStore) {
    const QuestID id = AnActive();
    const float threshold = static_cast<float>(quests().GetActive().Get(id, Quest{}).threshold);
    CloudStorage& store = *quests().GetStorage();
    auto settled = [&] {
        ASSERT_TRUE(store.SaveLocal(false));
        for (const auto& [name, c] : store.Collections()) c->ResetNeedsSync();
        ASSERT_FALSE(MarksOf(store).dirty);
    };
    quests().SetTracking(true);
    quests().Set(id, threshold - 2.f);
    settled();

    // The run sets its distance and score quests every step, mostly to what they already hold.
    struct Case {
        float value;
        bool marks;
    };
    const Case cases[] = {
        {threshold - 2.f, false},
        {threshold - 2.f, false},  // again, from a clean store
        {threshold - 1.f, true},
        {threshold - 1.f, false},
        {0.f, true},  // back to nothing: the entry goes
        {0.f, false},
    };
    for (const Case& c : cases) {
        const StoreMarks before = MarksOf(store);
        // Progress alone lives in the values: the quests, whose change count the run's check of
        // the active kinds watches every step, stay as they were.
        const std::uint64_t questChanges = quests().GetActive().ChangeCount();
        quests().Set(id, c.value);
        EXPECT_EQ(quests().Get(id), c.value);
        EXPECT_EQ(!(MarksOf(store) == before), c.marks) << c.value;
        EXPECT_EQ(quests().GetActive().ChangeCount(), questChanges) << c.value;
        EXPECT_FALSE(quests().GetActive().IsDirty()) << c.value;
        if (c.marks) {
            EXPECT_TRUE(MarksOf(store).dirty) << c.value;
            EXPECT_TRUE(MarksOf(store).needsSync) << c.value;
        }
        settled();
    }

    // An unchanged value that no longer meets a quest marked complete (a stored flag) still clears it.
    auto* params = const_cast<GameQuests::Params*>(&quests().GetActive());
    params->Update(id, [](Quest& q) {
        q.completed = true;
        return true;
    });
    settled();
    quests().Set(id, 0.f);
    EXPECT_FALSE(quests().GetActive().Get(id, Quest{}).completed);
    EXPECT_TRUE(MarksOf(store).dirty);

    // A write that completes the quest marks it and calls the handler once.
    settled();
    int completions = 0;
    quests().SetCompletedHandler([&](GameQuests&, QuestID) { ++completions; });
    const std::uint64_t questChanges = quests().GetActive().ChangeCount();
    quests().Set(id, threshold);
    quests().Set(id, threshold);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(quests().GetActive().Get(id, Quest{}).completed);
    EXPECT_TRUE(MarksOf(store).dirty);
    EXPECT_TRUE(quests().GetActive().IsDirty());
    EXPECT_NE(quests().GetActive().ChangeCount(), questChanges);
}

TEST_F(GameQuestsTest, OneRunQuestsStartAgainEachRun) {
    Random::SeedForTesting(7);  // the same draws every time
    quests().SetTracking(true);
    // Put a one-run quest (run distance) in place of an active one of its group.
    for (const auto& [id, q] : quests().GetActive())
        if (quests().GetTemplate(id).group == 1) {
            quests().ReplaceQuest(id, 0, 0);
            break;
        }
    while (!quests().GetActive().Contains(QuestRunDistanceNoHit)) quests().ReplaceQuest(AnActive(), 0, 0);
    int failures = 0;
    quests().SetFailedHandler([&](GameQuests&, QuestID) { ++failures; });
    quests().Set(QuestRunDistanceNoHit, 10.f);
    quests().SetFailed(QuestRunDistanceNoHit);
    quests().SetFailed(QuestRunDistanceNoHit);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(quests().IsFailed(QuestRunDistanceNoHit));
    quests().Set(QuestRunDistanceNoHit, 20.f);  // failed: ignored
    EXPECT_EQ(quests().Get(QuestRunDistanceNoHit), 10.f);
    quests().OnGameStart();
    EXPECT_FALSE(quests().IsFailed(QuestRunDistanceNoHit));
    EXPECT_EQ(quests().Get(QuestRunDistanceNoHit), 0.f);
}

TEST_F(GameQuestsTest, FreeSlotAndReward) {
    EXPECT_EQ(quests().GetFreeSlot(), 0);  // all three used
    Quest q;
    q.id = QuestRunDistance;
    q.threshold = 880;
    EXPECT_EQ(Quest::GetReward(q), 400);  // roundf(15.84) = 16 -> 400
    q.threshold = 100;
    q.threshold2 = 300;  // a window: the mean counts
    EXPECT_EQ(Quest::GetReward(q), static_cast<int32_t>(std::roundf(0.3f * 200.f * 1.5f / 25.f) * 25.f));
}

TEST_F(GameQuestsTest, TheRewardOfStoredThresholdsAtTheEndsOfTheRangeNeitherOverflowsNorWraps) {
    // A saved file can hold any 32-bit thresholds; the window's mean and the reward saturate.
    Quest single, window;
    single.id = window.id = QuestRunDistance;
    single.threshold = window.threshold = window.threshold2 = 2147483647;
    EXPECT_GT(Quest::GetReward(single), 0);
    EXPECT_EQ(Quest::GetReward(window), Quest::GetReward(single));
}

TEST_F(GameQuestsTest, RecordsSurviveARestartAndDamagedOnesAreDropped) {
    const auto before = quests().GetActive().Entries();
    Restart();
    for (const auto& [id, q] : before) {
        ASSERT_TRUE(quests().GetActive().Contains(id));
        const Quest back = quests().GetActive().Get(id, Quest{});
        EXPECT_EQ(back.threshold, q.threshold);
        EXPECT_EQ(back.threshold2, -1);
        EXPECT_EQ(back.slot, q.slot);
    }
    // A file naming a quest without a template no longer stops the start-up.
    QuestConvertor c;
    Json::Value read;
    ASSERT_TRUE(json::Parse("{\"id\":7,\"th\":100,\"sl\":1,\"com\":\"x\"}", read));
    const Quest q = c.ValueFromJson(read);
    EXPECT_EQ(q.threshold2, 0);  // missing "th2" reads 0
    EXPECT_TRUE(q.completed);     // "com" converts from any type
    EXPECT_EQ(c.KeyFromJson(Json::Value("x")), QuestNone);
    EXPECT_EQ(c.KeyFromJson(Json::Value(" 3x")), QuestID(3));
    auto* params = const_cast<GameQuests::Params*>(&quests().GetActive());
    Quest broken;
    broken.id = QuestNone;
    params->Erase(AnActive());
    params->Load([] {
        Json::Value v;
        json::Parse("{\"a\":{\"x\":{\"id\":30,\"th\":5,\"th2\":-1,\"sl\":0,\"com\":false}},\"rep\":false}", v);
        return v;
    }());
    quests().GetStorage()->SaveLocal(true);
    Restart();
    EXPECT_FALSE(quests().GetActive().Contains(QuestNone));
    EXPECT_EQ(quests().GetActive().Size(), 3u);

    // A record whose own kind disagrees with its key (one without a template, here) is taken as the
    // key's kind, so that it can be shown and paid.
    const QuestID kept = AnActive();
    params = const_cast<GameQuests::Params*>(&quests().GetActive());
    params->Update(kept, [](Quest& q) {
        q.id = QuestID(54);
        return true;
    });
    quests().GetStorage()->SaveLocal(true);
    Restart();
    ASSERT_TRUE(quests().GetActive().Contains(kept));
    const Quest back = quests().GetActive().Get(kept, Quest{});
    EXPECT_EQ(back.id, kept);
    EXPECT_GT(Quest::GetReward(back), 0);
}

}  // namespace

namespace {

TEST_F(GameQuestsTest, TemplateRows) {
    struct Row {
        int32_t id, min, max, step;
        bool oneRun;
        int32_t group;
        float reward, growth;
    };
    const Row rows[] = {
        {0, 1000, 2000, 50, false, 0, 0.166f, 1000}, {1, 200, 400, 20, true, 1, 0.3f, 200},
        {7, 200, 400, 50, true, 3, 0.42f, 200},     {11, 1, 2, 1, true, 5, 80, 1},
        {15, 10, 20, 5, false, 6, 20, 5},           {22, 5, 10, 1, false, 6, 25, 5},
        {26, 10, 20, 10, false, 6, 9, 20},          {27, 1, 2, 1, true, 7, 150, 0.5f},
        {29, 1, 2, 50, false, 8, 600, 1},
    };
    for (const auto& r : rows) {
        const QuestTemplate& t = quests().GetTemplate(static_cast<QuestID>(r.id));
        EXPECT_EQ(t.thresholdMin, r.min) << r.id;
        EXPECT_EQ(t.thresholdMax, r.max) << r.id;
        EXPECT_EQ(t.step, r.step) << r.id;
        EXPECT_EQ(t.oneRun, r.oneRun) << r.id;
        EXPECT_EQ(t.group, r.group) << r.id;
        EXPECT_EQ(t.rewardFactor, r.reward) << r.id;
        EXPECT_EQ(t.growth, r.growth) << r.id;
        EXPECT_EQ(t.threshold2Min, -1);
        EXPECT_EQ(t.requiredProduct, ProductNone);
    }
    EXPECT_THROW(quests().GetTemplate(QuestNone), const char*);
    // Template 29 at tier 0 always gives the minimum threshold of 2.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Quest(QuestResurrections, quests().GetTemplate(QuestResurrections), 0, 0).threshold, 2);
}

}  // namespace
