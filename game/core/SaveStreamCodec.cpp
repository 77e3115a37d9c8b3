/*
 * Turns a progress tree into the .NET binary serialization stream of a save file and back. For
 * reading, Nrbf::Document parses the bytes into tables of objects and class descriptions, then
 * TreeBuilder descends from the root record, checks the records' classes and members, and builds
 * the game's own types. For writing, a TreeEncoder made for that one call writes the root, then
 * drains a queue of objects in the order they were first referenced. The two directions describe
 * the same records separately, as MemberSpec lists and as ClassLayout tables, so a changed member
 * has to be changed in both. Bad input gives a null tree and an error text; a tree outside the
 * reader's limits makes encoding throw SaveFileError.
 */
#include "game/core/SaveStreamCodec.h"

#include <cstring>
#include <initializer_list>
#include <optional>
#include <typeinfo>
#include <string_view>
#include <unordered_map>

#include "game/core/NrbfDocument.h"
#include "game/core/SaveFileError.h"

using Nrbf::BinaryType;
using Nrbf::PrimitiveType;

namespace {

// Expected names leave out the assemblies of the generic arguments, the form WalkSystemTypeName
// reduces a stream name to. The addresses of these constants also act as keys in _nameChecks and
// _validatedShape, so pass the constants themselves: a temporary copy whose address was later
// reused could match another name's entry.
constexpr std::string_view kDictionaryName = "System.Collections.Generic.Dictionary`2[[System.String],[System.Int32]]";
constexpr std::string_view kPairName = "System.Collections.Generic.KeyValuePair`2[[System.String],[System.Int32]]";
constexpr std::string_view kPairArrayName = "System.Collections.Generic.KeyValuePair`2[[System.String],[System.Int32]][]";
// A non-null comparer outside this list makes BuildScores refuse the dictionary. The comparer
// found is not kept in the tree, and the encoder writes the GenericEqualityComparer form for every
// dictionary, so a name added here is replaced by that one at the next save.
constexpr std::string_view kAcceptedComparers[] = {
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String]]",
    "System.Collections.Generic.ObjectEqualityComparer`1[[System.String]]",
    "System.Collections.Generic.NonRandomizedStringEqualityComparer",
};

// CoreQualified puts this after each generic argument it writes. Its simple name, mscorlib, has to
// stay among the names WalkSystemTypeName accepts, or the reader would refuse dictionaries written
// by the encoder.
constexpr const char* kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string_view SimpleAssemblyName(std::string_view qualified) {
  const size_t comma = qualified.find(',');
  std::string_view name = qualified.substr(0, comma);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

// Walks "Name`2[[A, mscorlib, Version=...],[B, mscorlib, ...]]" as "Name`2[[A],[B]]",
// handing each kept character to emit; false when an argument comes from a library other
// than the runtime's core library, the brackets do not balance, or emit refuses.
template <typename Emit>
bool WalkSystemTypeName(std::string_view name, Emit&& emit) {
  // Each generic argument list opens two brackets, one for the list and one for the argument.
  // Inside an argument the depth is therefore even (2, or 4 when nested), and between two
  // arguments it is odd.
  int depth = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if (depth < 0) return false;
    // At even depth a comma starts the argument's assembly, which is checked and dropped. At depth
    // 1 or 3 it separates two arguments and is emitted, as is a comma at depth 0, so "],["
    // survives in the reduced name.
    if (c == ',' && depth >= 2 && depth % 2 == 0) {
      // The assembly of one generic argument runs to the bracket that closes it.
      size_t end = i + 1;
      // Counts brackets within the assembly text itself, so that a balanced pair there brings
      // inner back to depth and does not end the scan. The bracket that takes inner below depth is
      // the one closing the argument.
      int inner = depth;
      while (end < name.size()) {
        if (name[end] == '[') ++inner;
        if (name[end] == ']' && --inner < depth) break;
        ++end;
      }
      // The text ended before the argument was closed, so there is no assembly to judge.
      if (end >= name.size()) return false;
      const std::string_view assembly = SimpleAssemblyName(name.substr(i + 1, end - i - 1));
      if (assembly != "mscorlib" && assembly != "System.Private.CoreLib" && assembly != "netstandard")
        return false;
      // Steps back by one so that the loop's ++i lands on the closing bracket. That bracket then
      // goes through the normal path, which lowers depth and emits it; skipping it would leave
      // depth too high and fail the final test.
      i = end - 1;
      continue;
    }
    if (!emit(c)) return false;
  }
  // A name that stops with open brackets fails here, although each of its characters was accepted.
  return depth == 0;
}

// The stream's type name, with the assemblies of its generic arguments dropped, is expected.
bool SameSystemName(std::string_view streamName, std::string_view expected) {
  // Compares while walking, without building the reduced name. The lambda refuses the first
  // character that differs or runs past the end of expected, which stops the walk early.
  size_t matched = 0;
  const bool walked = WalkSystemTypeName(streamName, [&](char c) {
    if (matched >= expected.size() || expected[matched] != c) return false;
    ++matched;
    return true;
  });
  // The length test refuses a stream name that is only the beginning of expected. For example, the
  // pair name without its final "[]" agrees with kPairArrayName in all its characters but leaves
  // two unmatched.
  return walked && matched == expected.size();
}

// ---------------------------------------------------------------------------------------
// Decoding

struct MemberSpec {
  // Members are compared by position, so a MemberSpec list has to follow the order of the stream,
  // and the Build methods index values[] by that same order.
  const char* name;
  BinaryType binaryType;
  PrimitiveType primitiveType;  // Primitive and PrimitiveArray
  const char* typeName;         // Class (exact) or SystemClass (normalized); nullptr: any
};

// These helpers fill typeName with nullptr for primitives, which CheckClassOnce takes as having no
// type name to compare. ClassMember is for classes of the game's own library; system classes are
// spelled out with BinaryType::SystemClass where they are needed.
constexpr MemberSpec Int32Member(const char* name) { return {name, BinaryType::Primitive, PrimitiveType::Int32, nullptr}; }
constexpr MemberSpec BoolMember(const char* name) { return {name, BinaryType::Primitive, PrimitiveType::Boolean, nullptr}; }
constexpr MemberSpec FloatMember(const char* name) { return {name, BinaryType::Primitive, PrimitiveType::Single, nullptr}; }
constexpr MemberSpec ClassMember(const char* name, const char* type) { return {name, BinaryType::Class, PrimitiveType::None, type}; }

// Builds the tree by recursive descent, one Build method per record type. The Build methods for
// shared records follow one pattern: resolve the value, accept null, reuse a record already built,
// check the class, read the members, then remember the result. After a failure the builder keeps
// half-finished state, so one instance serves one attempt.
class TreeBuilder {
 public:
  // Keeps a reference to the document, which has to outlive the builder and stay unchanged: the
  // caches hold addresses of its strings, and IndexOf works on addresses of its objects. The
  // tables are sized here once, with one entry per class description or per object.
  explicit TreeBuilder(const Nrbf::Document& document)
      : _document(document),
        _validatedShape(document.classes.size(), nullptr),
        _state(document.objects.size(), 0),
        _built(document.objects.size()),
        _builtType(document.objects.size(), nullptr) {}

  GameDynamicData::Ptr BuildRoot();
  std::string error;

 private:
  using Object = Nrbf::Object;
  using Value = Nrbf::Value;

