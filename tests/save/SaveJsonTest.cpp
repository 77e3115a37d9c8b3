// The JSON form of a save: its shape, its exact values, and the errors a hand edit can make.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/SaveJson.h"
#include "save/SaveTestSupport.h"

using Json = nlohmann::ordered_json;

// Pins down the JSON form of a save in both directions. Tests start from the played tree, turn it
// into JSON, usually change one value through a JSON pointer, and convert it back with FromJson,
// which returns null and fills in an error when it refuses. Many checks compare dumped text
// instead of values, because the text also reveals member order, float formatting and the sign of
// zero. The later tests probe limits: the edge of the float range, player numbers and slot counts.
TEST(SaveJson, ShapeAndValues) {
  GameDynamicData::Ptr game = SaveTest::PlayedTree();
  // Plants a progress of NaN and a time of minus infinity in level 2. JSON has no numbers for
  // these, so the checks below expect them as strings.
  game->CurrentPlayerData()->WorldData(0)->SetLevelData(
      2, std::make_shared<const LevelDynamicData>(false, NAN, false, false, false, false, -INFINITY));
  const Json json = SaveJson::ToJson(*game);
  // ordered_json keeps members in insertion order, so comparing this list checks the order of the
  // names as well as their presence.
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"_players", "_currentPlayerNum", "_languageCode", "_userLanguageUsed",
                                            "_gameCenterDynamicData", "<LanguageCode>k__BackingField"}));
  EXPECT_EQ(json["<LanguageCode>k__BackingField"], 44);
  const Json& level = json["/_players/0/_worlds/0/_levelsData/3"_json_pointer];
  EXPECT_EQ(level.dump(), R"({"_objectives":[false,false,false,false],"_progress":1.0,"_time":1e-07,"_finished":true})");
  EXPECT_EQ(json["/_players/0/LocalSettings/MusicVolume"_json_pointer].dump(), "0.4") << "shortest float form";
  // Compared as text because -0.0 equals 0.0 as a number, and a lost sign would go unnoticed.
  EXPECT_EQ(json["/_players/0/_worlds/0/_levelsData/1/_progress"_json_pointer].dump(), "-0.0");
  EXPECT_EQ(json["/_players/0/_worlds/0/_levelsData/2/_progress"_json_pointer], "NaN");
  EXPECT_EQ(json["/_players/0/_worlds/0/_levelsData/2/_time"_json_pointer], "-Infinity");
  // Empty slots are written as null instead of being left out, so the index of a player or world
  // keeps its meaning.
  EXPECT_TRUE(json["/_players/1"_json_pointer].is_null());
  EXPECT_TRUE(json["/_players/0/_worlds/1"_json_pointer].is_null());
  // The keys are not in sorted order, which shows that the scores keep their own order.
  // -2147483648 is the lowest 32-bit integer and must come through whole.
  EXPECT_EQ(json["/_gameCenterDynamicData/_nonSubmittedScores"_json_pointer].dump(),
            R"({"101":31500,"ü-104":-2147483648,"103":60000})");
  EXPECT_TRUE(json["/_gameCenterDynamicData/_lastLoadedAchievements"_json_pointer].is_null());

  std::string error;
  GameDynamicData::Ptr back = SaveJson::FromJson(json, error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(SaveJson::ToJson(*back).dump(), json.dump());
}

TEST(SaveJson, ErrorsNameThePathOfTheBadValue) {
  const Json good = SaveJson::ToJson(*SaveTest::PlayedTree());
  struct Case {
    const char* pointer;  // value to replace ("" = the whole document)
    Json replacement;
    const char* error;
  };
  // Several values sit just past a type's limits: 4294967296 is 2^32 and would become 0 if cut to
  // 32 bits, and 1e300 is finite as a double but infinite as a float. An empty object is reported
  // by the path of the member it lacks.
  const Case cases[] = {
      {"/_players/0/_worlds/2/_levelsData/24/_time", "fast", "/_players/0/_worlds/2/_levelsData/24/_time: expected a number"},
      {"/_players/0/_worlds/0/_levelsData/0/_objectives", Json::array({true, false}), "/_players/0/_worlds/0/_levelsData/0/_objectives: expected an array of 4 booleans"},
      {"/_players/0/_worlds/0/_levelsData/0/_objectives/2", 1, "/_players/0/_worlds/0/_levelsData/0/_objectives/2: expected true or false"},
      {"/_players/0/_lastPlayedLevelNum", 4294967296LL, "/_players/0/_lastPlayedLevelNum: expected a 32-bit integer"},
      {"/_players/0/_lastPlayedLevelNum", 1.5, "/_players/0/_lastPlayedLevelNum: expected an integer"},
      {"/_players/0/LocalSettings/MusicVolume", 1e300, "/_players/0/LocalSettings/MusicVolume: number out of the 32-bit float range"},
      {"/_players/0/_worlds", 3, "/_players/0/_worlds: expected an array or null"},
      {"/_players/0/LocalSettings", Json::object(), "/_players/0/LocalSettings/LevelSelelectionLeaderboardScope: missing"},
      {"/_gameCenterDynamicData/_submittedScores/101", "x", "/_gameCenterDynamicData/_submittedScores/101: expected an integer"},
      {"/_gameCenterDynamicData/_lastLoadedAchievements", Json::array(), "/_gameCenterDynamicData/_lastLoadedAchievements: achievements are never saved; expected null"},
      {"/_currentPlayerNum", -1, "/_currentPlayerNum: must not be negative"},
      {"", Json::array(), "/: expected an object"},
  };
  for (const Case& c : cases) {
    // Each case edits its own copy, so the error can come from that one change alone.
    Json edited = good;
    // An empty pointer addresses the root, so the last case replaces the whole document, and its
    // error names the path as `/`.
    edited[Json::json_pointer(c.pointer)] = c.replacement;
    std::string error;
    EXPECT_EQ(SaveJson::FromJson(edited, error), nullptr) << c.pointer;
    EXPECT_EQ(error, c.error);
  }
  Json extra = good;
  // Assigning through a pointer adds the member when the object lacks it. Unknown names are
  // refused, so a misspelt key in a hand edit is not silently dropped.
  extra["/_players/0/_worlds/0/bonus"_json_pointer] = 1;
  std::string error;
  EXPECT_EQ(SaveJson::FromJson(extra, error), nullptr);
  EXPECT_EQ(error, "/_players/0/_worlds/0/bonus: unknown member");
}

