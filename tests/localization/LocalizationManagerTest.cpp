// The language chosen at the first use, ChangeLanguage's steps, fallback, fonts and lookups, on
// small tables of the test's own.
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/localization/LanguageCode.h"
#include "game/localization/LocalizationManager.h"
#include "localization/LocalizationFixture.h"

namespace {

using QXLocalization::LanguageCode;
using QXLocalization::LocalizationManager;

// Drives the static language manager through its whole life: the pick made at the first use, later
// changes, fallback, fonts and lookups. The first call to the manager fixes the language, so each
// test sets LANGUAGE and the saved values before it. From then on the tables, settings and fonts
// written to the test's content folder take effect at the next change of language. Results are
// read back both from the manager and from the progress tree, which have to agree unless the
// device language is overridden. The last test needs no engine, as it checks only the numbers,
// names and tags of the codes.
class Localization : public LocalizationFixture {};

TEST_F(Localization, FirstUsePicksTheSavedOrTheDeviceLanguage) {
  struct Case {
    const char* name;
    LanguageCode saved;
    bool userLanguageUsed;
    const char* device;  // LANGUAGE
    bool germanTable;
    LanguageCode expected;
    bool userLanguageUsedAfter;
    const char* hello;
  };
  // A saved code counts only when the flag marks it as the player's choice: FR with true beats
  // de_DE, FR with false loses to it. Choosing DE on a German device clears the flag, because
  // choice and device agree. 999 is ignored despite its flag, so the device's "fr" decides and the
  // flag is cleared.
  const Case cases[] = {
      {"German device, nothing saved", LanguageCode::Undefined, false, "de_DE", true, LanguageCode::DE, false, "Hallo"},
      {"French chosen on a German device", LanguageCode::FR, true, "de_DE", true, LanguageCode::FR, true, "Bonjour"},
      {"a saved code that was not a choice", LanguageCode::FR, false, "de_DE", true, LanguageCode::DE, false, "Hallo"},
      {"German chosen again on a German device", LanguageCode::DE, true, "de_DE", true, LanguageCode::DE, false, "Hallo"},
      {"German device without a German table", LanguageCode::Undefined, false, "de_DE", false, LanguageCode::EN, false, "Hello"},
      {"a device language without a code", LanguageCode::Undefined, false, "xx_YY", true, LanguageCode::EN, false, "Hello"},
      {"a saved number that is no language (a damaged save)", static_cast<LanguageCode>(999), true, "fr", true,
       LanguageCode::FR, false, "Bonjour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restored at the end of each pass, so no case sees the device language of the one before.
    ScopedEnv device("LANGUAGE", c.device);
    if (!c.germanTable) Remove("strings/DE");
    // Without this the manager would keep the language of the previous case, and the saved values
    // set below would not be looked at.
    LocalizationManager::Reset();
    Tree().SetLanguageCode(c.saved);
    Tree().SetUserLanguageUsed(c.userLanguageUsed);
    // This lookup is the first use and so makes the pick; the checks below only read what it left
    // behind.
    EXPECT_EQ(LocalizationManager::LocalizedString("Hello"), c.hello);
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), c.expected);
    EXPECT_EQ(Tree().LanguageCode(), c.expected) << "the loaded language is kept in the progress tree";
    EXPECT_EQ(Tree().UserLanguageUsed(), c.userLanguageUsedAfter);
    // The content folder is shared by all cases, so the removed table is put back. "Hello" is
    // enough, being the one key they look up.
    if (!c.germanTable) Write("strings/DE/menu.json", R"({"Hello": "Hallo"})");
  }
}