  bool Fail(const std::string& reason) {
    // The first reason wins. The failure deepest in the tree is reported first, and a caller that
    // adds its own message on the way out cannot replace it.
    if (error.empty()) error = reason;
    return false;
  }
  // The object a member value points at; nullptr for a null value (check `ok` for faults).
  const Object* Target(const Value& value, bool& ok);
  // Valid for class records only; callers test object.kind before they use it, since classIndex is
  // meaningful just for that kind.
  const Nrbf::ClassInfo& ClassOf(const Object& object) const { return _document.classes[object.classIndex]; }
  // SameSystemName, remembered: the same long type names come back for every dictionary.
  bool SameName(std::string_view streamName, std::string_view expected) {
    // Compares addresses, not text. The same text at another address costs a repeated walk but
    // gives the same answer.
    for (const NameCheck& check : _nameChecks)
      if (check.stream == streamName.data() && check.expected == expected.data()) return check.same;
    const bool same = SameSystemName(streamName, expected);
    // The limit keeps the linear search above short. Once 32 entries are held, further names are
    // still compared correctly, just without being remembered.
    if (_nameChecks.size() < 32) _nameChecks.push_back({streamName.data(), expected.data(), same});
    return same;
  }
  struct NameCheck {
    const char* stream;
    const char* expected;
    bool same;
  };
  std::vector<NameCheck> _nameChecks;
  // The object is a class record already checked as `name` (the check below remembers).
  bool Known(const Object& object, std::string_view name) const {
    // Shortcut around CheckClass that avoids building the MemberSpec list for records of a kind
    // already seen. A false result proves nothing wrong: the caller goes on to CheckClass, which
    // decides.
    return object.kind == Object::Kind::Class && _validatedShape[object.classIndex] == name.data();
  }
  bool CheckClass(const Object& object, std::string_view name, bool system,
                  std::initializer_list<MemberSpec> members);
  bool CheckClassOnce(const Object& object, std::string_view name, bool system,
                      std::initializer_list<MemberSpec> members);
  bool CheckMemberCount(const Object& object, size_t count);
  bool ReadInt32(const Value& value, const char* member, int32_t& out);
  bool ReadBool(const Value& value, const char* member, bool& out);
  bool ReadFloat(const Value& value, const char* member, float& out);
  bool ReadEnum(const Value& value, const char* className, const char* member, int32_t& out);
  // The single-dimension array of elementClass records a member points at; nullptr with
  // ok set for a null member.
  const Object* ClassArray(const Value& value, const char* elementClass, const char* member, bool& ok);
  // Calls each(index, value) for every element that is not null.
  template <typename F>
  static bool ForEachElement(const Object& array, F&& each) {
    // Tracks the position in the array, which runs ahead of the position in array.values because
    // one NullRun value stands for several elements. With values {A, NullRun of 3, B}, A is given
    // index 0 and B index 4.
    size_t index = 0;
    for (const Value& element : array.values) {
      if (element.kind == Value::Kind::NullRun) {
        index += static_cast<size_t>(element.bits);
        continue;
      }
      // Null elements still advance the index, so their slots keep the empty value they got when
      // the target array was sized. A false result from each ends the walk and is passed on.
      if (element.kind != Value::Kind::Null && !each(index, element)) return false;
      ++index;
    }
    return true;
  }

  bool BuildPlayer(const Value& value, PlayerDynamicData::Ptr& out);
  bool BuildWorld(const Value& value, WorldDynamicData::Ptr& out);
  bool BuildLevelArray(const Value& value, const char* member, WorldDynamicData::LevelArray& out);
  bool BuildLevel(const Value& value, LevelDynamicData::Ptr& out);
  bool BuildSettings(const Value& value, PlayerDynamicData::LocalSettingsData& out);
  bool BuildGameCenter(const Value& value, QXiOSKit::GameCenterDynamicData::Ptr& out);
  bool BuildScores(const Value& value, const char* member, QXiOSKit::GameCenterDynamicData::Scores& out);

  // Enter/leave guard for a reference object: a second visit while it is being built is a
  // cycle, a visit after it was built reuses the result.
  bool Enter(const Object& object);
  // Called after the record is finished and kept. Failure paths skip it, which does no harm
  // because a failure ends the whole decoding.
  void Leave(const Object& object) { _state[IndexOf(object)] = 0; }

  // Pointer subtraction works only for objects inside _document.objects. Target and BuildRoot hand
  // out references into that array, never copies.
  size_t IndexOf(const Object& object) const { return static_cast<size_t>(&object - _document.objects.data()); }
  // A record built once is handed out again when a second slot refers to the same object.
  // `_built` remembers the tree slot that owns it; tree slots live in arrays sized before
  // they are filled (or, for the one score record, in BuildRoot), so the address is stable.
  // The record type is kept beside the slot: a stream may refer to one object from members of
  // different classes, and the second use must be judged by its class check (and refused), never
  // handed a record of another type.
  template <typename T>
  bool Built(const Object& object, std::shared_ptr<T>& out) {
    // A record kept under another type counts as not built. The caller then goes on to its class
    // check, which fails with a proper message instead of the slot being cast to the wrong type.
    const size_t index = IndexOf(object);
    const void* slot = _built[index];
    if (slot == nullptr || _builtType[index] != &typeid(T)) return false;
    out = *static_cast<const std::shared_ptr<T>*>(slot);
    return true;
  }
  template <typename T>
  void Keep(const Object& object, const std::shared_ptr<T>& slot) {
    const size_t index = IndexOf(object);
    // Stores the address of the slot, not the pointer in it. The arrays are passed on with
    // std::move, which keeps a vector's buffer where it is; a copy made on that way would leave
    // _built pointing at the slots of a destroyed vector.
    _built[index] = &slot;
    _builtType[index] = &typeid(T);
  }

  // Level records of one load come from shared blocks: one allocation for many records, each
  // record's pointer sharing ownership of its block. A block lives while any record of it
  // does; records are small and few, so that costs nothing worth counting.
  LevelDynamicData::Ptr NewLevel(const LevelDynamicData& level) {
    // Both counters start at 0, so the first call allocates too. Blocks hold 64, 128, 256 and so
    // on: record 65 opens the second block, which lasts up to record 192.
    if (_levelBlockUsed == _levelBlockSize) {
      _levelBlockSize = _levelBlockSize == 0 ? 64 : 2 * _levelBlockSize;
      _levelBlock = std::make_shared<LevelDynamicData[]>(_levelBlockSize);
      _levelBlockUsed = 0;
    }
    LevelDynamicData& slot = _levelBlock[_levelBlockUsed++];
    slot = level;
    // The aliasing constructor of shared_ptr: the result points at one element but shares the
    // count of the block. Replacing _levelBlock later drops just the builder's own share, so
    // earlier records stay valid.
    return LevelDynamicData::Ptr(_levelBlock, &slot);
  }
  std::shared_ptr<LevelDynamicData[]> _levelBlock;
  size_t _levelBlockUsed = 0;
  size_t _levelBlockSize = 0;

  const Nrbf::Document& _document;
  // Holds the address of the expected name, nullptr before the first successful check. One
  // description can pass for one name only, because the class name is part of the check.
  std::vector<const void*> _validatedShape;  // per class description: the record shape it passed
  std::vector<uint8_t> _state;               // per object: 1 while being built
  std::vector<const void*> _built;           // per object: the tree slot holding its record
  std::vector<const std::type_info*> _builtType;  // per object: the record type in that slot
};

// A null result has two meanings, so callers test ok before they look at the pointer. A nested
// record arrives as an Object value, whose bits are an index into objects; a Reference carries a
// stream id that has to be looked up.
const Nrbf::Object* TreeBuilder::Target(const Value& value, bool& ok) {
  ok = true;
  if (value.kind == Value::Kind::Null) return nullptr;
  if (value.kind == Value::Kind::Object) return &_document.objects[static_cast<size_t>(value.bits)];
  if (value.kind == Value::Kind::Reference) {
    // The id goes through uint32_t to take the low 32 bits of the value and then regain its sign.
    // Ids can be negative: the encoder here gives negative ones to value types.
    const int32_t id = static_cast<int32_t>(static_cast<uint32_t>(value.bits));
    const uint32_t index = _document.ObjectIndexOfId(id);
    // kNoName doubles as the answer for an id that is not in the document.
    if (index == Nrbf::kNoName) {
      ok = Fail("reference to missing object " + std::to_string(id));
      return nullptr;
    }
    return &_document.objects[index];
  }
  ok = Fail("a record was expected where the stream holds a primitive value");
  return nullptr;
}

bool TreeBuilder::Enter(const Object& object) {
  uint8_t& state = _state[IndexOf(object)];
  // A finished record has state 0 again and is normally caught by Built before this point. A
  // nonzero state thus means that the record is reached from inside itself, and going on would
  // recurse without end.
  if (state != 0) return Fail("reference cycle");
  state = 1;
  return true;
}

bool TreeBuilder::CheckClass(const Object& object, std::string_view name, bool system,
                             std::initializer_list<MemberSpec> members) {
  // Tested before classIndex is used, as strings and arrays have no class description to look up.
  if (object.kind != Object::Kind::Class) return Fail(std::string("expected a ") + std::string(name) + " record");
  // Many records share one class description: check each description once per shape.
  const void* shape = name.data();  // expected names are constants: one address per record kind
  if (_validatedShape[object.classIndex] == shape) return true;
  // Success alone is remembered. A failed check needs no entry, since the decoding stops with it.
  if (!CheckClassOnce(object, name, system, members)) return false;
  _validatedShape[object.classIndex] = shape;
  return true;
}

