/*
 * Builds a Roman numeral greedily, taking the largest table value that still fits until nothing is
 * left.
 */
#include "game/util/IntToRoman.h"

#include <stdexcept>

namespace {
struct RomanDigit {
  int value;
  const char* letters;
};
// Must stay in descending order, with pairs such as IV ahead of I, or 4 would come out as IIII.
constexpr RomanDigit kRomanDigits[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                       {90, "XC"},  {50, "L"},   {40, "XL"},  {10, "X"},   {9, "IX"},
                                       {5, "V"},    {4, "IV"},   {1, "I"}};
}  // namespace

std::string IntToRoman::Roman(int number) {
  if (number >= 4000 || number < 0) {
    throw std::out_of_range("Number cannot be converted to Roman representation. Use number between 1 and 3999.");
  }
  std::string result;
  for (const RomanDigit& digit : kRomanDigits) {
    // 14 takes X, then the remaining 4 takes IV.
    while (number >= digit.value) {
      result += digit.letters;
      number -= digit.value;
    }
  }
  return result;
}
