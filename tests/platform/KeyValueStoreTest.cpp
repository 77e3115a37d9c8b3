/*
 * Checks that settings survive on disk and that bad files or failed writes do not lose data. Most
 * tests fill a store in a temporary folder, save it and open a second store on the same file, so
 * the values must come from disk and not from memory. Others start from prepared fixture files
 * that are damaged or hold values the store cannot keep. The file writer is also tested directly,
 * and the last test covers the shared store that saves itself when the engine shuts down.
 */
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "support/TempFolder.h"

using engine::KeyValueStore;

namespace {
// Binary mode keeps the bytes as they are, so files can be compared exactly. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path Fixture(const char* name) {
  return std::filesystem::path(DICHROMA_TEST_FIXTURES) / "platform" / name;
}

// Counts the direct entries, subfolders included, without looking inside them. The tests use it to
// notice leftover temporary files.
int FilesIn(const std::filesystem::path& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}
}  // namespace

TEST(KeyValueStore, ValuesSurviveSaveAndReopen) {
  TempFolder folder;
  std::filesystem::path file = folder / "settings.json";
  {
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("music"));
    store.SetInt("music", 1);
    store.SetInt("negative", -42);
    store.SetFloat("volume", 0.1f);
    // Quotes and a non-ASCII letter must come through the JSON escaping unchanged.
    store.SetString("name", "Zoë \"quoted\"");
    store.SetString("empty", "");
    store.SetInt("deleted", 5);
    // Deleted before the save, so the key must not reach the file.
    store.DeleteKey("deleted");
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
  }
  KeyValueStore reopened(file);
  EXPECT_EQ(reopened.GetInt("music"), 1);
  EXPECT_EQ(reopened.GetInt("negative"), -42);
  // Exact equality on purpose: 0.1 has no exact binary form, so the written text must carry enough
  // digits to give back the same float.
  EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
  EXPECT_EQ(reopened.GetString("name"), "Zoë \"quoted\"");
  // An empty string is a stored value, different from a missing key.
  EXPECT_TRUE(reopened.HasKey("empty"));
  EXPECT_FALSE(reopened.HasKey("deleted"));
  EXPECT_EQ(FilesIn(folder.Path()), 1) << "no temporary file may stay behind";
}

TEST(KeyValueStore, MissingKeysAndOtherTypesGiveTheDefault) {
  TempFolder folder;
  KeyValueStore store(folder / "settings.json");
  store.SetInt("count", 3);
  store.SetFloat("ratio", 2.5f);
  store.SetString("word", "x");
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetInt("absent", 7), 7);
  // The key holds the integer 3, yet a float read gives the default of -1: numbers are not
  // converted between types.
  EXPECT_EQ(store.GetFloat("count", -1.0f), -1.0f);
  EXPECT_EQ(store.GetInt("ratio", -1), -1);
  EXPECT_EQ(store.GetString("count", "fallback"), "fallback");
  EXPECT_EQ(store.GetInt("word", 9), 9);
  store.SetString("count", "now a string");  // a key changes type when set again
  EXPECT_EQ(store.GetString("count"), "now a string");
  EXPECT_EQ(store.GetInt("count", -2), -2);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("word"));
}