// Does the full comparison of a class description with the expected shape: name, origin, member
// count, then member names and types in order. An extra, missing or reordered member is refused,
// because the Build methods read values by fixed index.
bool TreeBuilder::CheckClassOnce(const Object& object, std::string_view name, bool system,
                                 std::initializer_list<MemberSpec> members) {
  const Nrbf::ClassInfo& info = ClassOf(object);
  const bool nameMatches = system ? SameName(info.name, name) : info.name == name;
  if (!nameMatches || info.isSystem != system)
    return Fail("expected class " + std::string(name) + ", found " + info.name);
  // A class of the game must come from the library whose simple name is Assembly-CSharp; version
  // and key parts after the comma are ignored. System classes are told apart by isSystem and have
  // no library to look up.
  if (!system) {
    const Nrbf::Library* library = _document.FindLibrary(info.libraryId);
    if (library == nullptr || SimpleAssemblyName(library->name) != "Assembly-CSharp")
      return Fail("class " + info.name + " comes from another library");
  }
  // Both counts are compared: the names are indexed in the loop below, and the values by the
  // caller afterwards.
  if (info.memberNames.size() != members.size() || object.values.size() != members.size())
    return Fail("class " + info.name + " has other members than expected");
  size_t i = 0;
  for (const MemberSpec& spec : members) {
    if (info.memberNames[i] != spec.name)
      return Fail("class " + info.name + ": member " + info.memberNames[i] + " where " + spec.name + " was expected");
    // A description can come without member types. Names alone are checked then, and the Read
    // methods judge the type of each value when it is read.
    if (info.hasTypes) {
      const Nrbf::MemberType& type = info.memberTypes[i];
      bool typeMatches = type.binaryType == spec.binaryType;
      // The primitive type counts for a primitive or an array of primitives. For the other kinds
      // it says nothing, so it is left out of the comparison.
      if (typeMatches && (spec.binaryType == BinaryType::Primitive || spec.binaryType == BinaryType::PrimitiveArray))
        typeMatches = type.primitiveType == spec.primitiveType;
      // Without an expected type name any class of that kind passes. BuildScores uses this for the
      // comparer, whose actual class it checks itself.
      if (typeMatches && spec.typeName != nullptr) {
        if (spec.binaryType == BinaryType::Class) {
          const Nrbf::Library* library = _document.FindLibrary(type.libraryId);
          typeMatches = _document.Text(type.className) == spec.typeName && library != nullptr &&
                        SimpleAssemblyName(library->name) == "Assembly-CSharp";
        } else {
          // Generic system names carry assembly details that may differ, so they go through the
          // normalizing comparison, while game classes above have to match exactly.
          typeMatches = SameName(_document.Text(type.className), spec.typeName);
        }
      }
      if (!typeMatches) return Fail("class " + info.name + ": member " + spec.name + " has the wrong type");
    }
    ++i;
  }
  return true;
}

// Checks the value's own type even though the class was checked, because a description may have no
// member types. There is no conversion between integer types.
bool TreeBuilder::ReadInt32(const Value& value, const char* member, int32_t& out) {
  if (value.kind != Value::Kind::Primitive || value.primitiveType != PrimitiveType::Int32)
    return Fail(std::string(member) + ": expected a 32-bit integer");
  out = static_cast<int32_t>(static_cast<uint32_t>(value.bits));
  return true;
}

bool TreeBuilder::ReadBool(const Value& value, const char* member, bool& out) {
  if (value.kind != Value::Kind::Primitive || value.primitiveType != PrimitiveType::Boolean)
    return Fail(std::string(member) + ": expected a boolean");
  out = value.bits != 0;
  return true;
}

bool TreeBuilder::ReadFloat(const Value& value, const char* member, float& out) {
  if (value.kind != Value::Kind::Primitive || value.primitiveType != PrimitiveType::Single)
    return Fail(std::string(member) + ": expected a 32-bit float");
  // Copies the bit pattern, so NaN, infinities and negative zero arrive as they were stored.
  const uint32_t bits = static_cast<uint32_t>(value.bits);
  std::memcpy(&out, &bits, sizeof out);
  return true;
}

// The stream stores an enumeration as a small record with the single member value__. The number is
// returned as it stands, without a check against the named constants, and the caller casts it.
bool TreeBuilder::ReadEnum(const Value& value, const char* className, const char* member, int32_t& out) {
  bool ok;
  const Object* object = Target(value, ok);
  if (!ok) return false;
  if (object == nullptr) return Fail(std::string(member) + ": an enumeration value cannot be null");
  if (!Known(*object, className) && !CheckClass(*object, className, false, {Int32Member("value__")})) return false;
  return ReadInt32(object->values[0], member, out);
}

// Checks the array itself, not its elements, which the Build methods check one by one. The result
// is nullptr both for a null member and for a failure; ok tells them apart.
const Nrbf::Object* TreeBuilder::ClassArray(const Value& value, const char* elementClass, const char* member, bool& ok) {
  const Object* array = Target(value, ok);
  if (!ok || array == nullptr) return nullptr;
  // Set to false ahead of the checks, so that each early return below already reports failure. It
  // becomes true again only when all have passed.
  ok = false;
  if (array->kind != Object::Kind::Array || array->rank != 1 ||
      array->arrayType != Nrbf::BinaryArrayType::Single) {
    Fail(std::string(member) + ": expected a single-dimension array");
    return nullptr;
  }
  // The name decides which rule applies: system element types are compared in normalized form,
  // game types exactly and with their library.
  const bool system = std::string_view(elementClass).starts_with("System.");
  const Nrbf::MemberType& type = array->elementType;
  bool typeMatches;
  if (system) {
    typeMatches = type.binaryType == BinaryType::SystemClass && SameName(_document.Text(type.className), elementClass);
  } else {
    const Nrbf::Library* library = _document.FindLibrary(type.libraryId);
    typeMatches = type.binaryType == BinaryType::Class && _document.Text(type.className) == elementClass &&
                  library != nullptr && SimpleAssemblyName(library->name) == "Assembly-CSharp";
  }
  if (!typeMatches) {
    Fail(std::string(member) + ": array of another element type");
    return nullptr;
  }
  ok = true;
  return array;
}

// Reads the root's members in stream order and creates the game record last, when all the parts
// exist. The root needs no Enter: a reference back to it from below fails the class check there,
// since no other method accepts a GameDynamicData record.
GameDynamicData::Ptr TreeBuilder::BuildRoot() {
  const Object& root = _document.objects[_document.rootIndex];
  if (!CheckClass(root, "GameDynamicData", false,
                  {ClassMember("_players", "PlayerDynamicData[]"), Int32Member("_currentPlayerNum"),
                   ClassMember("_languageCode", "QXLocalization.LanguageCode"), BoolMember("_userLanguageUsed"),
                   ClassMember("_gameCenterDynamicData", "QXiOSKit.GameCenterDynamicData"),
                   ClassMember("<LanguageCode>k__BackingField", "QXLocalization.LanguageCode")}))
    return nullptr;
  bool ok;
  const Object* playerArray = ClassArray(root.values[0], "PlayerDynamicData", "_players", ok);
  if (!ok) return nullptr;
  GameDynamicData::PlayerArray players;
  // Checked before emplace, so that an oversized length in the file is refused without allocating
  // its slots.
  if (playerArray && playerArray->length > GameDynamicData::kMaxPlayerSlots) {
    Fail("_players: more than " + std::to_string(GameDynamicData::kMaxPlayerSlots) + " slots");
    return nullptr;
  }
  if (playerArray) {
    // Sizes the array before any player is built. Keep stores addresses of these slots, so the
    // vector must not grow while it is being filled. A null array leaves players disengaged, which
    // is distinct from an array with no slots.
    players.emplace(playerArray->length);
    if (!ForEachElement(*playerArray, [&](size_t i, const Value& v) { return BuildPlayer(v, (*players)[i]); }))
      return nullptr;
  }
  int32_t currentPlayerNum, unusedLanguage, language;
  bool userLanguageUsed;
  QXiOSKit::GameCenterDynamicData::Ptr gameCenter;
  // The chain stops at the first failure, so the variables declared above without a value are used
  // only after all five reads have succeeded.
  if (!ReadInt32(root.values[1], "_currentPlayerNum", currentPlayerNum) ||
      !ReadEnum(root.values[2], "QXLocalization.LanguageCode", "_languageCode", unusedLanguage) ||
      !ReadBool(root.values[3], "_userLanguageUsed", userLanguageUsed) ||
      !BuildGameCenter(root.values[4], gameCenter) ||
      !ReadEnum(root.values[5], "QXLocalization.LanguageCode", "<LanguageCode>k__BackingField", language))
    return nullptr;
  // Encode applies the same two bounds, 0 and kMaxPlayerNum; change them together, or a save could
  // be written that this check refuses.
  if (currentPlayerNum < 0) {
    Fail("_currentPlayerNum is negative");
    return nullptr;
  }
  if (currentPlayerNum > GameDynamicData::kMaxPlayerNum) {
    Fail("_currentPlayerNum is above " + std::to_string(GameDynamicData::kMaxPlayerNum));
    return nullptr;
  }
  return std::make_shared<GameDynamicData>(std::move(players), currentPlayerNum,
                                           static_cast<QXLocalization::LanguageCode>(unusedLanguage),
                                           userLanguageUsed, std::move(gameCenter),
                                           static_cast<QXLocalization::LanguageCode>(language));
}

