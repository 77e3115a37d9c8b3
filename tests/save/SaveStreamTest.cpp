// The save stream: files written by the .NET runtime's formatter, our own files, and
// streams that must be refused without harm.
#include <gtest/gtest.h>

#include "game/core/SaveFileError.h"
#include "game/core/SaveJson.h"
#include "game/core/SaveStreamCodec.h"
#include "save/SaveTestSupport.h"

using namespace SaveTest;
using namespace std::string_literals;

namespace {

GameDynamicData::Ptr Decode(const std::vector<uint8_t>& bytes, std::string* reason = nullptr) {
  std::string error;
  GameDynamicData::Ptr game = SaveStreamCodec::Decode(bytes.data(), bytes.size(), error);
  if (reason) *reason = error;
  EXPECT_EQ(game == nullptr, !error.empty()) << "a failure always comes with a reason";
  return game;
}

}  // namespace

// The formatter's own files read into the tree it dumped, and writing that tree again gives
// the formatter's bytes exactly (record order, ids, metadata reuse, null runs, sharing).
TEST(SaveStream, FormatterFilesReadAndWriteBackByteForByte) {
  for (const char* name : {"formatter-fresh.bin", "formatter-played.bin", "formatter-large.bin"}) {
    const std::vector<uint8_t> bytes = Fixture(name);
    std::string reason;
    GameDynamicData::Ptr game = Decode(bytes, &reason);
    ASSERT_NE(game, nullptr) << name << ": " << reason;
    EXPECT_EQ(SaveStreamCodec::Encode(*game), bytes) << name;
  }
}

TEST(SaveStream, FormatterFileMatchesTheFormattersJsonDump) {
  GameDynamicData::Ptr game = Decode(Fixture("formatter-played.bin"));
  ASSERT_NE(game, nullptr);
  const auto expected = nlohmann::ordered_json::parse(ReadBytes(FixturePath("formatter-played.json")));
  EXPECT_EQ(JsonDifference(SaveJson::ToJson(*game), expected), "");
  // The record the level selection copied is one object in both arrays.
  WorldDynamicData::Ptr world = (*(*game->PlayersSlots())[0]->WorldsSlots())[0];
  EXPECT_EQ((*world->LevelsDataSlots())[0], (*world->PresentedLevelsDataSlots())[0]);
  EXPECT_EQ((*world->LevelsDataSlots())[5], nullptr) << "a level never touched stays an empty slot";
}

TEST(SaveStream, OwnTreeRoundTripsWithEveryValueKept) {
  GameDynamicData::Ptr original = PlayedTree();
  const std::vector<uint8_t> bytes = SaveStreamCodec::Encode(*original);
  GameDynamicData::Ptr decoded = Decode(bytes);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(SaveJson::ToJson(*decoded).dump(), SaveJson::ToJson(*original).dump());
  EXPECT_EQ(SaveStreamCodec::Encode(*decoded), bytes);
  const ScoreDictionary& pending = *decoded->GameCenterDynamicData().NonSubmittedScores();
  EXPECT_EQ(pending.Version(), original->GameCenterDynamicData().NonSubmittedScores()->Version());
  EXPECT_EQ(pending.Pairs()[1].first, "\xc3\xbc-104") << "a freed slot is reused in place";
  auto level1 = (*(*(*decoded->PlayersSlots())[0]->WorldsSlots())[0]->LevelsDataSlots())[1];
  EXPECT_TRUE(std::signbit(level1->Progress()));
}

