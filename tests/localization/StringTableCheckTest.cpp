// `dichroma strings check`'s judgement of string tables: each kind of fault on a small table of the
// test's own, named with its file and key; a clean table passes.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/localization/LocalizedData.h"
#include "game/localization/StringTableCheck.h"
#include "localization/LocalizationFixture.h"

namespace {

using QXLocalization::StringTableCheck;

// Runs the string table check over the fixture's small content folder and compares its problem
// lines and counts with what each table should give. The fixture's German table lacks "Bye", so
// tests of the check first write a complete one and then add the fault they are about; otherwise
// that gap would be reported too. The last test leaves the check aside and reads the German tables
// directly, to show how long a reading scope keeps what it has read.
class StringsCheck : public LocalizationFixture {
 protected:
  // The default names the three languages the fixture writes, so no language is reported as absent
  // unless a test asks for more.
  std::vector<std::string> Problems(const std::vector<std::string>& required = {"EN", "DE", "FR"}) {
    return StringTableCheck::Run(required).problems;
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
};

TEST_F(StringsCheck, CompleteTablesPass) {
  Write("strings/DE/menu.json", R"({"Hello": "Hallo", "Bye": "Tschüss", "Tagged": "<b>{0}</b> Münzen"})");
  const QXLocalization::StringCheckReport report = StringTableCheck::Run({"EN", "DE", "FR"});
  EXPECT_TRUE(report.problems.empty()) << Joined(report.problems);
  EXPECT_EQ(report.languages, 3);
  // Areas and keys are counted once, not per language: one menu.json area with Hello, Bye and
  // Tagged, although three languages have it.
  EXPECT_EQ(report.areas, 1);
  EXPECT_EQ(report.keys, 3);
}

TEST_F(StringsCheck, EachFaultIsNamedWithItsFileAndKey) {
  struct Case {
    const char* name;
    const char* file;
    const char* content;
    // With nullptr the table has to pass without any problem.
    const char* expected;  // a problem line that contains this
  };
  // The tags in a message are sorted, not in text order, so the English <b>{0}</b> is listed as
  // </b> <b>. A text with </b>{0}<b> therefore has the same list as English, and only the separate
  // pairing check finds it. The broken JSON case expects just the file name, leaving the parser's
  // wording open.
  const Case cases[] = {
      {"missing text", "strings/DE/menu.json", R"({"Hello": "Hallo", "Tagged": "<b>{0}</b> Münzen"})",
       "strings/DE/menu.json: key 'Bye': missing text"},
      {"empty text", "strings/DE/menu.json", R"({"Hello": "", "Bye": "Tschüss", "Tagged": "<b>{0}</b> Münzen"})",
       "strings/DE/menu.json: key 'Hello': empty text"},
      {"key only in one language", "strings/DE/menu.json",
       R"({"Hello": "Hallo", "Bye": "Tschüss", "Tagged": "<b>{0}</b> Münzen", "Extra": "Noch"})",
       "strings/DE/menu.json: key 'Extra': not in the English table"},
      {"area only in one language", "strings/DE/other.json", R"({"Hello": "Hallo"})",
       "strings/DE/other.json: an area English does not have"},
      {"placeholder dropped", "strings/DE/menu.json", R"({"Hello": "Hallo", "Bye": "Tschüss", "Tagged": "<b>0</b> Münzen"})",
       "key 'Tagged': placeholders none differ from the English {0}"},
      {"tag changed", "strings/DE/menu.json", R"({"Hello": "Hallo", "Bye": "Tschüss", "Tagged": "<size=20>{0}</size> Münzen"})",
       "key 'Tagged': rich-text tags </size> <size=20> differ from the English </b> <b>"},
      {"tags out of order", "strings/DE/menu.json", R"({"Hello": "Hallo", "Bye": "Tschüss", "Tagged": "</b>{0}<b> Münzen"})",
       "key 'Tagged': rich-text tags do not pair up"},
      {"not a JSON object", "strings/DE/menu.json", R"(["Hallo"])", "strings/DE/menu.json: not a JSON object"},
      {"not JSON", "strings/DE/menu.json", R"({"Hello": )", "strings/DE/menu.json"},
      {"a text not a string", "strings/DE/menu.json", R"({"Hello": 3, "Bye": "Tschüss", "Tagged": "<b>{0}</b> Münzen"})",
       "strings/DE/menu.json: key 'Hello': the text is not a string"},
      {"not a language folder", "strings/German/menu.json", R"({"Hello": "Hallo"})", "strings/German: not a language code"},
      {"English key twice", "strings/EN/other.json", R"({"Hello": "Hi"})", "strings/EN/other.json: key 'Hello': already given by"},
      {"a character no font draws", "strings/DE/menu.json", "{\"Hello\": \"Hallo \xf4\x8f\xbf\xbd\", \"Bye\": \"Tschüss\", \"Tagged\": \"<b>{0}</b> Münzen\"}",
       "strings/DE/menu.json: key 'Hello': U+10FFFD cannot be drawn by DejaVuSans or its fallbacks"},
      {"escaped characters are texts like any", "strings/DE/menu.json", "{\"Hello\": \"Hallo\", \"Bye\": \"Tsch\\u00fcss\", \"Tagged\": \"<b>{0}</b> M\\u00fcnzen\"}",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: the complete table goes first, then the case either overwrites it or adds
    // a file beside it, so the case's fault is the only one present.
    Write("strings/DE/menu.json", R"({"Hello": "Hallo", "Bye": "Tschüss", "Tagged": "<b>{0}</b> Münzen"})");
    Write(c.file, c.content);
    const std::vector<std::string> problems = Problems();
    if (c.expected) {
      // One fault may give several lines, so a single matching line is enough.
      EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                              [&](const std::string& p) { return p.find(c.expected) != std::string::npos; }))
          << "expected a line with: " << c.expected << "\ngot:\n" << Joined(problems);
    } else {
      EXPECT_TRUE(problems.empty()) << Joined(problems);
    }
    // Files that cases add elsewhere would show up as faults in the next case. The German
    // menu.json needs no removal, as each pass writes it anew; removing a path that does not exist
    // does nothing.
    Remove("strings/DE/other.json");
    Remove("strings/EN/other.json");
    Remove("strings/German");
  }
}

TEST_F(StringsCheck, ALanguageOfTheGameWithoutTablesAndAMissingFont) {
  Write("strings/DE/menu.json", R"({"Hello": "Hallo", "Bye": "Tschüss", "Tagged": "<b>{0}</b> Münzen"})");
  Write("LocalizedData/LocalizationFonts.json", R"({"_fonts": [{"_languageCode": "FR", "_object": "NoSuchFontAnywhere"}]})");
  const std::string problems = Joined(Problems({"EN", "DE", "FR", "JA"}));
  // No strings/JA folder exists, so this fault can only come from the list of required languages.
  EXPECT_NE(problems.find("strings/JA: no tables for JA, a language of the game"), std::string::npos) << problems;
  EXPECT_NE(problems.find("strings/FR: the font 'NoSuchFontAnywhere' of FR is not installed"), std::string::npos) << problems;
}

// A reading scope (a language change, a check after the lists) reads each folder once: a file
// changed inside it is seen only once the outermost scope has ended, never lost to a stale copy.
TEST_F(StringsCheck, AReadingScopeReadsEachFolderOnceAndForgetsAtItsEnd) {
  using QXLocalization::LocalizedData;
  // A failed load returns its error as the only element, so a failing comparison prints the
  // reason.
  const auto germanTexts = [] {
    std::string error;
    // No file of this name is written by the test: the name selects the language, and the texts
    // come from strings/DE with gaps filled from English, such as "Goodbye" for Bye.
    const std::optional<QXLocalization::StringList> list = LocalizedData::LoadStringList("LocalizedData/LocalizedStrings_DE", error);
    return list ? list->Strings() : std::vector<std::string>{error};
  };
  const std::vector<std::string> before = {"Goodbye", "Hallo", "<b>{0}</b> Münzen"};  // keys in table order: Bye Hello Tagged
  ASSERT_EQ(germanTexts(), before);
  {
    const LocalizedData::ReadingScope outer;
    // This read has to come before the Write below, because it is what makes the outer scope hold
    // the old table.
    EXPECT_EQ(germanTexts(), before);
    Write("strings/DE/menu.json", R"({"Hello": "Servus", "Bye": "Tschüss", "Tagged": "<b>{0}</b> Münzen"})");
    {
      // Nested scopes share what the outermost has read; ending this one must not drop it, which
      // the next check outside the inner block shows.
      const LocalizedData::ReadingScope inner;
      EXPECT_EQ(germanTexts(), before);
    }
    EXPECT_EQ(germanTexts(), before);
    QXLocalization::LanguageTables storage;
    // Inside a scope the returned reference points into the scope's own tables, so it is used only
    // within this block; the storage argument stays unused.
    const QXLocalization::LanguageTables& german = LocalizedData::ReadLanguage("DE", storage);
    EXPECT_NE(&german, &storage);  // the scope's own tables, not a copy
    ASSERT_NE(german.Area("menu"), nullptr);
    EXPECT_EQ(*german.Area("menu")->Text("Hello"), "Hallo");
    // The raw table has no entry for Bye, so the pointer is null: filling in English belongs to
    // LoadStringList, not to this read.
    EXPECT_EQ(german.Area("menu")->Text("Bye"), nullptr);
  }
  EXPECT_EQ(germanTexts(), (std::vector<std::string>{"Tschüss", "Servus", "<b>{0}</b> Münzen"}));
  QXLocalization::LanguageTables storage;
  // With no scope open the tables are read into the caller's storage, and the reference returned
  // is to that object.
  EXPECT_EQ(&LocalizedData::ReadLanguage("DE", storage), &storage);
}

}  // namespace
