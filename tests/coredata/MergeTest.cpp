// Merging a run's result into the stored level record.
#include <gtest/gtest.h>

#include <limits>

#include "game/core/GameDataManager.h"

namespace {

// Checks how GameDataManager::MergeLevelDynamicData combines a stored level record with a run's
// result. The finished flag and the objectives survive from either side, progress takes the larger
// value, and time takes the smaller one among finished records. Table rows hold the stored, result
// and expected records as plain Records, which Make turns into LevelDynamicData just before use. A
// second test passes NaN values on either side.
struct Record {
    bool finished;
    float progress;
    bool coins, crystals, noColorSwitch, extraStar;
    float time;

    // The four flags are adjacent bools, so swapping two of them here would still compile and
    // would test the wrong objective.
    LevelDynamicData Make() const {
        return LevelDynamicData(finished, progress, coins, crystals, noColorSwitch, extraStar, time);
    }
};

TEST(MergeLevelDynamicData, KeepsTheBestOfBothRecords) {
    struct Case {
        const char* name;
        Record stored;
        Record result;
        Record merged;
    };
    // An unfinished record has time 0, which must not win as the smaller time: 40 merged with an
    // unfinished 0 stays 40, while 40 merged with a finished 35.5 becomes 35.5.
    const Case cases[] = {
        {"better time, objectives OR-ed",
         {true, 1, true, false, false, false, 40.0f}, {true, 1, false, true, false, false, 35.5f},
         {true, 1, true, true, false, false, 35.5f}},
        {"worse time keeps the stored time",
         {true, 1, false, false, false, false, 30.0f}, {true, 1, false, false, true, false, 31.0f},
         {true, 1, false, false, true, false, 30.0f}},
        {"unfinished result keeps time and progress 1",
         {true, 1, true, false, false, false, 40.0f}, {false, 0.3f, false, false, false, false, 0},
         {true, 1, true, false, false, false, 40.0f}},
        {"two unfinished records: larger progress, time 0",
         {false, 0.3f, false, false, false, false, 0}, {false, 0.6f, false, false, false, false, 0},
         {false, 0.6f, false, false, false, false, 0}},
        {"progress never goes down",
         {false, 0.8f, false, false, false, false, 0}, {false, 0.2f, false, false, false, false, 0},
         {false, 0.8f, false, false, false, false, 0}},
        {"first finish takes the result's time",
         {false, 0.5f, false, false, false, true, 0}, {true, 1, true, true, false, false, 52.25f},
         {true, 1, true, true, false, true, 52.25f}},
        {"every objective survives from either side",
         {true, 1, true, false, true, false, 20.0f}, {true, 1, false, true, false, true, 25.0f},
         {true, 1, true, true, true, true, 20.0f}},
        {"blank with blank stays blank",
         {false, 0, false, false, false, false, 0}, {false, 0, false, false, false, false, 0},
         {false, 0, false, false, false, false, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelDynamicData stored = c.stored.Make();
        const LevelDynamicData result = c.result.Make();
        const LevelDynamicData::Ptr merged = GameDataManager::MergeLevelDynamicData(stored, result);
        ASSERT_NE(merged, nullptr);
        // Building the expected record through the same constructor lets Objectives be compared
        // without knowing how the flags are represented.
        const LevelDynamicData expected = c.merged.Make();
        EXPECT_EQ(merged->IsFinished(), expected.IsFinished());
        EXPECT_EQ(merged->Progress(), expected.Progress());
        EXPECT_EQ(merged->Time(), expected.Time());
        EXPECT_EQ(merged->Objectives(), expected.Objectives());
        // Neither input changes: records are values.
        EXPECT_EQ(stored.Objectives(), c.stored.Make().Objectives());
        EXPECT_EQ(result.Time(), c.result.time);
    }
}

TEST(MergeLevelDynamicData, ATimeThatIsNotANumberNeverReplacesAGoodOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const LevelDynamicData good(true, 1, false, false, false, false, 33.0f);
    const LevelDynamicData broken(true, nan, false, false, false, false, nan);
    // Both argument orders are needed because comparisons with NaN are false, so a plain minimum
    // depends on the order: std::min(33, NaN) gives 33, but std::min(NaN, 33) gives NaN.
    for (const auto& merged : {GameDataManager::MergeLevelDynamicData(good, broken),
                               GameDataManager::MergeLevelDynamicData(broken, good)}) {
        EXPECT_EQ(merged->Time(), 33.0f);
        EXPECT_EQ(merged->Progress(), 1.0f);
    }
}

} // namespace
