/*
 * Converts language codes between number, name and text shaping tag, and registers the names for
 * scene data. The name table, the order check and the registration all expand the one
 * QX_LANGUAGE_CODES list, so they cannot drift apart. Lookups by number index the table directly,
 * which is why the build fails if the list's numbers are not consecutive from 0.
 */
#include "game/localization/LanguageCode.h"

#include <cctype>

#include "engine/data/Reflection.h"

namespace QXLocalization {
namespace {

// Each entry is the member's identifier turned into text, so index 109 holds "JA".
constexpr const char* kNames[] = {
#define QX_LANGUAGE_CODE_NAME(name, number) #name,
    QX_LANGUAGE_CODES(QX_LANGUAGE_CODE_NAME)
#undef QX_LANGUAGE_CODE_NAME
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == kLanguageCodeCount);

// The numbers must run 0, 1, 2 ... in list order: the table above is indexed by them.
constexpr bool NumbersAreInOrder() {
  int expected = 0;
  bool ok = true;
// After the first number out of step `ok` stays false, so a gap, a duplicate or a swap stops the
// build.
#define QX_LANGUAGE_CODE_CHECK(name, number) ok = ok && (number) == expected++;
  QX_LANGUAGE_CODES(QX_LANGUAGE_CODE_CHECK)
#undef QX_LANGUAGE_CODE_CHECK
  return ok && expected == kLanguageCodeCount;
}
static_assert(NumbersAreInOrder());
// A list renumbered consistently would still pass the order check; these fixed values catch a
// shift that moves any of the four.
static_assert(static_cast<int>(LanguageCode::DE) == 37 && static_cast<int>(LanguageCode::EN) == 44 &&
              static_cast<int>(LanguageCode::ZH) == 199 && static_cast<int>(LanguageCode::ZU) == 204);

}  // namespace

bool IsLanguageCode(int32_t number) { return number >= 0 && number < kLanguageCodeCount; }

const char* LanguageCodeName(LanguageCode code) {
  const auto number = static_cast<int32_t>(code);
  return IsLanguageCode(number) ? kNames[number] : "";
}

bool LanguageCodeFromName(std::string_view name, LanguageCode& code) {
  // The buffer has room for 16 characters and a terminator, so longer names are refused before
  // copying. On failure `code` is left untouched.
  if (name.empty() || name.size() > 16) return false;
  char upper[17] = {};
  for (size_t i = 0; i < name.size(); ++i) {
    // "pt-br" becomes "PT_BR", which matches entry 148.
    const char c = name[i] == '-' ? '_' : name[i];
    upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  const std::string_view wanted(upper, name.size());
  for (int i = 0; i < kLanguageCodeCount; ++i) {
    std::string_view member = kNames[i];
    if (i == 0) {
      // "Undefined" is written in mixed case; compare it without letter case too.
      if (wanted == "UNDEFINED") {
        code = LanguageCode::Undefined;
        return true;
      }
      continue;
    }
    if (member == wanted) {
      code = static_cast<LanguageCode>(i);
      return true;
    }
  }
  return false;
}

std::string LanguageCodeBcp47(LanguageCode code) {
  switch (code) {
    case LanguageCode::Undefined: return {};
    case LanguageCode::ZH:
    case LanguageCode::ZH_CN:
    case LanguageCode::ZH_SG: return "zh-Hans";
    case LanguageCode::ZH_TW:
    case LanguageCode::ZH_HK: return "zh-Hant";
    default: break;
  }
  // PT_BR turns into "pt-BR": letters are lowered up to the first underscore. A number outside the
  // enumeration has an empty name and so gives an empty tag.
  std::string tag = LanguageCodeName(code);
  for (size_t i = 0; i < tag.size(); ++i) {
    if (tag[i] == '_') {
      tag[i] = '-';
      break;  // the region after it stays upper case
    }
    tag[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i])));
  }
  return tag;
}

}  // namespace QXLocalization

// Scene and asset data name codes by member; the registration lists all 205 in order.
namespace {
using QXLocalization::LanguageCode;
[[maybe_unused]] const bool kLanguageCodeEnumRegistered = engine::detail::RegisterEnum<LanguageCode>({
#define QX_LANGUAGE_CODE_ENTRY(name, number) {#name, LanguageCode::name},
    QX_LANGUAGE_CODES(QX_LANGUAGE_CODE_ENTRY)
#undef QX_LANGUAGE_CODE_ENTRY
});
}  // namespace