TEST(KeyValueStore, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  TempFolder folder;
  std::filesystem::path file = folder / "settings.json";
  std::filesystem::copy_file(Fixture("truncated-settings.json"), file);
  // Read before the store opens the file, because opening it is what moves the damaged content
  // aside.
  std::string original = ReadAll(file);

  KeyValueStore store(file);
  EXPECT_FALSE(store.HasKey("music"));
  std::filesystem::path corrupt = folder / "settings.json.corrupt";
  ASSERT_TRUE(std::filesystem::exists(corrupt));
  EXPECT_EQ(ReadAll(corrupt), original);

  store.SetInt("music", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(KeyValueStore(file).GetInt("music"), 1);
  EXPECT_EQ(ReadAll(corrupt), original) << "saving must not touch the kept copy";
}

TEST(KeyValueStore, EntriesOfUnknownKindsAreSkippedAndTheRestKept) {
  TempFolder folder;
  std::filesystem::path file = folder / "settings.json";
  std::filesystem::copy_file(Fixture("mixed-settings.json"), file);
  KeyValueStore store(file);
  EXPECT_EQ(store.GetInt("music"), 1);
  EXPECT_EQ(store.GetString("name"), "Ana");
  for (const char* skipped : {"big", "flag", "list"}) EXPECT_FALSE(store.HasKey(skipped)) << skipped;
  // The file as a whole is readable, so skipping single entries must not mark it as corrupt.
  EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.corrupt"));
}

// A number past a float's range would become infinite, be written back as null and vanish on
// the next start: it is skipped like any other value the store cannot hold, and what is kept
// saves to a file that reads back the same.
TEST(KeyValueStore, FloatsBeyondAFloatAreSkippedAndTheRestSurvivesASave) {
  TempFolder folder;
  std::filesystem::path file = folder / "settings.json";
  std::filesystem::copy_file(Fixture("float-range-settings.json"), file);
  std::string saved;
  {
    KeyValueStore store(file);
    for (const char* skipped : {"huge", "negativeHuge", "wideInteger"}) EXPECT_FALSE(store.HasKey(skipped)) << skipped;
    EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.5f);
    // 3.4e38 is just under the largest float, about 3.4028e38, so it must be kept. 1e-40 is below
    // the smallest normal float and survives only as a subnormal; rounding it to zero would fail
    // the next check.
    EXPECT_FLOAT_EQ(store.GetFloat("largest"), 3.4e38f);
    EXPECT_FLOAT_EQ(store.GetFloat("tiny"), 1e-40f);
    ASSERT_TRUE(store.Save());
    saved = ReadAll(file);
  }
  KeyValueStore again(file);
  EXPECT_FLOAT_EQ(again.GetFloat("largest"), 3.4e38f);
  ASSERT_TRUE(again.Save());
  // Loading the saved file and saving it again must give the same bytes, so values do not drift
  // from one run to the next.
  EXPECT_EQ(ReadAll(file), saved);
  EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.corrupt"));
}

TEST(KeyValueStore, FailedSaveKeepsTheOldFileAndTheValues) {
  TempFolder folder;
  // The folder "gone" is never created, so there is nowhere to write the file and the save has to
  // fail.
  std::filesystem::path missingFolder = folder / "gone" / "settings.json";
  KeyValueStore store(missingFolder);
  store.SetInt("music", 0);
  std::string error;
  EXPECT_FALSE(store.Save(&error));
  EXPECT_NE(error.find("settings.json"), std::string::npos) << error;
  // The changes still count as unsaved, so a later save can try again. The default of 5 in the
  // next check tells the stored 0 from a missing key.
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(store.GetInt("music", 5), 0);
}

TEST(AtomicFile, ReplacesWholeOrLeavesTheOldFile) {
  TempFolder folder;
  std::filesystem::path file = folder / "data";
  std::string error;
  ASSERT_TRUE(engine::WriteFileAtomically(file, "first", &error)) << error;
  // A longer text and then an empty one replace the first, so neither a cut-off end nor a
  // remainder of older content can go unnoticed.
  ASSERT_TRUE(engine::WriteFileAtomically(file, "second, longer", &error)) << error;
  EXPECT_EQ(ReadAll(file), "second, longer");
  ASSERT_TRUE(engine::WriteFileAtomically(file, "", &error)) << error;
  EXPECT_EQ(ReadAll(file), "");

  // A target that cannot be replaced (a folder holding a file): the write fails, names the
  // target, and leaves no temporary file beside it.
  std::filesystem::create_directories(folder / "blocked");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // write below is tried.
  std::ofstream(folder / "blocked" / "inside") << "keep";
  EXPECT_FALSE(engine::WriteFileAtomically(folder / "blocked", "new", &error));
  EXPECT_NE(error.find("blocked"), std::string::npos) << error;
  EXPECT_EQ(ReadAll(folder / "blocked" / "inside"), "keep");
  // The two entries are "data" and "blocked"; a leftover temporary file would make three.
  EXPECT_EQ(FilesIn(folder.Path()), 2);
}

TEST(KeyValueStore, MainStoreLivesInTheDataFolderAndIsSavedWhenTheRunEnds) {
  TempFolder folder;
  // Set before the engine starts, so that the main store opens in the temporary folder.
  ASSERT_TRUE(engine::Platform::SetPersistentDataPath(folder.Path().string()));
  {
    engine::HeadlessEngine engine;
    KeyValueStore& store = KeyValueStore::Main();
    EXPECT_EQ(store.FilePath(), folder / "settings.json");
    store.SetInt("music", 0);
    engine.Step();
  }  // the run ends: no explicit Save
  // The path is shared by the whole process, so it is put back before the temporary folder goes
  // away. The check below names the file itself and does not depend on it.
  engine::Platform::ResetPersistentDataPath();
  EXPECT_EQ(KeyValueStore(folder / "settings.json").GetInt("music", -1), 0);
}
