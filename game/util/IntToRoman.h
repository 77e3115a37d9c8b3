#pragma once
// IntToRoman: Roman numerals for world numbers (shown counted from 1).
//
//   IntToRoman::Roman(1994) == "MCMXCIV";  Roman(0) == "";  Roman(4000) throws std::out_of_range
//
// Numbers below 0 or from 4000 on throw std::out_of_range with the message
// "Number cannot be converted to Roman representation. Use number between 1 and 3999.".
#include <string>

struct IntToRoman {
  static std::string Roman(int number);
};