bool TreeBuilder::BuildPlayer(const Value& value, PlayerDynamicData::Ptr& out) {
  bool ok;
  const Object* object = Target(value, ok);
  if (!ok) return false;
  // A null player is a valid empty slot: out stays null and the result is success.
  if (object == nullptr) return true;
  // Comes before Enter, because a player referred to by two slots is no cycle; both slots then
  // share one record.
  if (Built(*object, out)) return true;
  if (!Enter(*object)) return false;
  if (!Known(*object, "PlayerDynamicData") &&
      !CheckClass(*object, "PlayerDynamicData", false,
                  {ClassMember("_worlds", "WorldDynamicData[]"), Int32Member("_lastPlayedLevelNum"),
                   Int32Member("_lastPlayedWorldNum"), BoolMember("_speedUpPickupsHintWasShown"),
                   BoolMember("_lateColorSwitchHintWasShown"), BoolMember("_firstGameStart"),
                   ClassMember("LocalSettings", "PlayerDynamicData+LocalSettingsData")}))
    return false;
  const Object* worldArray = ClassArray(object->values[0], "WorldDynamicData", "_worlds", ok);
  if (!ok) return false;
  PlayerDynamicData::WorldArray worlds;
  if (worldArray) {
    // Like the player array, sized once before its slots are filled, so that the addresses kept
    // for the worlds hold.
    worlds.emplace(worldArray->length);
    if (!ForEachElement(*worldArray, [&](size_t i, const Value& v) { return BuildWorld(v, (*worlds)[i]); }))
      return false;
  }
  int32_t lastLevel, lastWorld;
  bool speedUpHint, lateSwitchHint, firstGameStart;
  PlayerDynamicData::LocalSettingsData settings;
  if (!ReadInt32(object->values[1], "_lastPlayedLevelNum", lastLevel) ||
      !ReadInt32(object->values[2], "_lastPlayedWorldNum", lastWorld) ||
      !ReadBool(object->values[3], "_speedUpPickupsHintWasShown", speedUpHint) ||
      !ReadBool(object->values[4], "_lateColorSwitchHintWasShown", lateSwitchHint) ||
      !ReadBool(object->values[5], "_firstGameStart", firstGameStart) ||
      !BuildSettings(object->values[6], settings))
    return false;
  // The moves matter beyond speed: they carry the world slots over without relocating them, as
  // Built may still read them for a later player.
  out = std::make_shared<PlayerDynamicData>(std::move(worlds), lastLevel, lastWorld, speedUpHint,
                                            lateSwitchHint, firstGameStart, settings);
  // Keep has to follow the assignment to out, as a later Built copies whatever the slot holds.
  // Leave then reopens the record for later references.
  Keep(*object, out);
  Leave(*object);
  return true;
}

// Settings are a value type, copied into each player, so there is no Built or Keep, and null is an
// error. On failure out may be partly filled; the caller drops it.
bool TreeBuilder::BuildSettings(const Value& value, PlayerDynamicData::LocalSettingsData& out) {
  bool ok;
  const Object* object = Target(value, ok);
  if (!ok) return false;
  if (object == nullptr) return Fail("LocalSettings: a settings value cannot be null");
  if (!Known(*object, "PlayerDynamicData+LocalSettingsData") &&
      !CheckClass(*object, "PlayerDynamicData+LocalSettingsData", false,
                  {ClassMember("LevelSelelectionLeaderboardScope", "LeaderboardsManager+LeaderboardScope"),
                   FloatMember("MusicVolume"), FloatMember("SoundVolume"), BoolMember("FlipControls")}))
    return false;
  int32_t scope;
  if (!ReadEnum(object->values[0], "LeaderboardsManager+LeaderboardScope", "LevelSelelectionLeaderboardScope", scope) ||
      !ReadFloat(object->values[1], "MusicVolume", out.MusicVolume) ||
      !ReadFloat(object->values[2], "SoundVolume", out.SoundVolume) ||
      !ReadBool(object->values[3], "FlipControls", out.FlipControls))
    return false;
  out.LevelSelelectionLeaderboardScope = static_cast<LeaderboardScope>(scope);
  return true;
}

// Follows the same steps as BuildPlayer. The two level arrays may refer to the same level records,
// in which case the second array receives the pointers built for the first.
bool TreeBuilder::BuildWorld(const Value& value, WorldDynamicData::Ptr& out) {
  bool ok;
  const Object* object = Target(value, ok);
  if (!ok) return false;
  if (object == nullptr) return true;
  if (Built(*object, out)) return true;
  if (!Enter(*object)) return false;
  if (!Known(*object, "WorldDynamicData") &&
      !CheckClass(*object, "WorldDynamicData", false,
                  {ClassMember("_levelsData", "LevelDynamicData[]"),
                   ClassMember("_presentedLevelsData", "LevelDynamicData[]"), BoolMember("_unlockWasShown")}))
    return false;
  WorldDynamicData::LevelArray levels, presented;
  bool unlockWasShown;
  if (!BuildLevelArray(object->values[0], "_levelsData", levels) ||
      !BuildLevelArray(object->values[1], "_presentedLevelsData", presented) ||
      !ReadBool(object->values[2], "_unlockWasShown", unlockWasShown))
    return false;
  out = std::make_shared<WorldDynamicData>(std::move(levels), std::move(presented), unlockWasShown);
  Keep(*object, out);
  Leave(*object);
  return true;
}

// A null member leaves out disengaged, and the encoder writes it as null again. The array object
// itself is not remembered: two members that refer to one array get a vector each, though their
// slots share the same level records.
bool TreeBuilder::BuildLevelArray(const Value& value, const char* member, WorldDynamicData::LevelArray& out) {
  bool ok;
  const Object* levelArray = ClassArray(value, "LevelDynamicData", member, ok);
  if (!ok) return false;
  if (!levelArray) return true;
  out.emplace(levelArray->length);
  return ForEachElement(*levelArray, [&](size_t i, const Value& v) { return BuildLevel(v, (*out)[i]); });
}

bool TreeBuilder::BuildLevel(const Value& value, LevelDynamicData::Ptr& out) {
  bool ok;
  const Object* object = Target(value, ok);
  if (!ok) return false;
  if (object == nullptr) return true;
  if (Built(*object, out)) return true;
  // No cycle guard: a level record holds nothing but its flags array.
  if (!Known(*object, "LevelDynamicData") &&
      !CheckClass(*object, "LevelDynamicData", false,
                  {{"_objectives", BinaryType::PrimitiveArray, PrimitiveType::Boolean, nullptr},
                   FloatMember("_progress"), FloatMember("_time"), BoolMember("_finished")}))
    return false;
  // The flags are an array of primitives, which ClassArray does not handle, so its kind, rank and
  // element type are checked here.
  const Object* flags = Target(object->values[0], ok);
  if (!ok) return false;
  if (flags == nullptr || flags->kind != Object::Kind::Array || flags->rank != 1 ||
      flags->elementType.binaryType != BinaryType::Primitive ||
      flags->elementType.primitiveType != PrimitiveType::Boolean)
    return Fail("_objectives: expected an array of booleans");
  // The exact length is required before the loop below indexes values up to the fixed size of
  // objectives.
  if (flags->length != LevelDynamicData::kNumberOfObjectives)
    return Fail("_objectives: expected 4 flags, found " + std::to_string(flags->length));
  LevelDynamicData::ObjectiveFlags objectives{};
  // Copies the flags into the record, so two levels that refer to one array object each end up
  // with their own.
  for (size_t i = 0; i < objectives.size(); ++i) objectives[i] = flags->values[i].bits != 0;
  float progress, time;
  bool finished;
  if (!ReadFloat(object->values[1], "_progress", progress) || !ReadFloat(object->values[2], "_time", time) ||
      !ReadBool(object->values[3], "_finished", finished))
    return false;
  out = NewLevel(LevelDynamicData(objectives, progress, time, finished));
  // Two slots that refer to one level record, for instance in _levelsData and
  // _presentedLevelsData, share it in the tree as well.
  Keep(*object, out);
  return true;
}