// What `save dump` prints, `save write` takes back: the extreme floats, printed in their
// shortest form, lie just outside the float range as decimals and must still be accepted.
TEST(SaveJson, EveryFiniteFloatSurvivesDumpAndWrite) {
  // Covers both ends of the range: the largest values of either sign, the smallest subnormal, the
  // smallest normal number and the neighbour just below the maximum.
  const float values[] = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                          std::nextafter(std::numeric_limits<float>::max(), 0.0f)};
  for (float value : values) {
    GameDynamicData::Ptr game = SaveTest::PlayedTree();
    // The value goes in as both progress and time, so both float members are tested.
    game->CurrentPlayerData()->WorldData(0)->SetLevelData(
        4, std::make_shared<const LevelDynamicData>(true, value, false, false, false, false, value));
    const std::string dumped = SaveJson::ToJson(*game).dump();
    std::string error;
    GameDynamicData::Ptr back = SaveJson::FromJson(Json::parse(dumped), error);
    ASSERT_NE(back, nullptr) << value << ": " << error;
    EXPECT_EQ(SaveJson::ToJson(*back).dump(), dumped) << value;
    EXPECT_EQ(back->CurrentPlayerData()->WorldData(0)->LevelData(4)->Time(), value);
  }

  // Decimals that round to a finite float are taken as that float; the rest are refused.
  struct Case {
    double written;
    bool accepted;
    float read;
  };
  // The dividing line is halfway between the largest float and 2^128, about 3.40282357e38. So
  // 3.40282356e38 still rounds down and is taken, while 3.4028236e38 is refused. The first hex
  // value is one double step below that line, the second exactly on it. 1e-46 is under half the
  // smallest subnormal (about 1.4e-45) and becomes 0.
  const Case cases[] = {
      {3.4028235e38, true, std::numeric_limits<float>::max()},
      {-3.40282356e38, true, -std::numeric_limits<float>::max()},
      {3.4028236e38, false, 0.0f},
      {0x1.fffffefffffffp127, true, std::numeric_limits<float>::max()},
      {0x1.ffffffp127, false, 0.0f},  // halfway to the next power of two: rounds to infinity
      {3.5e38, false, 0.0f},
      {1e-46, true, 0.0f},
  };
  for (const Case& c : cases) {
    Json edited = SaveJson::ToJson(*SaveTest::PlayedTree());
    edited["/_players/0/_worlds/0/_levelsData/0/_time"_json_pointer] = c.written;
    std::string error;
    GameDynamicData::Ptr back = SaveJson::FromJson(edited, error);
    EXPECT_EQ(back != nullptr, c.accepted) << c.written << ": " << error;
    if (back) EXPECT_EQ(back->CurrentPlayerData()->WorldData(0)->LevelData(0)->Time(), c.read) << c.written;
    else EXPECT_EQ(error, "/_players/0/_worlds/0/_levelsData/0/_time: number out of the 32-bit float range");
  }
}

TEST(SaveJson, PlayerNumbersAboveTheBoundAreRefused) {
  const Json good = SaveJson::ToJson(*SaveTest::PlayedTree());
  std::string error;
  Json edited = good;
  // The bound itself is still accepted; refusal starts one above it.
  edited["_currentPlayerNum"] = GameDynamicData::kMaxPlayerNum;
  EXPECT_NE(SaveJson::FromJson(edited, error), nullptr) << error;
  // 2147483647 is the largest 32-bit integer, so it passes the integer range check and is stopped
  // by the player bound.
  for (int64_t number : {int64_t{GameDynamicData::kMaxPlayerNum} + 1, int64_t{100000}, int64_t{2147483647}}) {
    edited["_currentPlayerNum"] = number;
    EXPECT_EQ(SaveJson::FromJson(edited, error), nullptr) << number;
    EXPECT_EQ(error, "/_currentPlayerNum: must not be above 255");
  }
  // Starts again from the good tree, because the number left by the loop would be an error of its
  // own.
  edited = good;
  edited["_players"] = Json::array();
  // With `<=` the loop adds one slot more than allowed: 258 for a limit of 257. Null is a valid
  // slot, so the count alone is wrong.
  for (size_t i = 0; i <= GameDynamicData::kMaxPlayerSlots; ++i) edited["_players"].push_back(nullptr);
  EXPECT_EQ(SaveJson::FromJson(edited, error), nullptr);
  EXPECT_EQ(error, "/_players: more than 257 slots");
}
