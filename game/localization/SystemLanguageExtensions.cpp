/*
 * Maps the language the device reports to a string-table code in a single stateless switch, so the
 * result depends on the argument alone, and several device values may share one code.
 */
#include "game/localization/SystemLanguageExtensions.h"

namespace QXLocalization {

LanguageCode SystemLanguageExtensions::Code(engine::DeviceLanguage language) {
  using D = engine::DeviceLanguage;
  using L = LanguageCode;
  // There is no default case, so a compiler that checks enum switches can point out a
  // DeviceLanguage value added later without a row here. At run time such a value falls out of the
  // switch and gives Undefined.
  switch (language) {
    case D::Afrikaans: return L::AF;
    case D::Arabic: return L::AR;
    case D::Basque: return L::EU;
    case D::Belarusian: return L::BE;
    case D::Bulgarian: return L::BG;
    case D::Catalan: return L::CA;
    case D::Chinese: return L::ZH;
    case D::Czech: return L::CS;
    case D::Danish: return L::DA;
    case D::Dutch: return L::NL;
    case D::English: return L::EN;
    case D::Estonian: return L::ET;
    case D::Faroese: return L::FO;
    case D::Finnish: return L::FI;
    case D::French: return L::FR;
    case D::German: return L::DE;
    case D::Greek: return L::EL;
    case D::Hebrew: return L::HE;
    case D::Hungarian: return L::HU;
    case D::Icelandic: return L::IS;
    case D::Indonesian: return L::ID;
    case D::Italian: return L::IT;
    case D::Japanese: return L::JA;
    case D::Korean: return L::KO;
    case D::Latvian: return L::LV;
    case D::Lithuanian: return L::LT;
    case D::Norwegian: return L::NO;
    case D::Polish: return L::PL;
    case D::Portuguese: return L::PT;
    case D::Romanian: return L::RO;
    case D::Russian: return L::RU;
    case D::SerboCroatian: return L::SH;
    case D::Slovak: return L::SK;
    case D::Slovenian: return L::SL;
    case D::Spanish: return L::ES;
    case D::Swedish: return L::SV;
    case D::Thai: return L::TH;
    case D::Turkish: return L::TR;
    // UK is the language code of Ukrainian, not a country.
    case D::Ukrainian: return L::UK;
    case D::Vietnamese: return L::VI;
    case D::ChineseSimplified: return L::ZH;
    case D::ChineseTraditional: return L::ZH;
    // Breaks rather than returns, to share the one fallback after the switch.
    case D::Unknown: break;
  }
  return L::Undefined;
}

}  // namespace QXLocalization