bool TreeBuilder::BuildGameCenter(const Value& value, QXiOSKit::GameCenterDynamicData::Ptr& out) {
  bool ok;
  const Object* object = Target(value, ok);
  if (!ok) return false;
  if (object == nullptr) return true;
  if (Built(*object, out)) return true;
  if (!Enter(*object)) return false;
  if (!Known(*object, "QXiOSKit.GameCenterDynamicData") &&
      !CheckClass(*object, "QXiOSKit.GameCenterDynamicData", false,
                  {{"_nonSubmittedScores", BinaryType::SystemClass, PrimitiveType::None, kDictionaryName.data()},
                   {"_submittedScores", BinaryType::SystemClass, PrimitiveType::None, kDictionaryName.data()},
                   ClassMember("_lastLoadedAchievements", "QXiOSKit.Achievement[]")}))
    return false;
  QXiOSKit::GameCenterDynamicData::Scores pending, confirmed;
  if (!BuildScores(object->values[0], "_nonSubmittedScores", pending) ||
      !BuildScores(object->values[1], "_submittedScores", confirmed))
    return false;
  // Accepts a plain null only. The encoder writes a null in this place without looking at the
  // tree, so an array accepted here would be lost at the next save.
  if (object->values[2].kind != Value::Kind::Null)
    return Fail("_lastLoadedAchievements: achievements are never saved");
  out = std::make_shared<QXiOSKit::GameCenterDynamicData>(std::move(pending), std::move(confirmed));
  Keep(*object, out);
  Leave(*object);
  return true;
}

// Rebuilds one dictionary from its parts. There is no Built or Keep, so a dictionary referred to
// twice is decoded twice. It needs no cycle guard either, as its entries hold just strings and
// numbers. A null member leaves out empty and succeeds.
bool TreeBuilder::BuildScores(const Value& value, const char* member, QXiOSKit::GameCenterDynamicData::Scores& out) {
  bool ok;
  const Object* object = Target(value, ok);
  if (!ok) return false;
  if (object == nullptr) return true;
  const MemberSpec comparer{"Comparer", BinaryType::SystemClass, PrimitiveType::None, nullptr};
  const MemberSpec pairs{"KeyValuePairs", BinaryType::SystemClass, PrimitiveType::None, kPairArrayName.data()};
  // Decided by the member count, not by HashSize. The kind is tested first because ClassOf needs a
  // class record; for any other object withPairs is false and CheckClass reports the problem.
  const bool withPairs = object->kind == Object::Kind::Class && ClassOf(*object).memberNames.size() == 4;
  const bool shapeOk =
      withPairs ? CheckClass(*object, kDictionaryName, true, {Int32Member("Version"), comparer, Int32Member("HashSize"), pairs})
                : CheckClass(*object, kDictionaryName, true, {Int32Member("Version"), comparer, Int32Member("HashSize")});
  if (!shapeOk) return false;
  int32_t version, hashSize;
  if (!ReadInt32(object->values[0], "Version", version) || !ReadInt32(object->values[2], "HashSize", hashSize))
    return false;
  const Object* comparerObject = Target(object->values[1], ok);
  if (!ok) return false;
  // A null comparer is accepted. Otherwise its class name decides, and its members, if it has any,
  // are not read.
  if (comparerObject != nullptr) {
    if (comparerObject->kind != Object::Kind::Class || !ClassOf(*comparerObject).isSystem)
      return Fail(std::string(member) + ": unknown comparer");
    bool known = false;
    for (std::string_view name : kAcceptedComparers) known = known || SameName(ClassOf(*comparerObject).name, name);
    if (!known) return Fail(std::string(member) + ": unknown comparer " + ClassOf(*comparerObject).name);
  }
  std::vector<ScoreDictionary::Pair> entries;
  if (withPairs) {
    const Object* pairArray = ClassArray(object->values[3], kPairName.data(), member, ok);
    if (!ok) return false;
    if (!pairArray) return Fail(std::string(member) + ": entries missing");
    entries.reserve(pairArray->length);
    size_t present = 0;
    // ForEachElement skips nulls and null runs, so present falls short of length if there is any:
    // an array of length 5 with a run of 2 nulls gives 3. Past this test each value stands for
    // exactly one entry.
    ForEachElement(*pairArray, [&](size_t, const Value&) { ++present; return true; });
    if (present != pairArray->length) return Fail(std::string(member) + ": null entry");
    for (const Value& pairValue : pairArray->values) {
      const Object* pair = Target(pairValue, ok);
      if (!ok) return false;
      if (pair == nullptr) return Fail(std::string(member) + ": null entry");
      if (!Known(*pair, kPairName) &&
          !CheckClass(*pair, kPairName, true,
                      {{"key", BinaryType::String, PrimitiveType::None, nullptr}, Int32Member("value")}))
        return false;
      // The key may be stored in place or be a reference to a string that appeared earlier; Target
      // resolves both. WriteStringValue produces the second form for repeated texts.
      const Object* key = Target(pair->values[0], ok);
      if (!ok) return false;
      if (key == nullptr || key->kind != Object::Kind::String) return Fail(std::string(member) + ": key is not a string");
      int32_t score;
      if (!ReadInt32(pair->values[1], "value", score)) return false;
      entries.emplace_back(_document.Text(key->text), score);
    }
  }
  // Version and hash size are handed over with the entries, in stream order, because the encoder
  // writes both numbers back. An empty result means that the parts do not fit together.
  out = ScoreDictionary::FromStream(version, hashSize, std::move(entries));
  if (!out) return Fail(std::string(member) + ": duplicate key or bad size");
  return true;
}

// ---------------------------------------------------------------------------------------
// Encoding, in the order the runtime's formatter writes: the root, then every referenced
// object in the order it was first met; value types inline; strings inline at first use.

class StreamWriter {
 public:
  // Filled by appending only: no length or offset is patched afterwards. That is why counts are
  // written ahead of their elements and array slots have to be known at the start.
  std::vector<uint8_t> bytes;

  StreamWriter() { bytes.reserve(16 * 1024); }
  void U8(uint8_t value) { bytes.push_back(value); }
  // Shifts fix the order as lowest byte first on any machine; -1 becomes four bytes of 0xFF. The
  // conversion to unsigned makes the shifts well defined for negative values.
  void I32(int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    const uint8_t little[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                               static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    bytes.insert(bytes.end(), little, little + 4);
  }
  void F32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    I32(static_cast<int32_t>(bits));
  }
  void Bool(bool value) { U8(value ? 1 : 0); }
  // Writes the byte length in groups of 7 bits, lowest first, with the top bit set while more
  // follow, and then the text. A length of 200 gives 0xC8 0x01: the low 7 bits are 72, plus 0x80,
  // then 1. An empty text still gets one zero byte, hence the do-while. The limit keeps the length
  // within a signed 32-bit number.
  void String(std::string_view text) {
    if (text.size() > 0x7FFFFFFF) throw SaveFileError("a text is too long for the save file");
    uint32_t length = static_cast<uint32_t>(text.size());
    do {
      uint8_t byte = length & 0x7F;
      length >>= 7;
      if (length != 0) byte |= 0x80;
      U8(byte);
    } while (length != 0);
    bytes.insert(bytes.end(), text.begin(), text.end());
  }
  void Record(Nrbf::RecordType type) { U8(static_cast<uint8_t>(type)); }
};

// Description of a class as it is written. The pointer in name is not owned, so it has to be a
// literal or belong to a static string, whereas typeName is a std::string because some names are
// put together at run time.
struct ClassLayout {
  const char* name;
  bool system;
  struct Member {
    const char* name;
    BinaryType binaryType;
    PrimitiveType primitiveType;
    std::string typeName;
  };
  // The order here is the order of the names in the class header, and WritePending writes the
  // values in this same order without naming them.
  std::vector<Member> members;
};

// Builds a generic type name with full assemblies: "X`2" with String and Int32 gives
// "X`2[[System.String, mscorlib, ...],[System.Int32, mscorlib, ...]]", and array adds "[]".
// SameSystemName reduces the result to the short form in the constants at the top.
std::string CoreQualified(std::string_view generic, std::initializer_list<const char*> arguments, bool array = false) {
  std::string name(generic);
  name += "[";
  bool first = true;
  for (const char* argument : arguments) {
    if (!first) name += ",";
    first = false;
    name += "[";
    name += argument;
    name += ", ";
    name += kCoreLibrary;
    name += "]";
  }
  name += "]";
  if (array) name += "[]";
  return name;
}

// Writes one tree. Ids, class layouts already described and strings already written are state of a
// single stream, so an encoder is not reused. The queue holds raw addresses into the game, which
// must stay unchanged until Encode returns.
class TreeEncoder {
 public:
  std::vector<uint8_t> Encode(const GameDynamicData& game);

 private:
  // The kind fixes the type that WritePending casts item back to, so Schedule must be given a
  // matching pair. It takes the low four bits of the id key, which has room for 16 kinds.
  enum class PendingKind { Players, Player, Worlds, World, Levels, Level, Flags, GameCenter, Scores, Pairs, Comparer };
  struct Pending {
    PendingKind kind;
    const void* item;
    int32_t id;
  };