TEST(SaveStream, FirstSaveHoldsTwoPlayerSlotsAndNullMembers) {
  GameDynamicData fresh;
  fresh.CurrentPlayerData();
  GameDynamicData::Ptr decoded = Decode(SaveStreamCodec::Encode(fresh));
  ASSERT_NE(decoded, nullptr);
  ASSERT_EQ(decoded->PlayersSlots()->size(), 2u);
  EXPECT_NE((*decoded->PlayersSlots())[0], nullptr);
  EXPECT_EQ((*decoded->PlayersSlots())[1], nullptr);
  EXPECT_FALSE((*decoded->PlayersSlots())[0]->WorldsSlots().has_value());
  EXPECT_EQ(decoded->GameCenterDynamicDataSlot(), nullptr);
  EXPECT_EQ(Fixture("formatter-fresh.bin"), SaveStreamCodec::Encode(fresh));

  GameDynamicData empty;  // never asked for a player: no array at all
  decoded = Decode(SaveStreamCodec::Encode(empty));
  ASSERT_NE(decoded, nullptr);
  EXPECT_FALSE(decoded->PlayersSlots().has_value());
}

TEST(SaveStream, DictionaryShapes) {
  struct Case {
    const char* name;
    std::function<void(QXiOSKit::GameCenterDynamicData&)> fill;
  };
  const Case cases[] = {
      {"never held an entry (no pairs member)", [](auto&) {}},
      {"emptied after use", [](auto& scores) { scores.AddNonSubmittedScore("1", 5); scores.ClearNonSubmittedScores(); }},
      {"300 entries", [](auto& scores) { for (int i = 0; i < 300; ++i) scores.AddNonSubmittedScore(std::to_string(i), i); }},
  };
  for (const Case& c : cases) {
    GameDynamicData game;
    c.fill(game.GameCenterDynamicData());
    const std::vector<uint8_t> bytes = SaveStreamCodec::Encode(game);
    GameDynamicData::Ptr decoded = Decode(bytes);
    ASSERT_NE(decoded, nullptr) << c.name;
    EXPECT_EQ(*decoded->GameCenterDynamicData().NonSubmittedScores(), *game.GameCenterDynamicData().NonSubmittedScores()) << c.name;
    EXPECT_EQ(decoded->GameCenterDynamicData().NonSubmittedScores()->HashSize(),
              game.GameCenterDynamicData().NonSubmittedScores()->HashSize()) << c.name;
    EXPECT_EQ(SaveStreamCodec::Encode(*decoded), bytes) << c.name;
  }
}

TEST(SaveStream, SharedReferencesInTheFileStayShared) {
  // Both player slots point at the same record.
  const auto bytes = Patched(Fixture("formatter-fresh.bin"), Bytes({9, 6, 0, 0, 0, 10}), Bytes({9, 6, 0, 0, 0, 9, 6, 0, 0, 0}));
  GameDynamicData::Ptr game = Decode(bytes);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*game->PlayersSlots())[0], (*game->PlayersSlots())[1]);
}

TEST(SaveStream, TrailingBytesAfterTheEndAreIgnored) {
  std::vector<uint8_t> bytes = Fixture("formatter-fresh.bin");
  bytes.insert(bytes.end(), {1, 2, 3});
  EXPECT_NE(Decode(bytes), nullptr);
}

