// Record kinds a formatter stream may hold beyond the ones the game's own files use: untyped
// class records, primitives boxed in records, object and string arrays, other runtime
// versions' type names and comparers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "game/core/NrbfDocument.h"
#include "game/core/SaveJson.h"
#include "game/core/SaveStreamCodec.h"
#include "save/SaveTestSupport.h"

using namespace SaveTest;

namespace {

// Appends records byte by byte, as a formatter would write them.
struct StreamBuilder {
  std::vector<uint8_t> bytes;
  // The appending methods return the builder, so one record can be written as a chain of calls.
  StreamBuilder& U8(int value) {
    bytes.push_back(static_cast<uint8_t>(value));
    return *this;
  }
  StreamBuilder& I32(int32_t value) {
    // Lowest byte first: -7 becomes f9 ff ff ff. The cast to unsigned keeps the shift of a
    // negative value well defined.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    return *this;
  }
  StreamBuilder& Str(const std::string& text) {
    size_t length = text.size();
    // The length goes first, seven bits per byte from the low end, with the high bit set while
    // more follow: 146 becomes 92 01. The loop runs at least once, so an empty string still gets
    // its zero byte.
    do {
      uint8_t byte = length & 0x7F;
      length >>= 7;
      if (length) byte |= 0x80;
      bytes.push_back(byte);
    } while (length);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  // Record type 0, then the root id, the header id and version 1.0: 17 bytes in all.
  StreamBuilder& Header(int32_t rootId) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
  // Class records name their library by this id, so it is written before them.
  StreamBuilder& Library(int32_t id) {
    return U8(12).I32(id).Str("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  }
  // Record type 3 carries member names but no member types. Each value after it must therefore be
  // a full record of its own, with primitives boxed.
  StreamBuilder& ClassWithMembers(int32_t id, const std::string& name, std::initializer_list<const char*> members,
                                  int32_t library) {
    U8(3).I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
    for (const char* member : members) Str(member);
    return I32(library);
  }
  // The first 8 is the record type for a boxed primitive, the second the primitive type Int32.
  // BoxedBool differs in the second byte, where 1 means Boolean.
  StreamBuilder& BoxedInt32(int32_t value) { return U8(8).U8(8).I32(value); }
  StreamBuilder& BoxedBool(bool value) { return U8(8).U8(1).U8(value ? 1 : 0); }
};

// Length prefixes are not adjusted, so a replacement of another length must include the prefix on
// both sides. The search restarts at the front after each change, so `to` must not contain `from`
// or the loop would not end.
std::vector<uint8_t> ReplacedEverywhere(std::vector<uint8_t> bytes, const std::string& from, const std::string& to) {
  for (auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end()); at != bytes.end();
       at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end())) {
    const auto offset = at - bytes.begin();
    bytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(bytes.begin() + offset, to.begin(), to.end());
  }
  return bytes;
}

// A length-prefixed string as the stream stores it.
std::string Prefixed(const std::string& text) {
  StreamBuilder builder;
  builder.Str(text);
  return std::string(builder.bytes.begin(), builder.bytes.end());
}

}  // namespace

TEST(StreamRecordKinds, ObjectAndStringArraysWithBoxedPrimitivesAndBackReferences) {
  StreamBuilder s;
  s.Header(1);
  // Five values fill the six slots, as the null run below takes two of them.
  s.U8(16).I32(1).I32(6);                 // object[6]
  s.BoxedInt32(-7);                       //   boxed Int32
  s.U8(6).I32(2).Str("caf\xc3\xa9");      //   string, id 2
  s.U8(9).I32(2);                         //   back reference to it
  s.U8(13).U8(2);                         //   two nulls
  // Id 3 is not defined until the next record, so it can be resolved only once that has been read.
  s.U8(9).I32(3);                         //   forward reference to the string array
  s.U8(17).I32(3).I32(3);                 // string[3] at top level
  s.U8(9).I32(2).U8(10).U8(6).I32(4).Str("x");
  s.U8(15).I32(5).I32(2).U8(6);           // double[2], not referenced by anything
  // The doubles 1.0 and 2.0, each as its low word and then its high word.
  s.I32(0).I32(0x3ff00000).I32(0).I32(0x40000000);
  s.U8(11);

  Nrbf::Document document;
  std::string error;
  ASSERT_TRUE(Nrbf::Document::Parse(s.bytes.data(), s.bytes.size(), document, error)) << error;
  const Nrbf::Object& root = document.objects[document.rootIndex];
  ASSERT_EQ(root.kind, Nrbf::Object::Kind::Array);
  EXPECT_EQ(root.length, 6u);
  ASSERT_EQ(root.values.size(), 5u) << "the null run is one value";
  EXPECT_EQ(root.values[0].primitiveType, Nrbf::PrimitiveType::Int32);
  EXPECT_EQ(static_cast<int32_t>(root.values[0].bits), -7);
  // A value written in place holds an object index in bits, while a back reference holds the
  // stream id and has to go through ObjectIndexOfId. Both must lead to the same string.
  const Nrbf::Object& text = document.objects[root.values[1].bits];
  EXPECT_EQ(document.Text(text.text), "caf\xc3\xa9");
  EXPECT_EQ(document.ObjectIndexOfId(static_cast<int32_t>(root.values[2].bits)), root.values[1].bits);
  EXPECT_EQ(root.values[3].kind, Nrbf::Value::Kind::NullRun);
  const Nrbf::Object& strings = document.objects[document.ObjectIndexOfId(static_cast<int32_t>(root.values[4].bits))];
  EXPECT_EQ(strings.elementType.binaryType, Nrbf::BinaryType::String);
  EXPECT_EQ(strings.values.size(), 3u);

  // The same stream is not a progress tree.
  EXPECT_EQ(SaveStreamCodec::Decode(s.bytes.data(), s.bytes.size(), error), nullptr);
}

TEST(StreamRecordKinds, UntypedClassRecordsReadIntoTheTree) {
  StreamBuilder s;
  s.Header(1).Library(2);
  // The values below follow the order of these names, one record for each.
  s.ClassWithMembers(1, "GameDynamicData",
                     {"_players", "_currentPlayerNum", "_languageCode", "_userLanguageUsed", "_gameCenterDynamicData",
                      "<LanguageCode>k__BackingField"},
                     2);
  s.U8(10);              // no players
  s.BoxedInt32(0);
  // The two language members get different numbers, 0 here and 56 in the backing field, so the
  // check on LanguageCode shows which one it returns.
  s.ClassWithMembers(-3, "QXLocalization.LanguageCode", {"value__"}, 2).BoxedInt32(0);
  s.BoxedBool(true);
  s.U8(10);              // no score record
  // Record type 1 gives a new object id and the id of the earlier record whose class name and
  // members it takes over, so just the value follows.
  s.U8(1).I32(-4).I32(-3).BoxedInt32(56);  // the enumeration's metadata reused
  s.U8(11);
  std::string error;
  GameDynamicData::Ptr game = SaveStreamCodec::Decode(s.bytes.data(), s.bytes.size(), error);
  ASSERT_NE(game, nullptr) << error;
  EXPECT_FALSE(game->PlayersSlots().has_value());
  EXPECT_TRUE(game->UserLanguageUsed());
  EXPECT_EQ(static_cast<int32_t>(game->LanguageCode()), 56);

  // An untyped record still has to hold the right kind of value.
  std::vector<uint8_t> wrong = s.bytes;
  // Includes the following null record to make the pattern more specific than the boolean alone.
  const std::vector<uint8_t> flag = Bytes({8, 1, 1, 10});  // the boolean, then the null score record
  auto at = std::search(wrong.begin(), wrong.end(), flag.begin(), flag.end());
  ASSERT_NE(at, wrong.end());
  at[1] = 8;  // the flag becomes the Int32 1
  // An Int32 needs four bytes where the boolean had one: 08 01 01 0a becomes 08 08 01 00 00 00 0a.
  // The rest of the stream stays aligned, so the refusal comes from the value's kind and not from
  // broken framing.
  wrong.insert(at + 3, {0, 0, 0});
  EXPECT_EQ(SaveStreamCodec::Decode(wrong.data(), wrong.size(), error), nullptr);
  EXPECT_NE(error.find("_userLanguageUsed: expected a boolean"), std::string::npos) << error;
}

TEST(StreamRecordKinds, TypeNamesOfOtherRuntimeVersionsAndComparers) {
  const std::vector<uint8_t> played = Fixture("formatter-played.bin");
  std::string error;
  GameDynamicData::Ptr original = SaveStreamCodec::Decode(played.data(), played.size(), error);
  ASSERT_NE(original, nullptr) << error;
  // Its 146 characters need a two-byte length prefix, while the 62 of the replacement name need
  // one. That is why this case replaces the prefixed strings.
  const std::string comparer =
      "System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib, Version=4.0.0.0, "
      "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool readable;
  };
  // Changing the version number or mscorlib to mscorlix keeps the text length, so the stored
  // prefixes still fit.
  const Case cases[] = {
      {"core library 2.0", ReplacedEverywhere(played, "Version=4.0.0.0", "Version=2.0.0.0"), true},
      {"non-randomized comparer",
       ReplacedEverywhere(played, Prefixed(comparer), Prefixed("System.Collections.Generic.NonRandomizedStringEqualityComparer")), true},
      {"unknown comparer", ReplacedEverywhere(played, "GenericEqualityComparer", "OrdinalIgnoreCaseComparer"), false},
      {"arguments from another library", ReplacedEverywhere(played, "[System.Int32, mscorlib", "[System.Int32, mscorlix"), false},
  };
  for (const Case& c : cases) {
    GameDynamicData::Ptr game = SaveStreamCodec::Decode(c.bytes.data(), c.bytes.size(), error);
    EXPECT_EQ(game != nullptr, c.readable) << c.name << ": " << error;
    if (game) {
      // Type names must affect only whether a file is accepted, so an accepted variant has to give
      // the same values as the original.
      EXPECT_EQ(SaveJson::ToJson(*game), SaveJson::ToJson(*original)) << c.name;
    }
  }
}