  // Ids start at 1, which leaves 0 free to mean "not written yet" in _libraryId and _layouts.
  int32_t NextId() { return ++_lastId; }
  // The id of a reference object, scheduling it for writing when met for the first time.
  int32_t Schedule(PendingKind kind, const void* item);
  void Reference(PendingKind kind, const void* item);
  void Library();
  // Class record header: the full layout the first time, then only a pointer to it.
  enum class LayoutKind { Game, Player, Settings, World, Level, GameCenter, Dictionary3, Dictionary4, Comparer, Pair, LanguageCode, Scope, Count };
  void ClassHeader(int32_t id, const ClassLayout& layout, LayoutKind kind);
  void NullRun(uint32_t count);
  template <typename T, typename F>
  void ReferenceArray(int32_t id, const char* elementClass, const std::vector<T>& slots, F&& writeElement);
  void WriteEnum(const char* className, int32_t value);
  void WritePending(const Pending& pending);
  void WriteStringValue(const std::string& text);

  StreamWriter _out;
  int32_t _lastId = 0;
  int32_t _libraryId = 0;
  // Compared with the reader's budget at the end of Encode. The flag arrays of the levels are not
  // counted, as they hold primitives.
  size_t _arraySlots = 0;  // elements of the object arrays written, nulls included
  // One id per object met, keyed by address and kind (a level and its flags array share an
  // address). Open addressing: the table is sized once per tree and never shrinks.
  struct IdSlot {
    uint64_t key = 0;
    int32_t id = 0;
  };
  // The size has to be a power of two, because the lookup masks the hash with size - 1. Key 0
  // marks a free slot; no scheduled item produces it, as null pointers are handled before
  // Schedule.
  std::vector<IdSlot> _ids = std::vector<IdSlot>(1024);
  size_t _idCount = 0;
  int32_t* FindOrInsertId(uint64_t key, bool& inserted);
  // Keyed by text rather than by address, so equal keys in the two score dictionaries share one
  // string record.
  std::unordered_map<std::string, int32_t> _strings;
  int32_t _layouts[static_cast<int>(LayoutKind::Count)] = {};  // metadata id per class, 0 = not written yet
  std::vector<Pending> _queue;
  size_t _queueHead = 0;
  // Only its address is used: it gives the comparer, which has no object in the tree, a fixed
  // identity for Schedule. Both dictionaries therefore refer to one comparer record.
  static const char kComparerKey;  // the one shared default comparer
};

const char TreeEncoder::kComparerKey = 0;

const ClassLayout& GameLayout() {
  // The member order has to agree with the list in BuildRoot and with the writes in Encode, since
  // the values follow the header by position.
  static const ClassLayout layout{"GameDynamicData", false,
      {{"_players", BinaryType::Class, PrimitiveType::None, "PlayerDynamicData[]"},
       {"_currentPlayerNum", BinaryType::Primitive, PrimitiveType::Int32, ""},
       {"_languageCode", BinaryType::Class, PrimitiveType::None, "QXLocalization.LanguageCode"},
       {"_userLanguageUsed", BinaryType::Primitive, PrimitiveType::Boolean, ""},
       {"_gameCenterDynamicData", BinaryType::Class, PrimitiveType::None, "QXiOSKit.GameCenterDynamicData"},
       {"<LanguageCode>k__BackingField", BinaryType::Class, PrimitiveType::None, "QXLocalization.LanguageCode"}}};
  return layout;
}

const ClassLayout& PlayerLayout() {
  static const ClassLayout layout{"PlayerDynamicData", false,
      {{"_worlds", BinaryType::Class, PrimitiveType::None, "WorldDynamicData[]"},
       {"_lastPlayedLevelNum", BinaryType::Primitive, PrimitiveType::Int32, ""},
       {"_lastPlayedWorldNum", BinaryType::Primitive, PrimitiveType::Int32, ""},
       {"_speedUpPickupsHintWasShown", BinaryType::Primitive, PrimitiveType::Boolean, ""},
       {"_lateColorSwitchHintWasShown", BinaryType::Primitive, PrimitiveType::Boolean, ""},
       {"_firstGameStart", BinaryType::Primitive, PrimitiveType::Boolean, ""},
       {"LocalSettings", BinaryType::Class, PrimitiveType::None, "PlayerDynamicData+LocalSettingsData"}}};
  return layout;
}

const ClassLayout& SettingsLayout() {
  static const ClassLayout layout{"PlayerDynamicData+LocalSettingsData", false,
      {{"LevelSelelectionLeaderboardScope", BinaryType::Class, PrimitiveType::None, "LeaderboardsManager+LeaderboardScope"},
       {"MusicVolume", BinaryType::Primitive, PrimitiveType::Single, ""},
       {"SoundVolume", BinaryType::Primitive, PrimitiveType::Single, ""},
       {"FlipControls", BinaryType::Primitive, PrimitiveType::Boolean, ""}}};
  return layout;
}

const ClassLayout& WorldLayout() {
  static const ClassLayout layout{"WorldDynamicData", false,
      {{"_levelsData", BinaryType::Class, PrimitiveType::None, "LevelDynamicData[]"},
       {"_presentedLevelsData", BinaryType::Class, PrimitiveType::None, "LevelDynamicData[]"},
       {"_unlockWasShown", BinaryType::Primitive, PrimitiveType::Boolean, ""}}};
  return layout;
}

const ClassLayout& LevelLayout() {
  static const ClassLayout layout{"LevelDynamicData", false,
      {{"_objectives", BinaryType::PrimitiveArray, PrimitiveType::Boolean, ""},
       {"_progress", BinaryType::Primitive, PrimitiveType::Single, ""},
       {"_time", BinaryType::Primitive, PrimitiveType::Single, ""},
       {"_finished", BinaryType::Primitive, PrimitiveType::Boolean, ""}}};
  return layout;
}

const ClassLayout& GameCenterLayout() {
  static const ClassLayout layout{"QXiOSKit.GameCenterDynamicData", false,
      {{"_nonSubmittedScores", BinaryType::SystemClass, PrimitiveType::None,
        CoreQualified("System.Collections.Generic.Dictionary`2", {"System.String", "System.Int32"})},
       {"_submittedScores", BinaryType::SystemClass, PrimitiveType::None,
        CoreQualified("System.Collections.Generic.Dictionary`2", {"System.String", "System.Int32"})},
       {"_lastLoadedAchievements", BinaryType::Class, PrimitiveType::None, "QXiOSKit.Achievement[]"}}};
  return layout;
}

const std::string& ComparerName() {
  static const std::string name =
      CoreQualified("System.Collections.Generic.GenericEqualityComparer`1", {"System.String"});
  return name;
}

// The class is described in two ways, with and without KeyValuePairs, so it needs a LayoutKind for
// each: a later record refers back to a description and has to have exactly its members. The
// static name outlives both layouts, which keep its c_str pointer.
const ClassLayout& DictionaryLayout(bool withPairs) {
  static const std::string name = CoreQualified("System.Collections.Generic.Dictionary`2", {"System.String", "System.Int32"});
  static const ClassLayout empty{name.c_str(), true,
      {{"Version", BinaryType::Primitive, PrimitiveType::Int32, ""},
       {"Comparer", BinaryType::SystemClass, PrimitiveType::None, ComparerName()},
       {"HashSize", BinaryType::Primitive, PrimitiveType::Int32, ""}}};
  static const ClassLayout full{name.c_str(), true,
      {{"Version", BinaryType::Primitive, PrimitiveType::Int32, ""},
       {"Comparer", BinaryType::SystemClass, PrimitiveType::None, ComparerName()},
       {"HashSize", BinaryType::Primitive, PrimitiveType::Int32, ""},
       {"KeyValuePairs", BinaryType::SystemClass, PrimitiveType::None,
        CoreQualified("System.Collections.Generic.KeyValuePair`2", {"System.String", "System.Int32"}, true)}}};
  return withPairs ? full : empty;
}

const std::string& PairName() {
  static const std::string name = CoreQualified("System.Collections.Generic.KeyValuePair`2", {"System.String", "System.Int32"});
  return name;
}

const ClassLayout& PairLayout() {
  static const ClassLayout layout{PairName().c_str(), true,
      {{"key", BinaryType::String, PrimitiveType::None, ""},
       {"value", BinaryType::Primitive, PrimitiveType::Int32, ""}}};
  return layout;
}

// Knows two enumerations and answers scope for any name other than the language one. A third
// enumeration needs a branch here, a LayoutKind and a matching choice in WriteEnum.
const ClassLayout& EnumLayout(const char* name) {
  static const ClassLayout language{"QXLocalization.LanguageCode", false,
                                    {{"value__", BinaryType::Primitive, PrimitiveType::Int32, ""}}};
  static const ClassLayout scope{"LeaderboardsManager+LeaderboardScope", false,
                                 {{"value__", BinaryType::Primitive, PrimitiveType::Int32, ""}}};
  return std::string_view(name) == language.name ? language : scope;
}