// Damaged or foreign streams: refused with a reason, never a crash or a partial tree.
TEST(SaveStream, RefusesStreamsThatAreNotOurTree) {
  const std::vector<uint8_t> fresh = Fixture("formatter-fresh.bin");
  const std::vector<uint8_t> played = Fixture("formatter-played.bin");
  const std::vector<uint8_t> arrayHeader = Bytes({7, 3, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 4});
  const std::vector<uint8_t> playerRef = Bytes({9, 6, 0, 0, 0, 10});
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;  // a part of the reason given
  };
  const Case cases[] = {
      {"empty", {}, "end of stream"},
      {"header only", std::vector<uint8_t>(fresh.begin(), fresh.begin() + 17), "end of stream"},
      {"no header", Bytes({12, 2, 0, 0, 0, 0, 11}), "no stream header"},
      {"other stream version", Patched(fresh, Bytes({0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1}), Bytes({0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 2})), "version"},
      {"root is a string", Bytes({0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0, 6, 1, 0, 0, 0, 2, 'h', 'i', 11}), "expected a GameDynamicData"},
      {"root of another class", Patched(fresh, Text("\x0fGameDynamicData"s), Text("\x0fGameDynamicDatb"s)), "expected class GameDynamicData"},
      {"class from another library", Patched(fresh, Text("Assembly-CSharp,"s), Text("Assembly-CSharq,"s)), "another library"},
      {"renamed member", Patched(fresh, Text("_currentPlayerNum"s), Text("_currentPlayerNux"s)), "member _currentPlayerNux"},
      {"wrong member type", Patched(fresh, Text("PlayerDynamicData[]\x02\x00\x00\x00\x08"s), Text("PlayerDynamicData[]\x02\x00\x00\x00\x0b"s)), "wrong type"},
      {"huge claimed array length", Patched(fresh, arrayHeader, Bytes({7, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 4})), "array lengths beyond"},
      {"huge member count", Patched(fresh, Text("\x0fGameDynamicData\x06\x00\x00\x00"s), Text("\x0fGameDynamicData\xff\xff\xff\x7f"s)), "member count beyond"},
      {"huge string length", Patched(fresh, Text("\x11PlayerDynamicData\x07"s), Text("\xff\xff\xff\xff\x07PlayerDynamicData\x07"s)), "string longer"},
      {"null run beyond the array", Patched(played, Bytes({13, 18, 7}), Bytes({13, 0xff, 7})), "null run beyond"},
      {"element refers to the root", Patched(fresh, playerRef, Bytes({9, 1, 0, 0, 0, 10})), "expected class PlayerDynamicData"},
      {"array contains itself", Patched(fresh, playerRef, Bytes({9, 3, 0, 0, 0, 10})), "expected a PlayerDynamicData record"},
      {"reference to a missing object", Patched(fresh, playerRef, Bytes({9, 0x63, 0, 0, 0, 10})), "missing object 99"},
      {"duplicated object id", Patched(fresh, Text("\x05\x06\x00\x00\x00\x11PlayerDynamicData"s), Text("\x05\x03\x00\x00\x00\x11PlayerDynamicData"s)), "used twice"},
      {"unknown record type", Patched(fresh, Bytes({0x3f, 0, 0x0b}), Bytes({0x3f, 0, 0x30})), "unexpected record type"},
      {"three objective flags", Patched(played, Bytes({4, 0, 0, 0, 1, 1, 1, 0, 0, 15}), Bytes({3, 0, 0, 0, 1, 1, 1, 0, 15})), "expected 4 flags"},
      {"key not UTF-8", Patched(played, Bytes({0xc3, 0xbc, '-'}), Bytes({0xc3, 0x28, '-'})), "not UTF-8"},
      {"duplicate score key", Patched(played, Text("\x03" "103"s), Text("\x03" "101"s)), "duplicate key"},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_EQ(Decode(c.bytes, &reason), nullptr) << c.name;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
  }
}

TEST(SaveStream, EveryTruncationOfARealFileIsRefused) {
  for (const char* name : {"formatter-played.bin", "formatter-fresh.bin"}) {
    const std::vector<uint8_t> bytes = Fixture(name);
    for (size_t length = 0; length < bytes.size(); ++length) {
      std::string error;
      EXPECT_EQ(SaveStreamCodec::Decode(bytes.data(), length, error), nullptr) << name << " cut at " << length;
    }
  }
}

TEST(SaveStream, SingleByteDamageNeverCrashes) {
  const std::vector<uint8_t> bytes = Fixture("formatter-played.bin");
  for (size_t i = 0; i < bytes.size(); ++i) {
    for (uint8_t flip : {0x01, 0x80, 0xff}) {
      std::vector<uint8_t> damaged = bytes;
      damaged[i] ^= flip;
      std::string error;
      GameDynamicData::Ptr game = SaveStreamCodec::Decode(damaged.data(), damaged.size(), error);
      if (!game) continue;
      // Whatever was accepted can be written again, and what is written reads back.
      const std::vector<uint8_t> again = SaveStreamCodec::Encode(*game);
      EXPECT_TRUE(SaveStreamCodec::Decode(again.data(), again.size(), error) != nullptr) << i << ": " << error;
    }
  }
}

