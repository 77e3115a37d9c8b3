/*
 * Turns integers into decimal text inside a fixed-capacity buffer. Both AppendNumber overloads
 * reduce the number to an unsigned magnitude and a sign flag and share one helper. It checks the
 * room for the whole number first, writes the digits backwards, then has Swap turn the new stretch
 * around.
 */
#include "game/util/StringBuilderExtension.h"

#include <algorithm>

namespace {
int DigitCount(uint32_t value) {
  int count = 1;
  while (value >= 10) {
    value /= 10;
    ++count;
  }
  return count;
}

// Appends the digits of magnitude (and a trailing '-' when negative), then reverses the stretch.
void AppendMagnitude(TextBuffer& buffer, uint32_t magnitude, bool negative) {
  int needed = DigitCount(magnitude) + (negative ? 1 : 0);
  if (needed > buffer.Room()) {
    buffer.MarkTruncated();
    return;
  }
  int start = buffer.Length();
  // The body runs once even for 0, which so gets its digit. -205 goes in as "502-" and is reversed
  // to "-205".
  do {
    buffer.Append(StringBuilderExtension::charToInt[magnitude % 10]);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) buffer.Append('-');
  StringBuilderExtension::Swap(buffer, start, buffer.Length() - 1);
}
}  // namespace

void StringBuilderExtension::AppendNumber(TextBuffer& buffer, int32_t number) {
  // The magnitude is taken in unsigned arithmetic so that INT_MIN has one.
  uint32_t magnitude = number < 0 ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number);
  AppendMagnitude(buffer, magnitude, number < 0);
}

void StringBuilderExtension::AppendNumber(TextBuffer& buffer, uint32_t number) {
  AppendMagnitude(buffer, number, false);
}

void StringBuilderExtension::Swap(TextBuffer& buffer, int startIndex, int endIndex) {
  // Out-of-range ends are narrowed to the text; an empty or inverted range leaves it as it was.
  startIndex = std::max(startIndex, 0);
  endIndex = std::min(endIndex, buffer.Length() - 1);
  while (startIndex < endIndex) {
    std::swap(buffer[startIndex], buffer[endIndex]);
    ++startIndex;
    --endIndex;
  }
}