// Returns the id field for key, inserting a free slot if the key is new. The pointer is valid only
// until the next call, which may replace the table, so Schedule stores the id at once.
int32_t* TreeEncoder::FindOrInsertId(uint64_t key, bool& inserted) {
  // Keeps at least half of the slots free, so that the probing below stays short and always meets
  // a free one. With 1024 slots the table doubles once 512 are taken.
  if (2 * (_idCount + 1) > _ids.size()) {
    std::vector<IdSlot> old(_ids.size() * 2);
    // After the swap _ids is the empty table of twice the size and old holds the entries.
    // Reinserting them cannot trigger another doubling, as they fill at most a quarter of it.
    old.swap(_ids);
    _idCount = 0;
    for (const IdSlot& slot : old) {
      if (slot.key == 0) continue;
      bool unused;
      *FindOrInsertId(slot.key, unused) = slot.id;
    }
  }
  const size_t mask = _ids.size() - 1;
  // Keys are addresses, whose low bits vary little. The multiplication spreads them, and the shift
  // takes bits from higher up, where they are mixed better. Collisions move on to the next slot,
  // wrapping at the end.
  size_t index = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
  while (_ids[index].key != 0 && _ids[index].key != key) index = (index + 1) & mask;
  inserted = _ids[index].key == 0;
  if (inserted) {
    _ids[index].key = key;
    ++_idCount;
  }
  return &_ids[index].id;
}

int32_t TreeEncoder::Schedule(PendingKind kind, const void* item) {
  // Combines address and kind because one address can stand for two records: the same
  // ScoreDictionary is scheduled once as Scores and once as Pairs, and each needs its own id.
  const uint64_t key = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item)) << 4) | static_cast<uint64_t>(kind);
  bool inserted;
  int32_t* slot = FindOrInsertId(key, inserted);
  if (!inserted) {
    // Raises the counter without using the number, so ids in the stream can have gaps. Taking this
    // out would shift the ids of everything that follows.
    ++_lastId;  // the runtime's writer spends an id on every lookup, new object or not
    return *slot;
  }
  const int32_t id = NextId();
  *slot = id;
  // The record itself is written later, when the queue gets there; until then the stream holds
  // references to an id that has not appeared yet.
  _queue.push_back({kind, item, id});
  return id;
}

void TreeEncoder::Reference(PendingKind kind, const void* item) {
  if (item == nullptr) {
    _out.Record(Nrbf::RecordType::ObjectNull);
    return;
  }
  const int32_t id = Schedule(kind, item);
  _out.Record(Nrbf::RecordType::MemberReference);
  _out.I32(id);
}

// Writes the library record at its first call only. It has to come before the first class record
// that names its id, which is the root's, so it lands right after the stream header.
void TreeEncoder::Library() {
  if (_libraryId != 0) return;
  _libraryId = NextId();
  _out.Record(Nrbf::RecordType::BinaryLibrary);
  _out.I32(_libraryId);
  _out.String(SaveStreamCodec::kLibraryName);
}

void TreeEncoder::ClassHeader(int32_t id, const ClassLayout& layout, LayoutKind kind) {
  // The library takes its id here, after the caller has already taken the object's. For the root
  // this gives object id 1 and library id 2.
  if (!layout.system) Library();
  int32_t& metadataId = _layouts[static_cast<int>(kind)];
  // A class described earlier needs just the id of the record that carried the description. That
  // id may be negative, as with the enumerations, so the test is against 0 and not for a positive
  // number.
  if (metadataId != 0) {
    _out.Record(Nrbf::RecordType::ClassWithId);
    _out.I32(id);
    _out.I32(metadataId);
    return;
  }
  metadataId = id;
  _out.Record(layout.system ? Nrbf::RecordType::SystemClassWithMembersAndTypes
                            : Nrbf::RecordType::ClassWithMembersAndTypes);
  _out.I32(id);
  _out.String(layout.name);
  _out.I32(static_cast<int32_t>(layout.members.size()));
  // Three separate passes, because the format lists all names, then all type codes, then the extra
  // type details. Strings have no extra detail and fall to the default case.
  for (const ClassLayout::Member& member : layout.members) _out.String(member.name);
  for (const ClassLayout::Member& member : layout.members) _out.U8(static_cast<uint8_t>(member.binaryType));
  for (const ClassLayout::Member& member : layout.members) {
    switch (member.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: _out.U8(static_cast<uint8_t>(member.primitiveType)); break;
      case BinaryType::SystemClass: _out.String(member.typeName); break;
      case BinaryType::Class:
        _out.String(member.typeName);
        _out.I32(_libraryId);
        break;
      default: break;
    }
  }
  if (!layout.system) _out.I32(_libraryId);
}

// Picks the shortest form: one byte for a single null, two for a run of 2 to 255, five from 256
// on. Callers do not pass 0, which would come out as an empty run.
void TreeEncoder::NullRun(uint32_t count) {
  if (count == 1) {
    _out.Record(Nrbf::RecordType::ObjectNull);
  } else if (count < 256) {
    _out.Record(Nrbf::RecordType::ObjectNullMultiple256);
    _out.U8(static_cast<uint8_t>(count));
  } else {
    _out.Record(Nrbf::RecordType::ObjectNullMultiple);
    _out.I32(static_cast<int32_t>(count));
  }
}

template <typename T, typename F>
void TreeEncoder::ReferenceArray(int32_t id, const char* elementClass, const std::vector<T>& slots, F&& writeElement) {
  Library();
  _out.Record(Nrbf::RecordType::BinaryArray);
  _out.I32(id);
  _out.U8(static_cast<uint8_t>(Nrbf::BinaryArrayType::Single));
  _out.I32(1);
  _out.I32(static_cast<int32_t>(slots.size()));
  // Counts nulls too, since the reader allocates a slot for each of them although a run takes few
  // bytes.
  _arraySlots += slots.size();
  _out.U8(static_cast<uint8_t>(BinaryType::Class));
  _out.String(elementClass);
  _out.I32(_libraryId);
  uint32_t nulls = 0;
  for (const T& slot : slots) {
    if (!slot) {
      ++nulls;
      continue;
    }
    if (nulls > 0) NullRun(nulls);
    nulls = 0;
    writeElement(slot);
  }
  // Nulls at the end have no later element to flush them. Left out, the array would hold fewer
  // elements than its header promises.
  if (nulls > 0) NullRun(nulls);
}

void TreeEncoder::WriteEnum(const char* className, int32_t value) {
  const ClassLayout& layout = EnumLayout(className);
  // Value types are written in place and get a negative id, drawn from the same counter as the
  // others. With all members present, the root's two language codes get -4 and -6, and the second
  // refers to the description of the first.
  ClassHeader(-NextId(), layout, layout.name == std::string_view("QXLocalization.LanguageCode") ? LayoutKind::LanguageCode : LayoutKind::Scope);
  _out.I32(value);
}

void TreeEncoder::WriteStringValue(const std::string& text) {
  auto found = _strings.find(text);
  if (found != _strings.end()) {
    // A repeated string uses up an id just as a repeated object does in Schedule.
    ++_lastId;
    _out.Record(Nrbf::RecordType::MemberReference);
    _out.I32(found->second);
    return;
  }
  const int32_t id = NextId();
  _strings.emplace(text, id);
  _out.Record(Nrbf::RecordType::BinaryObjectString);
  _out.I32(id);
  _out.String(text);
}