TEST_F(Localization, ChangeLanguageStoresRaisesAndMarksAUserChoice) {
  ScopedEnv device("LANGUAGE", "de");
  int raised = 0;
  const engine::EventToken token = LocalizationManager::LanguageCodeChanged.Add([&raised] { ++raised; });
  ASSERT_EQ(LocalizationManager::CurrentLanguageCode(), LanguageCode::DE);
  // Whatever the first use raised is dropped, so the counts below belong to ChangeLanguage alone.
  raised = 0;

  LocalizationManager::ChangeLanguage(LanguageCode::FR, true);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), LanguageCode::FR);
  EXPECT_EQ(Tree().LanguageCode(), LanguageCode::FR);
  EXPECT_TRUE(Tree().UserLanguageUsed());
  EXPECT_EQ(LocalizationManager::LocalizedString("Bye"), "Au revoir");

  // The current language again: nothing at all happens.
  LocalizationManager::ChangeLanguage(LanguageCode::FR, true);
  EXPECT_EQ(raised, 1);

  // A change that is not the player's leaves the flag as it is.
  Tree().SetUserLanguageUsed(false);
  LocalizationManager::ChangeLanguage(LanguageCode::DE, false);
  EXPECT_EQ(raised, 2);
  // The flag was cleared just before the call, so a true here could only have been set by the
  // change itself.
  EXPECT_FALSE(Tree().UserLanguageUsed());
  // The handler refers to the local counter, so it must be gone before that counter is.
  LocalizationManager::LanguageCodeChanged.Remove(token);
}

TEST_F(Localization, MissingTablesAndForcedFallbackShowTheFallbackLanguage) {
  ScopedEnv device("LANGUAGE", "en");
  ASSERT_EQ(LocalizationManager::CurrentLanguageCode(), LanguageCode::EN);
  // No Japanese table: English, and the current code says so.
  LocalizationManager::ChangeLanguage(LanguageCode::JA, true);
  // The request for JA ends as EN in the manager and in the tree alike, so the tree never holds a
  // language that is not showing.
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), LanguageCode::EN);
  EXPECT_EQ(Tree().LanguageCode(), LanguageCode::EN);
  EXPECT_EQ(LocalizationManager::LocalizedString("Hello"), "Hello");

  // Forced fallback: French has a table but English shows.
  Write("LocalizedData/LocalizationSettings.json", R"({"_fallbackLanguageCode": "EN", "_forceUseFallbackLanguage": true})");
  // The settings are read again during a change: the file written just above already applies to
  // this call, without a Reset.
  LocalizationManager::ChangeLanguage(LanguageCode::FR, true);
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), LanguageCode::EN);
  EXPECT_EQ(LocalizationManager::LocalizedString("Hello"), "Hello");

  // Another fallback language, and no settings asset at all (English, not forced).
  Write("LocalizedData/LocalizationSettings.json", R"({"_fallbackLanguageCode": "FR"})");
  LocalizationManager::ChangeLanguage(LanguageCode::JA, true);
  // JA still has no table, so the new fallback FR shows instead of EN.
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), LanguageCode::FR);
  Remove("LocalizedData/LocalizationSettings.json");
  LocalizationManager::ChangeLanguage(LanguageCode::DE, true);
  // German has its own table and is used, which shows that missing settings do not force the
  // fallback.
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), LanguageCode::DE);
}

TEST_F(Localization, LookupsOfUnknownKeysAndMissingTexts) {
  ScopedEnv device("LANGUAGE", "de");
  // Opened before the first lookup, so that warnings given while German loads are caught as well
  // as those of the lookups.
  engine::LogCapture capture;
  // An unknown key comes back as its own text, and the repeat below shows that the warning is not
  // limited to the first time.
  EXPECT_EQ(LocalizationManager::LocalizedString("NoSuchKey"), "NoSuchKey");
  EXPECT_EQ(LocalizationManager::LocalizedString("NoSuchKey"), "NoSuchKey");
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning,
                          "Trying to get value for unknown key in localization manager: (NoSuchKey)"),
            2)
      << "once per lookup";
  // German lacks "Bye": the English text shows, and the table says how many are missing.
  EXPECT_EQ(LocalizationManager::LocalizedString("Bye"), "Goodbye");
  EXPECT_EQ(LocalizationManager::LocalizedString("Tagged"), "<b>{0}</b> Münzen");
  // English has Hello, Bye and Tagged; German lacks only Bye, hence 1 of 3.
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               "strings/DE: 1 of 3 texts are missing; they show in English (dichroma strings check lists them)"));
}

