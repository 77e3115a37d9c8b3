/*
 * Checks the string tables and gathers each fault as a line of a report. Run reads English first
 * and stops without it, since the other tables are measured against it; it then looks for the
 * required languages and hands each valid language folder, with its font, to Checker. Checker
 * compares keys, placeholders and tags with English, and asks the font chain for each visible
 * character. The tables may sit in storage that the next language overwrites, so problems are put
 * into words at once and keep no references.
 */
#include "game/localization/StringTableCheck.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/ui/Font.h"
#include "game/localization/LanguageCode.h"
#include "game/localization/LocalizationFonts.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedData.h"

namespace QXLocalization {
namespace {

constexpr const char* kDefaultFont = "DejaVuSans";  // UIText's own default

// One rich-text tag the interface draws: "<b>", "</size>", "<color=#COLOR1>".
struct Tag {
  std::string text;
  std::string name;
  bool closing = false;
};

// Compares directly instead of calling std::isdigit, which is undefined for the negative values
// that UTF-8 bytes have where char is signed.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The tags of a text, in order.
std::vector<Tag> Tags(const std::string& text) {
  std::vector<Tag> tags;
  // The search goes on one character after each '<', so a stray one costs only itself: in "a < b
  // <b>" the first meets another '<' before a '>' and is skipped, then "<b>" is found.
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    const size_t end = text.find_first_of("<>", at + 1);
    if (end == std::string::npos || text[end] != '>') continue;
    Tag tag;
    size_t p = at + 1;
    if (p < end && text[p] == '/') {
      tag.closing = true;
      ++p;
    }
    const size_t nameEnd = std::min(text.find('=', p), end);
    // Without an '=' find gives npos, and min brings that, or an '=' beyond this tag, back to
    // `end`. In "<color=#COLOR1>" the name is "color"; in "</b>" it is "b".
    tag.name = text.substr(p, nameEnd - p);
    // Other names count as plain text, so "<i>" is neither compared with English nor expected to
    // be closed.
    if (tag.name != "b" && tag.name != "size" && tag.name != "color") continue;
    // A closing tag with a value, such as "</color=x>", is not taken as one, so its opening tag
    // stays unpaired.
    if (tag.closing && nameEnd != end) continue;
    tag.text = text.substr(at, end - at + 1);
    tags.push_back(std::move(tag));
  }
  return tags;
}

// A multiset forgets the order but keeps the counts: a translation may move its tags, yet must use
// each as often as the English text does.
std::multiset<std::string> TagTexts(const std::string& text) {
  std::multiset<std::string> found;
  for (const Tag& tag : Tags(text)) found.insert(tag.text);
  return found;
}

// Placeholders filled by code or by the colour text component: "{0}", "{2:00}", "%d", "%1$s",
// "#COLOR1".
std::multiset<std::string> Placeholders(const std::string& text) {
  std::multiset<std::string> found;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') {
      size_t p = i + 1;
      while (p < text.size() && IsDigit(text[p])) ++p;
      // Braces without a number, as in "{name}", are plain text.
      if (p == i + 1) continue;
      // The format part runs to the next brace. If that is another '{', nothing is recorded, and
      // the outer loop reaches that brace later and tries it afresh.
      if (p < text.size() && text[p] == ':')
        while (p < text.size() && text[p] != '}' && text[p] != '{') ++p;
      if (p < text.size() && text[p] == '}') {
        found.insert(text.substr(i, p - i + 1));
        // Stops on the closing brace; the loop's own step then moves past it.
        i = p;
      }
    } else if (c == '%') {
      size_t p = i + 1;
      // The digits may be an argument position or a width, and only a '$' after them tells which.
      // In "%1$s" p moves past "1$"; in "%02d" p stays, and the digits are read below as the flag
      // 0 and the width 2.
      size_t digits = p;
      while (digits < text.size() && IsDigit(text[digits])) ++digits;
      if (digits > p && digits < text.size() && text[digits] == '$') p = digits + 1;
      while (p < text.size() && std::string_view("-+ 0#").find(text[p]) != std::string_view::npos) ++p;
      while (p < text.size() && IsDigit(text[p])) ++p;
      if (p < text.size() && text[p] == '.') {
        ++p;
        while (p < text.size() && IsDigit(text[p])) ++p;
      }
      // A '%' that ends the text or leads to none of these letters, as in "50%", is not recorded.
      if (p < text.size() && std::string_view("sdifuxXc").find(text[p]) != std::string_view::npos) {
        found.insert(text.substr(i, p - i + 1));
        i = p;
      }
    } else if (c == '#' && text.compare(i, 6, "#COLOR") == 0 && i + 6 < text.size() && IsDigit(text[i + 6])) {
      // Takes seven characters, so only one digit: "#COLOR12" counts as "#COLOR1", which is also
      // the part the colour text component would replace.
      found.insert(text.substr(i, 7));
      i += 6;
    }
  }
  return found;
}

