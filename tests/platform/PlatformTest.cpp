/*
 * Checks where the program keeps its data and which language it takes from the system. The folder
 * path is process-wide state worked out from environment variables, so tests change those through
 * a scoped helper and then reset the path to have it worked out again. Folder tests look at the
 * resulting path, the permissions on disk and the error text, and expect a refused folder to leave
 * the previous one in use. Language tests run tables of locale tags and variable combinations.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/TempFolder.h"

using engine::DeviceLanguage;
using engine::Platform;

namespace {
// Sets an environment variable for one scope, restoring what was there.
class ScopedEnv {
 public:
  // A null value removes the variable, while an empty string sets it to empty; the tests rely on
  // the difference. The old value is copied because the pointer from getenv may stop being valid
  // once the environment changes. Only the name's pointer is kept, so it must outlive this object,
  // as a string literal does.
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = getenv(name)) _old = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed again and not left behind as empty.
    if (_old) {
      setenv(_name, _old->c_str(), 1);
    } else {
      unsetenv(_name);
    }
  }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

class PersistentDataPathTest : public testing::Test {
 protected:
  // Runs after the test body has ended, when its temporary folders are gone and its variables
  // restored, so the next test does not inherit a path into a deleted folder.
  void TearDown() override { Platform::ResetPersistentDataPath(); }
};
}  // namespace

TEST_F(PersistentDataPathTest, DefaultIsTheUsersPrefFolderWithoutTrailingSlash) {
  TempFolder home;
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv homeVar("HOME", home.Path().c_str());
  // Comes after the variables are set, so that the default is worked out from them and not from an
  // earlier result.
  Platform::ResetPersistentDataPath();
  const std::string& path = Platform::PersistentDataPath();
  EXPECT_EQ(path, (home / ".local/share/dichroma/dichroma").string());
  // Asking for the path also creates the folder, although the temporary home started without any
  // of its parents.
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// The folder is laid out as SDL lays out its pref path on Linux (found here without SDL).
TEST_F(PersistentDataPathTest, DefaultFollowsXdgDataHomeThenHome) {
  TempFolder base;
  const std::string root = base.Path().string();
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // Slashes at the end of a variable must not be doubled in the result, and an empty XDG_DATA_HOME
  // counts as not set. The third row therefore lands under HOME just as the fourth does.
  const Case cases[] = {
      {"xdg", "home", root + "/xdg/dichroma/dichroma"},
      {"xdg/", "home", root + "/xdg/dichroma/dichroma"},
      {"", "home/", root + "/home/.local/share/dichroma/dichroma"},
      {nullptr, "home", root + "/home/.local/share/dichroma/dichroma"},
  };
  for (const Case& c : cases) {
    // Turns the relative table entry into an absolute path, but keeps an empty entry empty: "xdg/"
    // becomes root + "/xdg/", while "" stays "". The null entry is passed on as null below, which
    // removes the variable.
    const std::string xdg = c.xdg && *c.xdg ? root + "/" + c.xdg : "";
    ScopedEnv xdgVar("XDG_DATA_HOME", c.xdg ? xdg.c_str() : nullptr);
    const std::string home = root + "/" + c.home;
    ScopedEnv homeVar("HOME", home.c_str());
    Platform::ResetPersistentDataPath();
    EXPECT_EQ(Platform::PersistentDataPath(), c.expected) << (c.xdg ? c.xdg : "(no XDG_DATA_HOME)");
    struct stat info;
    ASSERT_EQ(::stat(c.expected.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions; 0700 gives access to the owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
}

// Saves into a disposable folder (simulate's temporary one) skip the flush to disk; nothing else does.
TEST_F(PersistentDataPathTest, OnlyFilesInADisposableFolderSkipTheFlush) {
  TempFolder folder, other;
  const std::string dir = (folder / "data").string();
  ASSERT_TRUE(Platform::SetPersistentDataPath(dir));
  // The same path is checked before the folder is marked disposable, which shows that the mark
  // makes the difference.
  EXPECT_TRUE(Platform::NeedsDurableWrite(dir + "/GameDynamicData"));
  Platform::SetPersistentDataDisposable(true);
  struct Case {
    std::string path;
    bool durable;
  };
  // Only paths below the folder skip the flush. The folder itself, with or without a slash, still
  // needs it, and so does a path that starts inside and leaves through "..". Comparing text
  // prefixes alone would wrongly exempt that one and the "more" folder.
  const Case cases[] = {
      {dir + "/GameDynamicData", false},
      {dir + "/settings.json", false},
      {dir + "/sub/file", false},
      {dir, true},
      {dir + "/", true},
      {dir + "more/GameDynamicData", true},  // a folder whose name only starts the same
      {dir + "/../GameDynamicData", true},
      {(other / "GameDynamicData").string(), true},
  };
  for (const Case& c : cases) EXPECT_EQ(Platform::NeedsDurableWrite(c.path), c.durable) << c.path;
  // Choosing another folder makes it durable again.
  ASSERT_TRUE(Platform::SetPersistentDataPath(other.Path().string()));
  EXPECT_TRUE(Platform::NeedsDurableWrite((other / "GameDynamicData").string()));
}

TEST_F(PersistentDataPathTest, DataDirIsCreatedAndUsed) {
  TempFolder folder;
  std::filesystem::path nested = folder / "a" / "b";
  std::string error;
  // Neither "a" nor "b" exists yet, so both levels must be created. The slash added here must be
  // gone from the stored path.
  ASSERT_TRUE(Platform::SetPersistentDataPath(nested.string() + "/", &error)) << error;
  EXPECT_EQ(Platform::PersistentDataPath(), nested.string());
  EXPECT_TRUE(std::filesystem::is_directory(nested));
}

TEST_F(PersistentDataPathTest, UnusableDataDirIsAClearErrorAndKeepsThePreviousFolder) {
  TempFolder folder;
  // A good folder comes first, so that each failure below has something to preserve.
  ASSERT_TRUE(Platform::SetPersistentDataPath(folder.Path().string()));
  std::ofstream(folder / "file") << "x";
  struct Case {
    std::filesystem::path dir;
    const char* expected;
  };
  // A plain file in place of the folder, a path below a file, where no folder can be created, and
  // an empty path.
  const Case cases[] = {{folder / "file", "is not a folder"},
                        {folder / "file" / "below", "cannot create data folder"},
                        {"", "must not be empty"}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Platform::SetPersistentDataPath(c.dir.string(), &error)) << c.dir;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // An empty path has no name that the error could repeat, and searching for an empty string
    // would succeed in any text.
    if (!c.dir.empty()) {
      EXPECT_NE(error.find(c.dir.string()), std::string::npos) << error;
    }
    EXPECT_EQ(Platform::PersistentDataPath(), folder.Path().string());
  }
}

// Folders other users could plant links or files in are refused; a folder made here is private.
TEST_F(PersistentDataPathTest, FoldersOthersCanWriteOrOwnAreRefused) {
  TempFolder folder;
  ASSERT_TRUE(Platform::SetPersistentDataPath(folder.Path().string()));
  const std::filesystem::path made = folder / "new";
  ASSERT_TRUE(Platform::SetPersistentDataPath(made.string()));
  struct stat info;
  ASSERT_EQ(::stat(made.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u) << "a new data folder is private";

  const std::filesystem::path shared = folder / "shared";
  // The mode is then set with chmod, because the process umask would strip bits at creation. 01777
  // lets everyone write and adds the sticky bit, as on a shared temporary folder; it must be
  // refused all the same.
  std::filesystem::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  const std::filesystem::path foreign = folder / "foreign";
  std::filesystem::create_directory(foreign);
  // Giving a folder away doubles as the test for the needed rights: if it fails, the foreign case
  // is left out.
  const bool canGiveAway = ::chown(foreign.c_str(), 4242, 4242) == 0;  // only root can
  struct Case {
    std::filesystem::path dir;
    const char* expected;
  };
  std::vector<Case> cases = {{shared, "is writable by other users; refusing to keep files in it"}};
  if (canGiveAway) cases.push_back({foreign, "belongs to another user (uid 4242); refusing to keep files in it"});
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Platform::SetPersistentDataPath(c.dir.string(), &error)) << c.dir;
    EXPECT_EQ(error, "data folder '" + c.dir.string() + "' " + c.expected);
    // The last accepted folder is "new", so that one must still be in use after each refusal.
    EXPECT_EQ(Platform::PersistentDataPath(), made.string());
  }
  // The writable-folder case has already been checked by now; the skip makes the missing ownership
  // case visible in the results.
  if (!canGiveAway) GTEST_SKIP() << "a folder of another user needs root to make; that case was not run";
}

// Without HOME and XDG_DATA_HOME the folder is <temp>/dichroma-<uid>, private; when that name is
// taken by a link or by another user, a fresh private folder serves the run instead.
TEST_F(PersistentDataPathTest, WithoutAHomeTheFallbackIsAPrivateFolderOfThisUser) {
  TempFolder temp;
  ScopedEnv tmpdir("TMPDIR", temp.Path().c_str());
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  // Built from the effective user id, so users sharing one temporary folder get different names.
  const std::filesystem::path expected = temp / ("dichroma-" + std::to_string(::geteuid()));
  Platform::ResetPersistentDataPath();
  EXPECT_EQ(Platform::PersistentDataPath(), expected.string());
  struct stat info;
  // lstat looks at the entry itself, where stat would follow a link and report the folder behind
  // it.
  ASSERT_EQ(::lstat(expected.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // Works because the folder is still empty, and frees the name for the link that takes its place.
  std::filesystem::remove(expected);
  const std::filesystem::path elsewhere = temp / "planted";
  std::filesystem::create_directory(elsewhere);
  std::filesystem::create_symlink(elsewhere, expected);
  Platform::ResetPersistentDataPath();
  const std::string path = Platform::PersistentDataPath();
  EXPECT_NE(path, expected.string());
  // Searching backwards from position 0 can match only at the start, so this asks whether the path
  // begins with the usual name and a dash, followed by whatever makes it unique.
  EXPECT_EQ(path.rfind(expected.string() + "-", 0), 0u) << path;
  ASSERT_EQ(::lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << "nothing is made through the planted link";
}

TEST(SystemLanguage, TagsMapToLanguages) {
  struct Case {
    const char* tag;
    DeviceLanguage language;
  };
  // Encodings after a dot and modifiers after an at sign are ignored, and a dash separates the
  // region as well as an underscore does. The region decides between the forms of Chinese, and
  // plain "zh" stays general. "eng" must not be cut down to "en", so it is unknown.
  const Case cases[] = {
      {"fr_FR.UTF-8", DeviceLanguage::French},  {"de_DE@euro", DeviceLanguage::German},
      {"en", DeviceLanguage::English},          {"C", DeviceLanguage::English},
      {"POSIX", DeviceLanguage::English},       {"pt-BR", DeviceLanguage::Portuguese},
      {"zh_TW.UTF-8", DeviceLanguage::ChineseTraditional}, {"zh_CN", DeviceLanguage::ChineseSimplified},
      {"zh", DeviceLanguage::Chinese},          {"nb_NO", DeviceLanguage::Norwegian},
      {"sr_RS", DeviceLanguage::SerboCroatian}, {"eng", DeviceLanguage::Unknown},
      {"xx_YY", DeviceLanguage::Unknown},       {"", DeviceLanguage::Unknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Platform::LanguageFromTag(c.tag), c.language)
        << c.tag << " gave " << Platform::LanguageName(Platform::LanguageFromTag(c.tag));
  }
}

TEST(SystemLanguage, EnvironmentPrecedence) {
  struct Case {
    const char *language, *lcAll, *lcMessages, *lang;
    DeviceLanguage expected;
  };
  // LANGUAGE wins over LC_ALL, then come LC_MESSAGES and LANG; an empty LANGUAGE is passed over.
  // When its list starts with an empty entry, the other variables go first: ":de_DE" with a French
  // LANG gives French. With the others unset, ":de_DE.UTF-8:it" falls back to its first real entry
  // and gives German.
  const Case cases[] = {
      {"it:en", "de_DE.UTF-8", nullptr, "fr_FR.UTF-8", DeviceLanguage::Italian},
      {"", "de_DE.UTF-8", "es_ES", "fr_FR.UTF-8", DeviceLanguage::German},
      {nullptr, nullptr, "es_ES", "fr_FR.UTF-8", DeviceLanguage::Spanish},
      {nullptr, nullptr, nullptr, "fr_FR.UTF-8", DeviceLanguage::French},
      {":de_DE", nullptr, nullptr, "fr_FR.UTF-8", DeviceLanguage::French},
      {":de_DE.UTF-8:it", nullptr, nullptr, nullptr, DeviceLanguage::German},
      {nullptr, nullptr, nullptr, nullptr, DeviceLanguage::Unknown},
  };
  for (const Case& c : cases) {
    // All four variables are set or removed for each case, so the language of the machine running
    // the test cannot leak in.
    ScopedEnv a("LANGUAGE", c.language), b("LC_ALL", c.lcAll), d("LC_MESSAGES", c.lcMessages), e("LANG", c.lang);
    EXPECT_EQ(Platform::SystemLanguage(), c.expected) << Platform::SystemLanguageTag();
  }
}
