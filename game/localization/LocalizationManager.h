#pragma once
// LocalizationManager: every player-visible text is looked up here by key.
//
// This first form only reads the English source tables (content/strings/EN/*.json, flat objects of
// key -> text, one file per area of the game); the language choice, the other tables, fonts and the
// change event come with the languages work, behind the same LocalizedString.
#include <string>
#include <string_view>

namespace QXLocalization {

class LocalizationManager {
 public:
  // The text for `key` in the current language; an unknown key logs a warning and comes back as is,
  // so a missing text shows on screen as its key instead of as nothing.
  static std::string LocalizedString(std::string_view key);
  // Forgets the loaded table (tests that change the content root).
  static void Reset();
};

}  // namespace QXLocalization
