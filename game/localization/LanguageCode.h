#pragma once
// LanguageCode: the languages a string table can be written in, 205 codes numbered from 0 in a fixed
// order. The number is what the save file stores, so members are never reordered or removed; the
// name is the suffix of the language's table ("LocalizedData/LocalizedStrings_" + name) and the
// folder of its area files (content/strings/NAME/).
//
//   LanguageCodeName(LanguageCode::JA)          "JA"
//   LanguageCodeFromName("pt_br", code)         true, code = PT_BR (letter case and '-' ignored)
//   LanguageCodeBcp47(LanguageCode::ZH)         "zh-Hans", the tag text shaping is told
//   kLanguageCodeCount                          205
// Scene and asset data name a code by its member name ("JA") or by its number.
#include <cstdint>
#include <string>
#include <string_view>

// Every member with its number, in order: Undefined = 0, DE = 37, EN = 44, ZH = 199, ZU = 204.
#define QX_LANGUAGE_CODES(X) \
  X(Undefined, 0) X(AA, 1) X(AB, 2) X(AF, 3) X(AM, 4) X(AR, 5) \
  X(AR_SA, 6) X(AR_EG, 7) X(AR_DZ, 8) X(AR_YE, 9) X(AR_JO, 10) X(AR_KW, 11) \
  X(AR_BH, 12) X(AR_IQ, 13) X(AR_MA, 14) X(AR_LY, 15) X(AR_OM, 16) X(AR_SY, 17) \
  X(AR_LB, 18) X(AR_AE, 19) X(AR_QA, 20) X(AS, 21) X(AY, 22) X(AZ, 23) \
  X(BA, 24) X(BE, 25) X(BG, 26) X(BH, 27) X(BI, 28) X(BN, 29) \
  X(BO, 30) X(BR, 31) X(CA, 32) X(CO, 33) X(CS, 34) X(CY, 35) \
  X(DA, 36) X(DE, 37) X(DE_AT, 38) X(DE_LI, 39) X(DE_CH, 40) X(DE_LU, 41) \
  X(DZ, 42) X(EL, 43) X(EN, 44) X(EN_US, 45) X(EN_AU, 46) X(EN_NZ, 47) \
  X(EN_ZA, 48) X(EN_CB, 49) X(EN_TT, 50) X(EN_GB, 51) X(EN_CA, 52) X(EN_IE, 53) \
  X(EN_JM, 54) X(EN_BZ, 55) X(EO, 56) X(ES, 57) X(ES_MX, 58) X(ES_CR, 59) \
  X(ES_DO, 60) X(ES_CO, 61) X(ES_AR, 62) X(ES_CL, 63) X(ES_PY, 64) X(ES_SV, 65) \
  X(ES_NI, 66) X(ES_GT, 67) X(ES_PA, 68) X(ES_VE, 69) X(ES_PE, 70) X(ES_EC, 71) \
  X(ES_UY, 72) X(ES_BO, 73) X(ES_HN, 74) X(ES_PR, 75) X(ET, 76) X(EU, 77) \
  X(FA, 78) X(FI, 79) X(FJ, 80) X(FO, 81) X(FR, 82) X(FR_BE, 83) \
  X(FR_CH, 84) X(FR_CA, 85) X(FR_LU, 86) X(FY, 87) X(GA, 88) X(GD, 89) \
  X(GL, 90) X(GN, 91) X(GU, 92) X(HA, 93) X(HI, 94) X(HE, 95) \
  X(HR, 96) X(HU, 97) X(HY, 98) X(IA, 99) X(ID, 100) X(IE, 101) \
  X(IK, 102) X(IN, 103) X(IS, 104) X(IT, 105) X(IT_CH, 106) X(IU, 107) \
  X(IW, 108) X(JA, 109) X(JI, 110) X(JW, 111) X(KA, 112) X(KK, 113) \
  X(KL, 114) X(KM, 115) X(KN, 116) X(KO, 117) X(KS, 118) X(KU, 119) \
  X(KY, 120) X(LA, 121) X(LN, 122) X(LO, 123) X(LT, 124) X(LV, 125) \
  X(MG, 126) X(MI, 127) X(MK, 128) X(ML, 129) X(MN, 130) X(MO, 131) \
  X(MR, 132) X(MS, 133) X(MT, 134) X(MY, 135) X(NA, 136) X(NE, 137) \
  X(NL, 138) X(NL_BE, 139) X(NO, 140) X(OC, 141) X(OM, 142) X(OR, 143) \
  X(PA, 144) X(PL, 145) X(PS, 146) X(PT, 147) X(PT_BR, 148) X(QU, 149) \
  X(RM, 150) X(RN, 151) X(RO, 152) X(RO_MO, 153) X(RU, 154) X(RU_MO, 155) \
  X(RW, 156) X(SA, 157) X(SD, 158) X(SG, 159) X(SH, 160) X(SI, 161) \
  X(SK, 162) X(SL, 163) X(SM, 164) X(SN, 165) X(SO, 166) X(SQ, 167) \
  X(SR, 168) X(SS, 169) X(ST, 170) X(SU, 171) X(SV, 172) X(SV_FI, 173) \
  X(SW, 174) X(TA, 175) X(TE, 176) X(TG, 177) X(TH, 178) X(TI, 179) \
  X(TK, 180) X(TL, 181) X(TN, 182) X(TO, 183) X(TR, 184) X(TS, 185) \
  X(TT, 186) X(TW, 187) X(UG, 188) X(UK, 189) X(UR, 190) X(UZ, 191) \
  X(VI, 192) X(VO, 193) X(WO, 194) X(XH, 195) X(YI, 196) X(YO, 197) \
  X(ZA, 198) X(ZH, 199) X(ZH_TW, 200) X(ZH_HK, 201) X(ZH_CN, 202) X(ZH_SG, 203) \
  X(ZU, 204)

namespace QXLocalization {

enum class LanguageCode : int32_t {
#define QX_LANGUAGE_CODE_MEMBER(name, number) name = number,
  QX_LANGUAGE_CODES(QX_LANGUAGE_CODE_MEMBER)
#undef QX_LANGUAGE_CODE_MEMBER
};

inline constexpr int kLanguageCodeCount = 205;

// The member's name; "" for a number outside the enumeration (a damaged save).
const char* LanguageCodeName(LanguageCode code);
// The member of that name, compared without letter case, '-' standing for '_'. False for others.
bool LanguageCodeFromName(std::string_view name, LanguageCode& code);
// True for the 205 members (a number read from a file may be anything).
bool IsLanguageCode(int32_t number);
// The BCP 47 tag of a code for text shaping: "ja", "pt-BR", "zh-Hans" for ZH/ZH_CN/ZH_SG and
// "zh-Hant" for ZH_TW/ZH_HK; "" for Undefined.
std::string LanguageCodeBcp47(LanguageCode code);

}  // namespace QXLocalization