// Writes the record for one queued object. References met on the way are scheduled, not followed,
// so the depth of the tree does not become recursion. The writes in each class case have to keep
// the member order of its layout.
void TreeEncoder::WritePending(const Pending& pending) {
  switch (pending.kind) {
    case PendingKind::Players: {
      const auto& players = *static_cast<const std::vector<PlayerDynamicData::Ptr>*>(pending.item);
      ReferenceArray(pending.id, "PlayerDynamicData", players,
                     [&](const PlayerDynamicData::Ptr& player) { Reference(PendingKind::Player, player.get()); });
      break;
    }
    case PendingKind::Player: {
      const auto& player = *static_cast<const PlayerDynamicData*>(pending.item);
      ClassHeader(pending.id, PlayerLayout(), LayoutKind::Player);
      // The address of the vector inside the optional identifies the array, so the accessor has to
      // return the same object each time and not a copy.
      Reference(PendingKind::Worlds, player.WorldsSlots() ? &*player.WorldsSlots() : nullptr);
      _out.I32(player.LastPlayedLevelNum());
      _out.I32(player.LastPlayedWorldNum());
      _out.Bool(player.SpeedUpPickupsHintWasShown());
      _out.Bool(player.LateColorSwitchHintWasShown());
      _out.Bool(player.FirstGameStart());
      // Settings are stored inside the player as a value type: their header and four values follow
      // here directly, with the scope enumeration nested among them.
      ClassHeader(-NextId(), SettingsLayout(), LayoutKind::Settings);
      WriteEnum("LeaderboardsManager+LeaderboardScope",
                static_cast<int32_t>(player.LocalSettings.LevelSelelectionLeaderboardScope));
      _out.F32(player.LocalSettings.MusicVolume);
      _out.F32(player.LocalSettings.SoundVolume);
      _out.Bool(player.LocalSettings.FlipControls);
      break;
    }
    case PendingKind::Worlds: {
      const auto& worlds = *static_cast<const std::vector<WorldDynamicData::Ptr>*>(pending.item);
      ReferenceArray(pending.id, "WorldDynamicData", worlds,
                     [&](const WorldDynamicData::Ptr& world) { Reference(PendingKind::World, world.get()); });
      break;
    }
    case PendingKind::World: {
      const auto& world = *static_cast<const WorldDynamicData*>(pending.item);
      ClassHeader(pending.id, WorldLayout(), LayoutKind::World);
      Reference(PendingKind::Levels, world.LevelsDataSlots() ? &*world.LevelsDataSlots() : nullptr);
      Reference(PendingKind::Levels, world.PresentedLevelsDataSlots() ? &*world.PresentedLevelsDataSlots() : nullptr);
      _out.Bool(world.UnlockWasShown());
      break;
    }
    case PendingKind::Levels: {
      const auto& levels = *static_cast<const std::vector<LevelDynamicData::Ptr>*>(pending.item);
      ReferenceArray(pending.id, "LevelDynamicData", levels,
                     [&](const LevelDynamicData::Ptr& level) { Reference(PendingKind::Level, level.get()); });
      break;
    }
    case PendingKind::Level: {
      const auto& level = *static_cast<const LevelDynamicData*>(pending.item);
      ClassHeader(pending.id, LevelLayout(), LayoutKind::Level);
      // Uses the address of the array inside the level, so Objectives has to return a reference;
      // the address of a temporary would be stale when the queue reaches it.
      Reference(PendingKind::Flags, &level.Objectives());
      _out.F32(level.Progress());
      _out.F32(level.Time());
      _out.Bool(level.IsFinished());
      break;
    }
    case PendingKind::Flags: {
      const auto& flags = *static_cast<const LevelDynamicData::ObjectiveFlags*>(pending.item);
      _out.Record(Nrbf::RecordType::ArraySinglePrimitive);
      _out.I32(pending.id);
      _out.I32(static_cast<int32_t>(flags.size()));
      _out.U8(static_cast<uint8_t>(PrimitiveType::Boolean));
      for (bool flag : flags) _out.Bool(flag);
      break;
    }
    case PendingKind::GameCenter: {
      const auto& gameCenter = *static_cast<const QXiOSKit::GameCenterDynamicData*>(pending.item);
      ClassHeader(pending.id, GameCenterLayout(), LayoutKind::GameCenter);
      Reference(PendingKind::Scores, gameCenter.NonSubmittedScores() ? &*gameCenter.NonSubmittedScores() : nullptr);
      Reference(PendingKind::Scores, gameCenter.SubmittedScores() ? &*gameCenter.SubmittedScores() : nullptr);
      _out.Record(Nrbf::RecordType::ObjectNull);  // achievements are never saved
      break;
    }
    case PendingKind::Scores: {
      const auto& scores = *static_cast<const ScoreDictionary*>(pending.item);
      // A dictionary with hash size 0 is written without the KeyValuePairs member at all, not with
      // a null one; BuildScores refuses a null there.
      const bool withPairs = scores.HashSize() != 0;
      ClassHeader(pending.id, DictionaryLayout(withPairs), withPairs ? LayoutKind::Dictionary4 : LayoutKind::Dictionary3);
      _out.I32(scores.Version());
      Reference(PendingKind::Comparer, &kComparerKey);
      _out.I32(scores.HashSize());
      // The same address as the dictionary, told apart by its kind. The entries are queued behind
      // the comparer, as in the member order.
      if (withPairs) Reference(PendingKind::Pairs, &scores);
      break;
    }
    case PendingKind::Comparer: {
      // The comparer has no members, so its header is the whole record.
      static const ClassLayout layout{ComparerName().c_str(), true, {}};
      ClassHeader(pending.id, layout, LayoutKind::Comparer);
      break;
    }
    case PendingKind::Pairs: {
      const auto& scores = *static_cast<const ScoreDictionary*>(pending.item);
      const std::vector<ScoreDictionary::Pair> pairs = scores.Pairs();
      _out.Record(Nrbf::RecordType::BinaryArray);
      _out.I32(pending.id);
      _out.U8(static_cast<uint8_t>(Nrbf::BinaryArrayType::Single));
      _out.I32(1);
      _out.I32(static_cast<int32_t>(pairs.size()));
      _arraySlots += pairs.size();
      // A system element type is followed by its name alone, unlike the class arrays in
      // ReferenceArray, which add a library id.
      _out.U8(static_cast<uint8_t>(BinaryType::SystemClass));
      _out.String(PairName());
      for (const ScoreDictionary::Pair& pair : pairs) {
        // Pairs are value types written in place. The first in the stream carries the full
        // description, and later ones, in either dictionary, refer back to it.
        ClassHeader(-NextId(), PairLayout(), LayoutKind::Pair);
        WriteStringValue(pair.first);
        _out.I32(pair.second);
      }
      break;
    }
  }
}

std::vector<uint8_t> TreeEncoder::Encode(const GameDynamicData& game) {
  // The reader's bounds, so that no file is written that the next start could not read.
  if (game.CurrentPlayerNum() < 0 || game.CurrentPlayerNum() > GameDynamicData::kMaxPlayerNum)
    throw SaveFileError("the current player number " + std::to_string(game.CurrentPlayerNum()) +
                        " is outside 0.." + std::to_string(GameDynamicData::kMaxPlayerNum));
  if (game.PlayersSlots() && game.PlayersSlots()->size() > GameDynamicData::kMaxPlayerSlots)
    throw SaveFileError("the player array has " + std::to_string(game.PlayersSlots()->size()) +
                        " slots, more than " + std::to_string(GameDynamicData::kMaxPlayerSlots));
  // Taken first, so that the root has id 1, the number announced in the stream header.
  const int32_t rootId = NextId();
  _out.Record(Nrbf::RecordType::SerializedStreamHeader);
  // The four numbers of the header are the root id, the header id, and the major and minor format
  // version.
  _out.I32(rootId);
  _out.I32(-1);
  _out.I32(1);
  _out.I32(0);
  ClassHeader(rootId, GameLayout(), LayoutKind::Game);
  // Here begins the root's member data, in GameLayout order. The referenced objects are queued and
  // follow after the root is complete.
  Reference(PendingKind::Players, game.PlayersSlots() ? &*game.PlayersSlots() : nullptr);
  _out.I32(game.CurrentPlayerNum());
  WriteEnum("QXLocalization.LanguageCode", static_cast<int32_t>(game.UnusedLanguageCode()));
  _out.Bool(game.UserLanguageUsed());
  Reference(PendingKind::GameCenter, game.GameCenterDynamicDataSlot().get());
  WriteEnum("QXLocalization.LanguageCode", static_cast<int32_t>(game.LanguageCode()));
  while (_queueHead < _queue.size()) {
    // Has to be a copy: WritePending adds to _queue, which may move its elements and would leave a
    // reference dangling.
    const Pending pending = _queue[_queueHead++];
    WritePending(pending);
  }
  _out.Record(Nrbf::RecordType::MessageEnd);
  // Possible only at the end, because the budget depends on the finished size. Null runs make it
  // necessary: a million empty slots take five bytes in the file but would need a million slots on
  // reading.
  if (_arraySlots > Nrbf::Document::ArraySlotBudget(_out.bytes.size()))
    throw SaveFileError("the progress tree's arrays hold " + std::to_string(_arraySlots) +
                        " slots, more than a save file of " + std::to_string(_out.bytes.size()) +
                        " bytes can be read back with");
  return std::move(_out.bytes);
}

}  // namespace

// Parse and BuildRoot report through error, and either failure returns nullptr. The document is
// local, so the tree has to own its data; the score keys are copied as strings for that reason.
GameDynamicData::Ptr SaveStreamCodec::Decode(const uint8_t* data, size_t size, std::string& error) {
  Nrbf::Document document;
  if (!Nrbf::Document::Parse(data, size, document, error)) return nullptr;
  TreeBuilder builder(document);
  GameDynamicData::Ptr game = builder.BuildRoot();
  // The general text is a fallback for a null tree without a recorded reason.
  if (!game) error = builder.error.empty() ? "not a progress tree" : builder.error;
  return game;
}

std::vector<uint8_t> SaveStreamCodec::Encode(const GameDynamicData& game) {
  // A new encoder for each call, because its counters, id table and output buffer belong to one
  // stream and are not reset.
  TreeEncoder encoder;
  return encoder.Encode(game);
}
