#pragma once
// StringBuilderExtension: number formatting into a TextBuffer without intermediate strings;
// the head-up display rebuilds its clock text with it every frame.
//
//   AppendNumber(buffer, -205)     appends "-205"; INT_MIN appends "-2147483648"
//   AppendNumber(buffer, 7u)       appends "7"
//   Swap(buffer, start, end)       reverses buffer[start..end] (both inclusive)
//
// The digits are written least significant first and then reversed in place. A number that
// does not fit in the buffer's room appends nothing and marks the buffer truncated.
#include <cstdint>

#include "game/util/TextBuffer.h"

struct StringBuilderExtension {
  // The ten digit characters, indexed by digit value.
  static constexpr char charToInt[10] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};

  static void AppendNumber(TextBuffer& buffer, int32_t number);
  static void AppendNumber(TextBuffer& buffer, uint32_t number);
  static void Swap(TextBuffer& buffer, int startIndex, int endIndex);
};
