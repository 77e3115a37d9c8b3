/*
 * Loads fixture bytes, builds a sample progress tree, and alters or compares data for the save
 * tests. Fixture goes through FixturePath and ReadBytes; a test then decodes the bytes as they are
 * or first changes them with Patched, whose patterns come from Bytes or Text. A fixture that can't
 * be opened or a patch target that isn't found is recorded as a failure, but the running test
 * carries on with what was returned.
 */
#include "save/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace SaveTest {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  // Binary mode keeps newline bytes as they are, and the stream buffer iterators below skip no
  // whitespace. A file that can't be opened gives an empty vector.
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FixturePath(const std::string& name) { return std::string(DICHROMA_TEST_FIXTURES) + "/save/" + name; }
std::vector<uint8_t> Fixture(const std::string& name) { return ReadBytes(FixturePath(name)); }

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dichroma-save-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer.
  path = ::mkdtemp(pattern.data());
}

TempFolder::~TempFolder() {
  // With an error_code a failed removal doesn't throw, which in a destructor would end the
  // program.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

GameDynamicData::Ptr PlayedTree() {
  auto game = std::make_shared<GameDynamicData>();
  game->SetLanguageCode(static_cast<QXLocalization::LanguageCode>(44));
  game->SetUserLanguageUsed(true);
  PlayerDynamicData::Ptr player = game->CurrentPlayerData();
  player->SetFirstGameStart(false);
  player->SetLastPlayedLevel(2, 24);
  player->SetLateColorSwitchHintWasShown();
  player->LocalSettings.MusicVolume = 0.4f;
  player->LocalSettings.SoundVolume = 0.1f;
  player->LocalSettings.FlipControls = true;
  player->LocalSettings.LevelSelelectionLeaderboardScope = LeaderboardScope::Friends;
  WorldDynamicData::Ptr world0 = player->WorldData(0);
  // One object goes into both arrays, so the writer has to keep the sharing; two equal copies
  // would not show that.
  auto shared = std::make_shared<const LevelDynamicData>(true, 1.0f, true, true, false, false, 31.5f);
  world0->SetLevelData(0, shared);
  world0->SetPresentedLevelData(0, shared);
  // -0.0f equals 0.0f under ==, so only its sign bit shows whether it survived. Level 2 is skipped
  // next, leaving a gap.
  world0->SetLevelData(1, std::make_shared<const LevelDynamicData>(false, -0.0f, false, false, false, true, 0.0f));
  world0->SetLevelData(3, std::make_shared<const LevelDynamicData>(true, 1.0f, false, false, false, false, 1e-7f));
  world0->MarkUnlockWasShown();
  player->WorldData(2)->SetLevelData(24, std::make_shared<const LevelDynamicData>(true, 1.0f, true, true, true, true, 123.456f));
  QXiOSKit::GameCenterDynamicData& scores = game->GameCenterDynamicData();
  scores.AddNonSubmittedScore("101", 31500);
  scores.AddNonSubmittedScore("102", 47123);
  scores.AddNonSubmittedScore("103", 60000);
  // Must come before the "-104" key is added: the freed second slot is what that key reuses, and a
  // test expects it at Pairs()[1].
  scores.AddSubmittedScoreAndRemoveFromNonSubmittedScores("102", 47123);
  scores.AddNonSubmittedScore("\xc3\xbc-104", -2147483647 - 1);
  scores.AddSubmittedScoreAndRemoveFromNonSubmittedScores("101", 32000);  // key met twice
  return game;
}

std::string JsonDifference(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b, const std::string& path) {
  // Numbers are handled before the type check because JSON holds 1 and 1.0 as different types.
  // Narrowing makes 0.4 and 0.4000000059604645 the same float.
  if (a.is_number() && b.is_number()) {
    const float x = static_cast<float>(a.get<double>());
    const float y = static_cast<float>(b.get<double>());
    if (x == y || (std::isnan(x) && std::isnan(y))) {
      if (x == 0 && std::signbit(x) != std::signbit(y)) return path + " (sign of zero)";
      return "";
    }
    return path;
  }
  if (a.type() != b.type()) return path;
  if (a.is_object()) {
    if (a.size() != b.size()) return path;
    auto ia = a.begin();
    auto ib = b.begin();
    // Equal sizes keep ib within b. The same keys in another order count as a difference.
    for (; ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key()) return path + "/" + ia.key() + " (key order)";
      std::string difference = JsonDifference(ia.value(), ib.value(), path + "/" + ia.key());
      if (!difference.empty()) return difference;
    }
    return "";
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return path + " (length)";
    for (size_t i = 0; i < a.size(); ++i) {
      std::string difference = JsonDifference(a[i], b[i], path + "/" + std::to_string(i));
      if (!difference.empty()) return difference;
    }
    return "";
  }
  return a == b ? "" : path;
}

std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, const std::vector<uint8_t>& from, const std::vector<uint8_t>& to) {
  auto found = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  EXPECT_NE(found, bytes.end()) << "patch target not found";
  if (found == bytes.end()) return bytes;
  // Kept as an offset because erase and insert invalidate the iterator.
  const auto offset = found - bytes.begin();
  bytes.erase(bytes.begin() + offset, bytes.begin() + offset + static_cast<std::ptrdiff_t>(from.size()));
  bytes.insert(bytes.begin() + offset, to.begin(), to.end());
  return bytes;
}

// Taking ints lets callers list 0xff or computed values without a narrowing error; the cast keeps
// the low 8 bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> bytes;
  for (int value : values) bytes.push_back(static_cast<uint8_t>(value));
  return bytes;
}

std::vector<uint8_t> Text(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

}  // namespace SaveTest