std::string Joined(const std::multiset<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
  return text.empty() ? "none" : text;
}

// Opening and closing tags pair up, innermost first.
bool TagsPairUp(const std::string& text) {
  std::vector<std::string> open;
  for (const Tag& tag : Tags(text)) {
    if (!tag.closing) {
      open.push_back(tag.name);
    } else {
      // A closing tag must match the latest one still open. In "<b><size=20></b></size>" the top
      // is "size" when "</b>" arrives, so the text fails.
      if (open.empty() || open.back() != tag.name) return false;
      open.pop_back();
    }
  }
  return open.empty();
}

// UTF-8 to code points; false on a broken sequence.
bool Decode(const std::string& text, std::vector<uint32_t>& out) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The leading bits tell how many bytes follow: 0xC3 >> 5 is 6, so one; 0xE3 >> 4 is 0xE, so
    // two. A continuation byte in first place, such as 0x80, fits none and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // The last byte needed is at i + extra, so a sequence cut off by the end of the text fails
    // here, before the loop below would read past it.
    if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= text.size())) return false;
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: for C3 A9 the start value 0x03 becomes (0x03 << 6) |
      // 0x29, which is 0xE9.
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// Characters that take no glyph: controls, joiners, bidi marks, variation selectors.
bool IsInvisible(uint32_t cp) {
  return cp < 0x20 || cp == 0x7F || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
         (cp >= 0x2060 && cp <= 0x2064) || (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF;
}

std::string CodepointText(uint32_t cp) {
  // Decode yields at most 21 bits, so the longest result is "U+1FFFFF", nine bytes with its
  // terminator.
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", cp);
  return text;
}

std::string Where(const AreaTable& area, const std::string& key) { return area.file + ": key '" + key + "': "; }

// The font each language's texts are drawn with. The list is read again on every check (it may
// change between two) but built again only when its bytes differ from the last ones.
std::map<std::string, std::string> LanguageFonts() {
  static std::string lastBytes;
  static std::map<std::string, std::string> lastFonts;
  static bool read = false;
  std::string error;
  const std::string name = std::string(LocalizationManager::kLocalizedDataPath) + "/" +
                           LocalizationManager::kLocalizationFontsFileName;
  const std::optional<std::string> path = engine::Resources::FilePath(name, ".json", error);
  const std::string display = engine::Resources::DisplayPath(name, ".json");
  std::string bytes;
  // An unreadable list gives no fonts, so the languages are checked with kDefaultFont; the
  // remembered bytes and fonts stay untouched.
  if (!path || !engine::Resources::ReadFileText(*path, display, bytes, error)) return {};
  // `read` is needed beside the comparison, because an empty file would equal the initial
  // `lastBytes` before anything had been built.
  if (read && bytes == lastBytes) return lastFonts;
  std::map<std::string, std::string> fonts;
  std::optional<engine::Json> json = engine::Resources::ParseJsonText(bytes, display, error);
  LocalizationFonts asset;
  if (json && json->is_object()) json->erase("comment");
  // The first entry with a font name wins for a language and later ones are ignored. A list that
  // does not parse leaves the map empty, and that result too is kept until the bytes change.
  if (json && engine::FromJson(asset, *json, &error))
    for (const LanguageCodeObjectPair& pair : asset._fonts)
      if (!fonts.count(LanguageCodeName(pair.LanguageCode())) && !pair.LocalizedObject().empty())
        fonts[LanguageCodeName(pair.LanguageCode())] = pair.LocalizedObject();
  lastBytes = std::move(bytes);
  lastFonts = fonts;
  read = true;
  return fonts;
}

// Writes into the report it was given, which must outlive it. CheckEnglish sets the counts of
// areas and keys; CheckLanguage runs once per accepted folder, English included.
class Checker {
 public:
  explicit Checker(StringCheckReport& report) : _report(report) {}

  void Problem(std::string line) { _report.problems.push_back(std::move(line)); }

  void CheckEnglish(const LanguageTables& english) {
    // Remembers which file gave each key first. A repeat leaves that entry alone, so the message
    // names the earlier file and the map's size is the number of distinct keys.
    std::map<std::string, std::string> firstArea;
    for (const AreaTable& area : english.areas) {
      for (const std::string& problem : area.problems) Problem(problem);
      for (const auto& [key, text] : area.texts) {
        if (auto [it, added] = firstArea.emplace(key, area.file); !added)
          Problem(Where(area, key) + "already given by " + it->second);
        if (text.empty()) Problem(Where(area, key) + "empty text");
        if (!TagsPairUp(text)) Problem(Where(area, key) + "rich-text tags do not pair up");
      }
    }
    _report.areas = static_cast<int>(english.areas.size());
    _report.keys = static_cast<int>(firstArea.size());
  }

  // Works in both directions: first through the language's files for areas and keys that English
  // lacks, then through the English keys for texts the language lacks. English itself skips the
  // comparisons and gets only the character check. A null `chain` means its font is not installed.
  void CheckLanguage(const LanguageTables& english, const LanguageTables& language, engine::FontChain* chain,
                     const std::string& fontName) {
    const bool isEnglish = language.language == LocalizedData::kSourceLanguage;
    if (!isEnglish) {
      for (const AreaTable& area : language.areas) {
        for (const std::string& problem : area.problems) Problem(problem);
        const AreaTable* source = english.Area(area.area);
        if (!source) {
          Problem(area.file + ": an area English does not have (no " +
                  engine::Resources::DisplayPath(std::string(LocalizedData::kStringsFolder) + "/EN/" + area.area, ".json") + ")");
          // With no English area to look keys up in, one line stands for the whole file.
          continue;
        }
        for (const auto& [key, text] : area.texts)
          if (!source->Text(key)) Problem(Where(area, key) + "not in the English table " + source->file);
      }
    }
    for (const AreaTable& source : english.areas) {
      const AreaTable* area = isEnglish ? &source : language.Area(source.area);
      // When the area file is absent its path is built all the same, so each missing text still
      // names the file it belongs in.
      const std::string file = area ? area->file
                                    : engine::Resources::DisplayPath(std::string(LocalizedData::kStringsFolder) + "/" +
                                                                         language.language + "/" + source.area, ".json");
      for (const auto& [key, englishText] : source.texts) {
        const std::string* text = area ? area->Text(key) : nullptr;
        const Place where{file, key};
        if (!text) {
          if (!isEnglish) Problem(where.Text() + "missing text");
          continue;
        }
        if (text->empty()) {
          // For English, CheckEnglish has already reported the empty text.
          if (!isEnglish) Problem(where.Text() + "empty text");
          continue;
        }
        if (!isEnglish) CompareWithEnglish(where, *text, englishText);
        CheckGlyphs(where, *text, chain, fontName, language.language);
      }
    }
  }

 private:
  // A key of a file, put into words only for a problem: "FILE: key 'KEY': ".
  struct Place {
    // Holds references, so a Place must not outlive the file name and key it was made from; in
    // CheckLanguage both last longer than the loop step that uses it.
    const std::string& file;
    const std::string& key;
    std::string Text() const { return file + ": key '" + key + "': "; }
  };

  void CompareWithEnglish(const Place& place, const std::string& text, const std::string& english) {
    const auto placeholders = Placeholders(text);
    const auto englishPlaceholders = Placeholders(english);
    if (placeholders != englishPlaceholders)
      Problem(place.Text() + "placeholders " + Joined(placeholders) + " differ from the English " + Joined(englishPlaceholders));
    const auto tags = TagTexts(text);
    const auto englishTags = TagTexts(english);
    // Pairing is tested only when the tags equal the English ones, which avoids two lines for one
    // cause. "</b>word<b>" against "<b>word</b>" has the same tags, passes the comparison and
    // fails the pairing.
    if (tags != englishTags)
      Problem(place.Text() + "rich-text tags " + Joined(tags) + " differ from the English " + Joined(englishTags));
    else if (!TagsPairUp(text))
      Problem(place.Text() + "rich-text tags do not pair up");
  }

  void CheckGlyphs(const Place& where, const std::string& text, engine::FontChain* chain,
                   const std::string& fontName, const std::string& language) {
    std::vector<uint32_t>& codepoints = _codepoints;
    codepoints.clear();
    // Comes before the test of `chain`, so broken UTF-8 is found even when the font is not
    // installed.
    if (!Decode(text, codepoints)) {
      Problem(where.Text() + "not valid UTF-8");
      return;
    }
    if (!chain) return;  // the missing font itself is reported once
    // A set, so a character that occurs ten times in the text gives one line, and the lines come
    // in code point order.
    std::set<uint32_t> missing;
    for (uint32_t cp : codepoints)
      if (!IsInvisible(cp) && chain->Select(cp, engine::ScriptOf(cp), -1) < 0) missing.insert(cp);
    for (uint32_t cp : missing)
      Problem(where.Text() + CodepointText(cp) + " cannot be drawn by " + fontName + " or its fallbacks (the font of " +
              language + ")");
  }

  StringCheckReport& _report;
  std::vector<uint32_t> _codepoints;  // of the text being checked (its room kept from text to text)
};

}  // namespace

