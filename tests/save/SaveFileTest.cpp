// Saving and loading the file: the atomic write, the torn and the failing save, fresh starts.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "game/core/SaveFileError.h"
#include "game/core/SaveJson.h"
#include "game/core/SerializationHelpers.h"
#include "save/SaveTestSupport.h"

using namespace SaveTest;
using namespace std::string_literals;

namespace {

// Checks saving to and loading from disk, mostly by comparing trees in their JSON form and files
// byte for byte. Tests usually write a known save first, then provoke trouble through ScopedHooks,
// planted files or links, and confirm that the previous data survives or the new data arrives
// whole. Loading reports trouble by returning null, while saving throws SaveFileError. The write
// hooks are shared by the whole process, so a test that installs them has to remove them before it
// saves normally again.
void WriteRaw(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Installs write hooks for one test and removes them on every way out.
struct ScopedHooks {
  // Registers the address of the member copy, not of the argument. Callers pass a temporary that
  // dies at the end of the statement, while the copy lives as long as the guard.
  explicit ScopedHooks(const SerializationHelpers::WriteHooks& hooks) : _hooks(hooks) {
    SerializationHelpers::SetWriteHooksForTesting(&_hooks);
  }
  // Resets to no hooks instead of restoring earlier ones, so two guards must not be nested.
  ~ScopedHooks() { SerializationHelpers::SetWriteHooksForTesting(nullptr); }
  SerializationHelpers::WriteHooks _hooks;
};

}  // namespace

TEST(SaveFile, SaveAndLoadBack) {
  TempFolder folder;
  const std::string path = folder.path + "/GameDynamicData";
  GameDynamicData::Ptr game = PlayedTree();
  SerializationHelpers::SerializeObjectToFile(path, *game);
  GameDynamicData::Ptr loaded = SerializationHelpers::DeserializeDataFromFile<GameDynamicData>(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(SaveJson::ToJson(*loaded), SaveJson::ToJson(*game));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "no temporary file is left behind";

  GameDynamicData fresh;  // overwriting replaces the whole file
  SerializationHelpers::SerializeObjectToFile(path, fresh);
  loaded = SerializationHelpers::DeserializeDataFromFile<GameDynamicData>(path);
  ASSERT_NE(loaded, nullptr);
  // The played tree had player slots, so their absence shows that nothing of the old content was
  // merged in.
  EXPECT_FALSE(loaded->PlayersSlots().has_value());
}

TEST(SaveFile, UnreadableFilesGiveNothingAndStayInPlace) {
  TempFolder folder;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The truncated case keeps the first half of a real save, so it begins like a good file and
  // breaks off midway.
  const Case cases[] = {
      {"empty", {}},
      {"text", Text("not a save")},
      {"truncated", [] { auto b = Fixture("formatter-played.bin"); b.resize(b.size() / 2); return b; }()},
  };
  for (const Case& c : cases) {
    const std::string path = folder.path + "/" + c.name;
    WriteRaw(path, c.bytes);
    EXPECT_EQ(SerializationHelpers::DeserializeDataFromFile<GameDynamicData>(path), nullptr) << c.name;
    EXPECT_EQ(ReadBytes(path), c.bytes) << c.name << ": a damaged file is left as it was";
  }
  EXPECT_EQ(SerializationHelpers::DeserializeDataFromFile<GameDynamicData>(folder.path + "/missing"), nullptr);
  EXPECT_EQ(SerializationHelpers::DeserializeDataFromFile<GameDynamicData>(folder.path), nullptr) << "a folder";
  const std::string pipe = folder.path + "/pipe";
  // Opening a pipe for reading normally blocks until a writer appears. None ever does here, so a
  // reader that waited would hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(SerializationHelpers::DeserializeDataFromFile<GameDynamicData>(pipe), nullptr) << "a pipe, without waiting";

  const std::string huge = folder.path + "/huge";
  WriteRaw(huge, Fixture("formatter-fresh.bin"));
  // Here truncate lengthens the file: zeros fill it up to 17 MiB, one above the limit named in the
  // message, while a valid save still stands at its start.
  ASSERT_EQ(::truncate(huge.c_str(), 17 * 1024 * 1024), 0);
  std::string reason;
  // Calls ReadFile directly because it hands back a reason, which proves that the size caused the
  // refusal and not the zeros after the save.
  EXPECT_EQ(SerializationHelpers::ReadFile(huge, reason), nullptr);
  EXPECT_NE(reason.find("16 MiB"), std::string::npos) << reason;
}

TEST(SaveFile, SaveInterruptedBeforeTheRenameKeepsThePreviousFile) {
  TempFolder folder;
  const std::string path = folder.path + "/GameDynamicData";
  GameDynamicData::Ptr previous = PlayedTree();
  SerializationHelpers::SerializeObjectToFile(path, *previous);
  const std::vector<uint8_t> previousBytes = ReadBytes(path);

  GameDynamicData next;
  // Marks the new tree so that the last check can tell it from the previous one.
  next.CurrentPlayerData()->SetLastPlayedLevel(3, 3);
  {
    // A callback returning false makes the save give up partway, as if the process had stopped
    // there. The enclosing braces matter: the guard must be gone before the retry below, or that
    // save would fail too.
    ScopedHooks hooks({"", [] { return false; }});
    EXPECT_THROW(SerializationHelpers::SerializeObjectToFile(path, next), SaveFileError);
  }
  EXPECT_EQ(ReadBytes(path), previousBytes);
  GameDynamicData::Ptr loaded = SerializationHelpers::DeserializeDataFromFile<GameDynamicData>(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(SaveJson::ToJson(*loaded), SaveJson::ToJson(*previous));

  // The stale temporary file of the torn save does not stand in the way of the next one.
  SerializationHelpers::SerializeObjectToFile(path, next);
  loaded = SerializationHelpers::DeserializeDataFromFile<GameDynamicData>(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->CurrentPlayerData()->LastPlayedWorldNum(), 3);
}

TEST(SaveFile, FailingSaveRaisesAndChangesNothing) {
  TempFolder folder;
  const std::string path = folder.path + "/GameDynamicData";
  GameDynamicData::Ptr game = PlayedTree();
  SerializationHelpers::SerializeObjectToFile(path, *game);
  const std::vector<uint8_t> before = ReadBytes(path);
  const auto treeBefore = SaveJson::ToJson(*game);
  // Changed after the save, so memory and file now differ. A failing save that still wrote the
  // tree would therefore show up in the byte comparison.
  game->CurrentPlayerData()->SetLastPlayedLevel(1, 1);
  const auto changedTree = SaveJson::ToJson(*game);

  struct Case {
    const char* name;
    std::string target;
    std::string temporary;
    const char* cause;
  };
  // Writing to /dev/full always fails with "No space left on device", which stands in for a full
  // disk without filling one. The second case fails because the target's parent folder does not
  // exist.
  const Case cases[] = {
      {"full device", path, "/dev/full", "No space left on device"},
      {"missing folder", folder.path + "/no/such/folder/GameDynamicData", "", "No such file or directory"},
  };
  for (const Case& c : cases) {
    ScopedHooks hooks({c.temporary, nullptr});
    try {
      SerializationHelpers::SerializeObjectToFile(c.target, *game);
      // Reached when no exception came. It records the failure without throwing, so the checks
      // below the catch still run.
      ADD_FAILURE() << c.name << ": no error raised";
    } catch (const SaveFileError& error) {
      const std::string message = error.what();
      // The message has to name both the file and the system's cause, since a user has little else
      // to go on.
      EXPECT_NE(message.find(c.target), std::string::npos) << message;
      EXPECT_NE(message.find(c.cause), std::string::npos) << message;
    }
    EXPECT_EQ(ReadBytes(path), before) << c.name << ": the old file is intact";
    EXPECT_EQ(SaveJson::ToJson(*game), changedTree) << c.name << ": the tree in memory is untouched";
  }
  EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device given as the temporary file is never removed";
  // Confirms that the edit is visible in the JSON form; otherwise the tree comparisons above would
  // say little.
  EXPECT_NE(changedTree, treeBefore);
}

TEST(SaveFile, InMemoryForms) {
  GameDynamicData::Ptr game = PlayedTree();
  const std::vector<uint8_t> bytes = SerializationHelpers::SerializeObject(*game);
  GameDynamicData::Ptr back = SerializationHelpers::DeserializeData<GameDynamicData>(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(SaveJson::ToJson(*back), SaveJson::ToJson(*game));
  EXPECT_EQ(SerializationHelpers::DeserializeData<GameDynamicData>({}), nullptr);
  // The `s` suffix keeps both bytes. Converted from a plain literal, the text would end at its
  // leading zero byte and just repeat the empty case.
  EXPECT_EQ(SerializationHelpers::DeserializeData<GameDynamicData>(Text("\x00\x01"s)), nullptr);
}

// Whatever sits under a temporary file's name (the fixed name of older versions, a link planted
// there, a stale folder, a read-only leftover) neither stops a save nor is written through.
TEST(SaveFile, PlantedTemporaryNamesNeitherStopNorRedirectASave) {
  TempFolder folder;
  const std::string path = folder.path + "/GameDynamicData";
  const std::string victim = folder.path + "/victim";
  WriteRaw(victim, Text("victim"));
  struct Case {
    const char* name;
    std::function<void(const std::string& planted)> plant;
  };
  const Case cases[] = {
      {"link to a victim", [&](const std::string& p) { std::filesystem::create_symlink(victim, p); }},
      {"stale folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"read-only leftover", [](const std::string& p) { WriteRaw(p, Text("old")); ::chmod(p.c_str(), 0444); }},
  };
  GameDynamicData::Ptr game = PlayedTree();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string planted = path + ".tmp";
    // Clears what the previous case left under this name, since creating a link or folder over an
    // existing entry fails. A link is removed itself, not followed, so the victim survives this
    // step.
    std::filesystem::remove_all(planted);
    c.plant(planted);
    SerializationHelpers::SerializeObjectToFile(path, *game);
    GameDynamicData::Ptr loaded = SerializationHelpers::DeserializeDataFromFile<GameDynamicData>(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(SaveJson::ToJson(*loaded), SaveJson::ToJson(*game));
    // Had the save opened the planted link for writing, its bytes would have landed in this file.
    EXPECT_EQ(ReadBytes(victim), Text("victim"));
  }
  // Looks for names containing `.tmp-`. The planted name ends in `.tmp` without the dash, so it
  // may stay without failing the check.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << "left behind: " << entry.path();
}

// A save kept elsewhere through a link stays there: the target is replaced, the link stays.
// A link to nothing is refused rather than creating a file wherever it points.
TEST(SaveFile, ALinkedSaveIsWrittenThroughToItsTarget) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path + "/elsewhere");
  const std::string target = folder.path + "/elsewhere/progress.bin";
  const std::string path = folder.path + "/GameDynamicData";
  // The target starts as a fresh save, so finding the played tree in it later proves that it was
  // really replaced.
  WriteRaw(target, Fixture("formatter-fresh.bin"));
  std::filesystem::create_symlink(target, path);
  GameDynamicData::Ptr game = PlayedTree();
  SerializationHelpers::SerializeObjectToFile(path, *game);
  // is_symlink looks at the entry itself. If the save had been renamed over the link, a regular
  // file would stand here and the target would still hold the old content.
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  GameDynamicData::Ptr loaded = SerializationHelpers::DeserializeDataFromFile<GameDynamicData>(target);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(SaveJson::ToJson(*loaded), SaveJson::ToJson(*game));

  const std::string dangling = folder.path + "/Dangling";
  // A link can be created without its target existing, which gives the refused case.
  std::filesystem::create_symlink(folder.path + "/elsewhere/missing.bin", dangling);
  try {
    SerializationHelpers::SerializeObjectToFile(dangling, *game);
    ADD_FAILURE() << "a link to nothing was saved through";
  } catch (const SaveFileError& error) {
    EXPECT_NE(std::string(error.what()).find("a link to a file that does not exist"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path + "/elsewhere/missing.bin"));
}
