/*
 * Tests the text and array helpers: Roman numerals, number output into a fixed-capacity
 * TextBuffer, and array growth. The buffer tests hold to one rule: text that doesn't fit is
 * refused whole, and the storage stays where it is while the buffer is cleared and refilled. Most
 * tests walk a table of inputs and results that centres on the limits of the range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/util/ArrayHelpers.h"
#include "game/util/IntToRoman.h"
#include "game/util/StringBuilderExtension.h"

TEST(IntToRoman, ConvertsTheWholeRange) {
  struct Case {
    int number;
    const char* roman;
  };
  // 0 is accepted and gives an empty text, although the error message names 1 as the lowest
  // number. 1994 splits into M, CM, XC and IV, which covers three subtractive pairs at once.
  const Case cases[] = {{0, ""},     {1, "I"},      {3, "III"},     {4, "IV"},         {9, "IX"},
                        {14, "XIV"}, {40, "XL"},    {90, "XC"},     {400, "CD"},       {900, "CM"},
                        {1994, "MCMXCIV"},          {2024, "MMXXIV"}, {3999, "MMMCMXCIX"}};
  for (const Case& c : cases) EXPECT_EQ(IntToRoman::Roman(c.number), c.roman) << c.number;
}

TEST(IntToRoman, RejectsNumbersOutsideTheRangeWithTheMessage) {
  for (int number : {4000, -1, INT_MAX, INT_MIN}) {
    try {
      IntToRoman::Roman(number);
      // Without this line a call that throws nothing would pass unnoticed.
      ADD_FAILURE() << number << " was converted";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Number cannot be converted to Roman representation. Use number between 1 and 3999.");
    }
  }
}

TEST(StringBuilderExtension, AppendsSignedNumbersAfterExistingText) {
  struct Case {
    int32_t number;
    const char* text;
  };
  // INT32_MIN is the awkward one: its magnitude, 2147483648, doesn't fit in an int32_t, so simply
  // negating the number would overflow.
  const Case cases[] = {{-205, "t=-205"}, {0, "t=0"},          {7, "t=7"},
                        {10, "t=10"},     {-1, "t=-1"},        {INT32_MAX, "t=2147483647"},
                        {INT32_MIN, "t=-2147483648"}};
  TextBuffer buffer{32};
  for (const Case& c : cases) {
    buffer.Clear();
    buffer.Append("t=");
    StringBuilderExtension::AppendNumber(buffer, c.number);
    EXPECT_EQ(buffer.View(), c.text) << c.number;
    // View goes by length and CStr by the terminator, so the two together catch a missing or
    // misplaced terminating zero.
    EXPECT_STREQ(buffer.CStr(), c.text);
  }
}

TEST(StringBuilderExtension, AppendsUnsignedNumbers) {
  TextBuffer buffer{32};
  // UINT32_MAX would come out as -1 if the number passed through the signed version.
  for (uint32_t number : {0u, 5u, 1000u, UINT32_MAX}) {
    buffer.Clear();
    StringBuilderExtension::AppendNumber(buffer, number);
    EXPECT_EQ(buffer.View(), std::to_string(number));
  }
}

TEST(StringBuilderExtension, BuildsAClockTextRepeatedlyWithoutGrowing) {
  TextBuffer buffer{16};
  // Remembered so that the end of the test can show that clearing and refilling never moved the
  // text to new storage.
  const char* storage = buffer.CStr();
  for (int frame = 0; frame < 3; ++frame) {
    buffer.Clear();
    StringBuilderExtension::AppendNumber(buffer, 1);
    buffer.Append(':');
    StringBuilderExtension::AppendNumber(buffer, 5 + frame);
    buffer.Append('.');
    StringBuilderExtension::AppendNumber(buffer, 250u);
  }
  // The text of the last frame, where 5 + 2 gives the 7.
  EXPECT_EQ(buffer.View(), "1:7.250");
  EXPECT_EQ(buffer.CStr(), storage);
}

TEST(StringBuilderExtension, NumberThatDoesNotFitIsDroppedWhole) {
  TextBuffer buffer{6};
  buffer.Append("ab");
  StringBuilderExtension::AppendNumber(buffer, -12345);  // needs 6, room 4
  EXPECT_EQ(buffer.View(), "ab");
  EXPECT_TRUE(buffer.Truncated());
  // "-123" takes four characters, exactly the room left after "ab". The refused number must not
  // have used up any of it.
  StringBuilderExtension::AppendNumber(buffer, -123);  // exactly fills the room
  EXPECT_EQ(buffer.View(), "ab-123");
  buffer.Clear();
  EXPECT_FALSE(buffer.Truncated());
}

TEST(StringBuilderExtension, SwapReversesAnInclusiveStretch) {
  struct Case {
    int start, end;
    const char* result;
  };
  // Both ends count: 1 to 3 turns "bcd" into "dcb". A start equal to or beyond the end changes
  // nothing.
  const Case cases[] = {{0, 4, "edcba"}, {1, 3, "adcbe"}, {2, 2, "abcde"}, {3, 1, "abcde"}, {0, 1, "bacde"}};
  for (const Case& c : cases) {
    TextBuffer buffer{8};
    buffer.Append("abcde");
    StringBuilderExtension::Swap(buffer, c.start, c.end);
    EXPECT_EQ(buffer.View(), c.result) << c.start << ".." << c.end;
  }
}

TEST(TextBuffer, CopiesOwnTheirStorage) {
  TextBuffer original{8};
  original.Append("abc");
  TextBuffer copy = original;
  copy.Append('d');
  EXPECT_EQ(original.View(), "abc");
  EXPECT_EQ(copy.View(), "abcd");
  original = copy;
  EXPECT_EQ(original.View(), "abcd");
  EXPECT_NE(original.CStr(), copy.CStr());
  // Four of the eight characters are taken, so the seven of "toolong" don't fit. Append reports
  // false and adds no part of them.
  EXPECT_FALSE(original.Append("toolong"));
  EXPECT_EQ(original.View(), "abcd");

  TextBuffer moved = std::move(copy);  // a move copies: the source stays usable
  EXPECT_EQ(moved.View(), "abcd");
  EXPECT_EQ(copy.View(), "abcd");
  TextBuffer small{2};
  small = moved;  // takes the other's capacity
  EXPECT_EQ(small.Capacity(), 8);
  EXPECT_EQ(small.View(), "abcd");
}

// The result must have more than minimumCapacity elements, so that this number is itself a valid
// index. {1, 2} with 2 therefore grows to three elements, but with 1 it stays as it is.
TEST(ArrayHelpers, CreateOrEnlargeArrayGrowsOnlyWhenNeeded) {
  struct Case {
    std::vector<int> before;
    int minimumCapacity;
    std::vector<int> after;
  };
  const Case cases[] = {
      {{}, 0, {0}},                       // no array: minimumCapacity + 1 empty elements
      {{}, 3, {0, 0, 0, 0}},
      {{1, 2}, 1, {1, 2}},                 // longer than minimumCapacity: unchanged
      {{1, 2}, 2, {1, 2, 0}},              // equal: grows, old ones at the front
      {{1, 2}, 5, {1, 2, 0, 0, 0, 0}},
      {{1, 2}, -3, {1, 2}},
  };
  for (const Case& c : cases) {
    // Works on a copy, so the table row stays as written.
    std::vector<int> array = c.before;
    EXPECT_EQ(ArrayHelpers::CreateOrEnlargeArray(array, c.minimumCapacity), c.after) << c.minimumCapacity;
  }
  std::vector<int> kept{4, 5, 6};
  const int* storage = kept.data();
  ArrayHelpers::CreateOrEnlargeArray(kept, 2);
  // Three elements already exceed 2, so the array must keep its storage, not just its contents.
  EXPECT_EQ(kept.data(), storage);
}
