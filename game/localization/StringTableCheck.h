#pragma once
// StringTableCheck: what `dichroma strings check` reports about the string tables of the content
// folder (content/strings/LANG/AREA.json; LocalizedData.h), one line per problem, each naming the
// file and the key:
//   - a language of the game without tables, a folder that is not a language code;
//   - a file that is not a JSON object of texts, a text that is not a string or not UTF-8;
//   - an English key given by two areas; an empty English text;
//   - a key without a text, or with an empty one, in a language (it would show in English);
//   - a key or an area file that one language has and English has not (English is the source);
//   - placeholders ("{0}", "{1:00}", "%d", "#COLOR2") and rich-text tags ("<b>", "<color=#COLOR1>",
//     "</size>" ...) that differ from the English text's (as sets with counts: a translation may
//     move them, not drop, add or change one); tags that do not pair up;
//   - characters that neither the language's font (LocalizedData/LocalizationFonts, else the
//     interface's default DejaVuSans) nor its fallbacks (content/fonts/fonts.json) can draw: they
//     would show as a replacement mark; and a language font that is not installed.
#include <string>
#include <vector>

namespace QXLocalization {

struct StringCheckReport {
  std::vector<std::string> problems;
  int languages = 0;  // language folders checked
  int areas = 0;      // English area files
  int keys = 0;       // English keys
};

class StringTableCheck {
 public:
  // The ten languages the game ships complete.
  static const std::vector<std::string>& ShippedLanguages();
  // Checks every language folder of the current content folder; `required` must all be there.
  static StringCheckReport Run(const std::vector<std::string>& required);
};

}  // namespace QXLocalization