TEST(SaveStream, RefusesStreamsOverTheSizeCap) {
  std::vector<uint8_t> bytes = Fixture("formatter-fresh.bin");
  bytes.resize(16u * 1024u * 1024u + 1, 0);
  std::string reason;
  EXPECT_EQ(SaveStreamCodec::Decode(bytes.data(), bytes.size(), reason), nullptr);
  EXPECT_NE(reason.find("16 MiB"), std::string::npos) << reason;
}

// Found by the fuzzer: one object of the stream referred to from a player slot and from the
// game-service member. The second use is judged by its own class check and the stream refused;
// before, it was handed the player record as if it were the other type.
TEST(SaveStream, AnObjectReferredToFromMembersOfTwoClassesIsRefused) {
  const std::vector<uint8_t> bytes = Fixture("regressions/object-shared-by-two-classes.bin");
  std::string reason;
  EXPECT_EQ(Decode(bytes, &reason), nullptr);
  EXPECT_EQ(reason, "expected class QXiOSKit.GameCenterDynamicData, found PlayerDynamicData");
}

// The player number names a slot the game grows its player array to: a number above the
// shared bound makes the file unreadable (a fresh start) instead of a huge or overflowing
// array, and a tree the reader would refuse is never written.
TEST(SaveStream, PlayerNumberAndPlayerArrayStayWithinTheBound) {
  auto withPlayerNum = [](int32_t number) {
    GameDynamicData::PlayerArray players(std::vector<PlayerDynamicData::Ptr>(2));
    (*players)[0] = std::make_shared<PlayerDynamicData>();
    GameDynamicData game(std::move(players), 231, {}, false, nullptr, {});
    std::vector<uint8_t> bytes = SaveStreamCodec::Encode(game);
    return Patched(bytes, Bytes({0xe7, 0, 0, 0}),
                   Bytes({number & 0xff, (number >> 8) & 0xff, (number >> 16) & 0xff, (number >> 24) & 0xff}));
  };
  GameDynamicData::Ptr highest = Decode(withPlayerNum(GameDynamicData::kMaxPlayerNum));
  ASSERT_NE(highest, nullptr);
  highest->CurrentPlayerData();  // grows the array to its longest
  EXPECT_EQ(highest->PlayersSlots()->size(), GameDynamicData::kMaxPlayerSlots);
  EXPECT_NE(Decode(SaveStreamCodec::Encode(*highest)), nullptr);

  for (int32_t number : {GameDynamicData::kMaxPlayerNum + 1, 100000, 2000000000, 2147483647}) {
    std::string reason;
    EXPECT_EQ(Decode(withPlayerNum(number), &reason), nullptr) << number;
    EXPECT_EQ(reason, "_currentPlayerNum is above 255");
    GameDynamicData game(std::nullopt, number, {}, false, nullptr, {});
    EXPECT_THROW(SaveStreamCodec::Encode(game), SaveFileError) << number;
  }
  GameDynamicData data;
  EXPECT_THROW(data.PlayerData(GameDynamicData::kMaxPlayerNum + 1), std::out_of_range);
  EXPECT_THROW(data.PlayerData(2147483647), std::out_of_range);
}

// A tree whose arrays claim more slots than the reader allows for the bytes written is refused
// by the writer (the old file stays) rather than written and then found unreadable.
TEST(SaveStream, TheWriterRefusesATreeItsReaderWouldRefuse) {
  GameDynamicData::Ptr game = PlayedTree();
  game->CurrentPlayerData()->WorldData(3)->LevelData(3000);
  EXPECT_NE(Decode(SaveStreamCodec::Encode(*game)), nullptr) << "long arrays are fine within the budget";
  game->CurrentPlayerData()->WorldData(4)->LevelData(60000);
  EXPECT_THROW(SaveStreamCodec::Encode(*game), SaveFileError);
}
