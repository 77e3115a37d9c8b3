// Proves that save files pass both ways between this game and the .NET runtime's own
// BinaryFormatter (mono): the C# program in SaveInterop.cs declares the same record classes
// in an assembly named Assembly-CSharp.
//
//   save_interop_check WORK_FOLDER
//
// For a fresh, a played and a large tree: C# writes a file and its JSON dump; we read the
// file and our JSON must equal C#'s; we write the tree again and must produce C#'s bytes;
// we build the tree from the JSON alone, write it, C# reads it back and its dump must
// equal the original. Exit 0 on success, 1 on a mismatch, 77 when mono cannot run here.
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/core/NrbfDocument.h"
#include "game/core/SaveJson.h"
#include "game/core/SaveStreamCodec.h"
#include "game/core/SerializationHelpers.h"

using Json = nlohmann::ordered_json;

namespace {

constexpr int kSkipped = 77;
int gFailures = 0;

void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++gFailures;
}

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Numbers compare as 32-bit floats: the C# dump prints floats through double.
std::string JsonDifference(const Json& a, const Json& b, const std::string& path = "") {
  if (a.is_number() && b.is_number()) {
    const float x = static_cast<float>(a.get<double>());
    const float y = static_cast<float>(b.get<double>());
    return (x == y && std::signbit(x) == std::signbit(y)) ? "" : path;
  }
  if (a.type() != b.type() || a.size() != b.size()) return path.empty() ? "/" : path;
  if (a.is_object()) {
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key()) return path + "/" + ia.key();
      std::string difference = JsonDifference(ia.value(), ib.value(), path + "/" + ia.key());
      if (!difference.empty()) return difference;
    }
    return "";
  }
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i) {
      std::string difference = JsonDifference(a[i], b[i], path + "/" + std::to_string(i));
      if (!difference.empty()) return difference;
    }
    return "";
  }
  return a == b ? "" : (path.empty() ? "/" : path);
}

Json ReadJson(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Json::parse(in, nullptr, false);
}

void CheckTree(const std::string& work, const std::string& mono, const std::string& tree) {
  const std::string csBin = work + "/" + tree + ".cs.bin";
  const std::string csJson = work + "/" + tree + ".cs.json";
  if (Shell(mono + " write " + tree + " '" + csBin + "' '" + csJson + "'") != 0) {
    Check(false, tree + ": C# writes the tree");
    return;
  }
  const std::vector<uint8_t> csBytes = ReadBytes(csBin);
  const Json expected = ReadJson(csJson);
  Check(!expected.is_discarded(), tree + ": C# JSON dump parses");

  Nrbf::Document document;
  std::string reason;
  const bool parsed = Nrbf::Document::Parse(csBytes.data(), csBytes.size(), document, reason);
  Check(parsed && !document.libraries.empty() && document.libraries[0].name == SaveStreamCodec::kLibraryName,
        tree + ": C# names the library \"" + std::string(SaveStreamCodec::kLibraryName) + "\"");

  GameDynamicData::Ptr game = SaveStreamCodec::Decode(csBytes.data(), csBytes.size(), reason);
  Check(game != nullptr, tree + ": we read C#'s file" + (game ? "" : " (" + reason + ")"));
  if (!game) return;
  const std::string readDifference = JsonDifference(SaveJson::ToJson(*game), expected);
  Check(readDifference.empty(), tree + ": our dump equals C#'s dump" + (readDifference.empty() ? "" : " (differs at " + readDifference + ")"));
  Check(SaveStreamCodec::Encode(*game) == csBytes, tree + ": writing the tree again gives C#'s bytes");

  GameDynamicData::Ptr fromJson = SaveJson::FromJson(expected, reason);
  Check(fromJson != nullptr, tree + ": the tree builds from C#'s JSON");
  if (!fromJson) return;
  const std::string oursBin = work + "/" + tree + ".ours.bin";
  const std::string backJson = work + "/" + tree + ".back.json";
  SerializationHelpers::SerializeObjectToFile(oursBin, *fromJson);
  const bool csRead = Shell(mono + " read '" + oursBin + "' '" + backJson + "'") == 0;
  Check(csRead, tree + ": C# reads our file");
  if (!csRead) return;
  const std::string backDifference = JsonDifference(ReadJson(backJson), expected);
  Check(backDifference.empty(), tree + ": C#'s dump of our file equals the original" +
                                    (backDifference.empty() ? "" : " (differs at " + backDifference + ")"));
}

// Values the sample trees of the C# side do not reach: several players, odd floats, the
// unused language member set, null dictionaries, arrays that exist but were emptied.
GameDynamicData::Ptr EdgeTree() {
  auto scores = std::make_shared<QXiOSKit::GameCenterDynamicData>(std::nullopt, ScoreDictionary{});
  scores->AddSubmittedScoreAndRemoveFromNonSubmittedScores("\xe2\x82\xac \"quoted\" \\ key", -2147483647 - 1);
  GameDynamicData::PlayerArray players(3);
  (*players)[2] = std::make_shared<PlayerDynamicData>();
  (*players)[2]->LocalSettings.MusicVolume = -0.0f;
  (*players)[2]->LocalSettings.SoundVolume = 1e-38f;
  (*players)[2]->LocalSettings.LevelSelelectionLeaderboardScope = static_cast<LeaderboardScope>(7);
  WorldDynamicData::Ptr world = (*players)[2]->WorldData(1);
  world->SetLevelData(30, std::make_shared<const LevelDynamicData>(true, 0.999999f, false, true, false, true, 3.4e38f));
  world->SetPresentedLevelData(0, nullptr);
  auto game = std::make_shared<GameDynamicData>(std::move(players), 2, static_cast<QXLocalization::LanguageCode>(12),
                                                false, scores, static_cast<QXLocalization::LanguageCode>(204));
  return game;
}

void CheckEdgeTree(const std::string& work, const std::string& mono) {
  GameDynamicData::Ptr game = EdgeTree();
  const std::string oursBin = work + "/edge.ours.bin";
  const std::string backJson = work + "/edge.back.json";
  SerializationHelpers::SerializeObjectToFile(oursBin, *game);
  const bool csRead = Shell(mono + " read '" + oursBin + "' '" + backJson + "'") == 0;
  Check(csRead, "edge: C# reads our file");
  if (!csRead) return;
  const std::string difference = JsonDifference(ReadJson(backJson), SaveJson::ToJson(*game));
  Check(difference.empty(), "edge: C#'s dump equals ours" + (difference.empty() ? "" : " (differs at " + difference + ")"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_interop_check WORK_FOLDER\n");
    return 2;
  }
  const std::string work = argv[1];
  if (Shell("mono --version > /dev/null 2>&1") != 0 || Shell("mcs --version > /dev/null 2>&1") != 0) {
    std::printf("mono or mcs cannot run here: skipped\n");
    return kSkipped;
  }
  ::mkdir(work.c_str(), 0755);
  const std::string exe = work + "/Assembly-CSharp.exe";
  if (Shell("mcs -nowarn:169,414,649 -out:'" + exe + "' '" SAVE_INTEROP_SOURCE "' > '" + work + "/mcs.log' 2>&1") != 0) {
    std::printf("FAIL the C# program does not compile (see %s/mcs.log)\n", work.c_str());
    return 1;
  }
  const std::string mono = "mono '" + exe + "'";
  for (const char* tree : {"fresh", "played", "large"}) CheckTree(work, mono, tree);
  CheckEdgeTree(work, mono);
  std::printf("%s\n", gFailures == 0 ? "all interop checks passed" : "interop checks failed");
  return gFailures == 0 ? 0 : 1;
}
