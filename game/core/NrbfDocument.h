#pragma once
// NrbfDocument: a binary serialization stream (the .NET Remoting Binary Format) decoded into
// flat tables, with no type created from a name in the stream.
//
//   Nrbf::Document::Parse(bytes, size, document, error)  false with a reason on any fault
//   document.objects[document.rootIndex]                the root; objects[i].values its values
//   document.ObjectIndexOfId(id)                        where a Reference value points
//
// Every record is read once, front to back, with an explicit work list (no recursion), and
// every count is checked against the bytes left before anything is sized by it. Objects
// (class records, arrays, strings) land in `objects`; their member or element values sit
// in one stretch of `values` each.
// A run of nulls inside an array is one NullRun value, so no table holds more entries than
// the stream has bytes, and the arrays' claimed lengths together may not exceed a fixed
// multiple of the stream size. References name objects by id, looked up once the whole
// stream was read (forward and backward references alike); two objects with the same
// positive id make the stream unreadable, and so does following a reference that names
// no object. Inline value records (structs, boxed enumerations) may carry ids of 0
// or below that repeat; only positive ids can be referred to.
//
// The typed meaning of the tree (which classes, which members) is decided by the caller.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Nrbf {

// Record kinds of the format.
enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

constexpr uint32_t kNoName = 0xFFFFFFFFu;

// The declared type of a member or of an array's elements.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitiveType = PrimitiveType::None;  // Primitive and PrimitiveArray
  uint32_t className = kNoName;                       // SystemClass and Class: Document::texts
  int32_t libraryId = 0;                              // Class
};

struct ClassInfo {
  std::string name;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;  // empty when the record carried no types
  bool hasTypes = false;
  bool isSystem = false;
  int32_t libraryId = 0;  // 0 for system classes
};

struct Value {
  enum class Kind : uint8_t { Null, NullRun, Primitive, Object, Reference };
  Kind kind = Kind::Null;
  PrimitiveType primitiveType = PrimitiveType::None;
  // Primitive: the raw little-endian bits (Boolean 0/1, Int32, Single ...). Object: the
  // object index. Reference: the referenced id (Document::ObjectIndexOfId). NullRun: the
  // number of nulls.
  uint64_t bits = 0;
};

// A read-only view of an object's values inside Document::values.
struct ValueSpan {
  const Value* first = nullptr;
  size_t count = 0;
  size_t size() const { return count; }
  const Value& operator[](size_t i) const { return first[i]; }
  const Value* begin() const { return first; }
  const Value* end() const { return first + count; }
};

struct Object {
  enum class Kind : uint8_t { Class, Array, String };
  Kind kind = Kind::Class;
  int32_t id = 0;
  uint32_t classIndex = 0;   // Class: index into classes
  MemberType elementType;    // Array
  BinaryArrayType arrayType = BinaryArrayType::Single;
  int32_t rank = 1;          // Array
  uint32_t length = 0;       // Array: logical element count
  uint32_t firstValue = 0;   // where this object's values start in Document::values
  uint32_t valueCount = 0;
  ValueSpan values;          // Class: one per member; Array: elements, null runs folded
  uint32_t text = kNoName;   // String: index into Document::texts
};

struct Library {
  int32_t id = 0;
  std::string name;
};

class Document {
 public:
  // Hard cap on the size of a stream this reader accepts, in bytes.
  static constexpr size_t kMaxStreamSize = 16u * 1024u * 1024u;
  // Total array length (elements of object and string arrays, nulls included) a stream of
  // `size` bytes may declare: a fixed multiple of its size, so that a tree built from it stays
  // proportional to the bytes that back it. Writers check their output against it.
  static constexpr size_t ArraySlotBudget(size_t size) { return 4 * size + 4096; }

  static bool Parse(const uint8_t* data, size_t size, Document& document, std::string& error);

  int32_t rootId = 0;
  uint32_t rootIndex = 0;
  std::vector<Object> objects;
  std::vector<Value> values;  // all objects' values, each object's in one stretch
  std::vector<std::string> texts;  // string values and type names
  std::vector<ClassInfo> classes;
  std::vector<Library> libraries;

  const Library* FindLibrary(int32_t id) const;
  // Libraries by id once a stream holds more than a handful (a real one holds one or two), so
  // a stream of many library records still reads in linear time.
  std::unordered_map<int32_t, uint32_t> libraryIndex;
  static constexpr size_t kLinearLibraries = 8;
  // The object with this id, or kNoName. Reference values keep the id they were written
  // with; the reader checks that ids are unique, the caller that a followed one exists.
  uint32_t ObjectIndexOfId(int32_t id) const;

  struct IdEntry {
    int32_t id;
    uint32_t objectIndex;
    bool operator<(const IdEntry& other) const { return id < other.id; }
  };
  std::vector<IdEntry> sortedIds;      // all positive ids (sorted when the ids are sparse)
  std::vector<uint32_t> denseIndex;    // id -> object index, when the ids are dense
  std::string_view Text(uint32_t index) const {
    return index < texts.size() ? std::string_view(texts[index]) : std::string_view();
  }
};

}  // namespace Nrbf