const std::vector<std::string>& StringTableCheck::ShippedLanguages() {
  static const std::vector<std::string> languages = {"EN", "DE", "FR", "ES", "IT", "PT", "RU", "JA", "ZH", "AR"};
  return languages;
}

StringCheckReport StringTableCheck::Run(const std::vector<std::string>& required) {
  StringCheckReport report;
  Checker checker(report);
  const std::string stringsFolder = engine::Resources::DisplayPath(LocalizedData::kStringsFolder, "");
  // Outside a ReadingScope `english` refers to the first storage for the whole run, so the other
  // languages take turns in the second.
  LanguageTables englishStorage, languageStorage;
  const LanguageTables& english = LocalizedData::ReadLanguage(LocalizedData::kSourceLanguage, englishStorage);
  if (!english.present) {
    checker.Problem(stringsFolder + "/" + LocalizedData::kSourceLanguage + ": no English tables (English is the source of every key)");
    return report;
  }
  checker.CheckEnglish(english);

  std::vector<std::string> folders = LocalizedData::LanguageFolders();
  for (const std::string& language : required)
    if (std::find(folders.begin(), folders.end(), language) == folders.end())
      checker.Problem(stringsFolder + "/" + language + ": no tables for " + language + ", a language of the game");

  const std::map<std::string, std::string> fonts = LanguageFonts();
  // Whether each font is installed, by content folder and font name, looked up once per process as
  // the interface's own font cache does (most languages share one font).
  static std::map<std::string, bool, std::less<>> installed;
  for (const std::string& folder : folders) {
    LanguageCode code{};
    // The folder must also equal the name its code gives back, because LoadStringList builds the
    // folder path from that name.
    if (!LanguageCodeFromName(folder, code) || code == LanguageCode::Undefined || folder != LanguageCodeName(code)) {
      checker.Problem(stringsFolder + "/" + folder + ": not a language code (folders are named EN, DE, PT_BR ...)");
      continue;
    }
    const auto font = fonts.find(folder);
    const std::string fontName = font != fonts.end() ? font->second : kDefaultFont;
    engine::FontChain* chain = nullptr;
    // emplace stores false only for a new pair, and `first` then asks for the real search; a pair
    // seen before keeps its answer. The line break keeps the root and the font name from running
    // together.
    auto [known, first] = installed.emplace(engine::Resources::Root() + "\n" + fontName, false);
    if (first) known->second = !engine::Font::FindFile(fontName).empty();
    // A missing font leaves `chain` null: keys, placeholders, tags and encoding are still checked,
    // but no glyphs.
    if (!known->second)
      checker.Problem(stringsFolder + "/" + folder + ": the font '" + fontName + "' of " + folder +
                      " is not installed (see content/fonts/fonts.json for its package)");
    else
      chain = engine::FontChain::For(fontName);
    checker.CheckLanguage(english,
                          folder == LocalizedData::kSourceLanguage ? english
                                                                   : LocalizedData::ReadLanguage(folder, languageStorage),
                          chain, fontName);
    // Folders refused as no language code were passed over above and are not counted.
    ++report.languages;
  }
  return report;
}

}  // namespace QXLocalization