TEST_F(Localization, FontsFollowTheFontsAssetAndStayWithoutIt) {
  ScopedEnv device("LANGUAGE", "en");
  Write("strings/JA/menu.json", R"({"Hello": "こんにちは"})");
  Write("LocalizedData/LocalizationFonts.json", R"({"_fonts": [
      {"_languageCode": "JA", "_object": "NotoSansCJK-Regular"},
      {"_languageCode": "FR", "_object": "NoSuchFontAnywhere"}]})");
  EXPECT_EQ(LocalizationManager::CurrentLanguageFont(), "") << "no font for English";
  LocalizationManager::ChangeLanguage(LanguageCode::JA, true);
  // Needs this font to be installed where the test runs, as a font that is not installed gives an
  // empty name (see the last step).
  EXPECT_EQ(LocalizationManager::CurrentLanguageFont(), "NotoSansCJK-Regular");
  // Without the asset the previous font stays.
  Remove("LocalizedData/LocalizationFonts.json");
  LocalizationManager::ChangeLanguage(LanguageCode::DE, true);
  EXPECT_EQ(LocalizationManager::CurrentLanguageFont(), "NotoSansCJK-Regular");
  // A font that is not installed is no font.
  Write("LocalizedData/LocalizationFonts.json", R"({"_fonts": [{"_languageCode": "FR", "_object": "NoSuchFontAnywhere"}]})");
  LocalizationManager::ChangeLanguage(LanguageCode::FR, true);
  // The asset exists again and names a font for FR, so the kept CJK name is replaced by an empty
  // one instead of staying.
  EXPECT_EQ(LocalizationManager::CurrentLanguageFont(), "");
}

TEST_F(Localization, AnOverriddenDeviceLanguageLeavesTheSavedChoice) {
  ScopedEnv device("LANGUAGE", "de");
  Tree().SetLanguageCode(LanguageCode::FR);
  Tree().SetUserLanguageUsed(true);
  // Without the override the saved FR, marked as a choice, would win over the German device. The
  // override wins for this run but writes neither the code nor the flag. The fixture clears it
  // again before and after each test.
  LocalizationManager::SetDeviceLanguageOverride(LanguageCode::DE);
  EXPECT_EQ(LocalizationManager::LocalizedString("Hello"), "Hallo");
  EXPECT_EQ(Tree().LanguageCode(), LanguageCode::FR);
  EXPECT_TRUE(Tree().UserLanguageUsed());
}

TEST(LanguageCodes, NumbersNamesAndTags) {
  using QXLocalization::LanguageCodeName;
  EXPECT_EQ(QXLocalization::kLanguageCodeCount, 205);
  struct Case {
    LanguageCode code;
    int number;
    const char* name;
    const char* bcp47;
  };
  // The numbers are pinned because saves hold them: a code inserted in the middle that shifted the
  // later ones would change the language of existing saves.
  const Case cases[] = {{LanguageCode::Undefined, 0, "Undefined", ""}, {LanguageCode::AR, 5, "AR", "ar"},
                        {LanguageCode::DE, 37, "DE", "de"},          {LanguageCode::EN, 44, "EN", "en"},
                        {LanguageCode::JA, 109, "JA", "ja"},         {LanguageCode::PT_BR, 148, "PT_BR", "pt-BR"},
                        {LanguageCode::ZH, 199, "ZH", "zh-Hans"},    {LanguageCode::ZH_TW, 200, "ZH_TW", "zh-Hant"},
                        {LanguageCode::ZU, 204, "ZU", "zu"}};
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(c.code), c.number) << c.name;
    EXPECT_STREQ(LanguageCodeName(c.code), c.name);
    EXPECT_EQ(QXLocalization::LanguageCodeBcp47(c.code), c.bcp47);
    // Starts as number 0, which is Undefined, so for the first case only the returned true shows
    // that the name was recognised.
    LanguageCode parsed{};
    EXPECT_TRUE(QXLocalization::LanguageCodeFromName(c.name, parsed));
    EXPECT_EQ(parsed, c.code);
  }
  LanguageCode parsed{};
  // Names are matched without regard to case, and a hyphen stands for the underscore.
  EXPECT_TRUE(QXLocalization::LanguageCodeFromName("pt-br", parsed));
  EXPECT_EQ(parsed, LanguageCode::PT_BR);
  EXPECT_FALSE(QXLocalization::LanguageCodeFromName("XX", parsed));
  EXPECT_FALSE(QXLocalization::LanguageCodeFromName("", parsed));
  // The codes run from 0 to 204 (ZU), so 205 is the first number past the end; it gives an empty
  // string, not a null pointer.
  EXPECT_STREQ(LanguageCodeName(static_cast<LanguageCode>(205)), "") << "a damaged save's number";
}

}  // namespace
