/*
 * Reads a .NET binary serialization stream into flat tables of objects, values, classes, texts and
 * libraries that refer to each other by index. Document::Parse clears the document and lets a
 * Parser walk the bytes once, front to back. Each class or array record gets a block of the value
 * table, and an object with slots still to read goes on a work stack that Run empties from the
 * top. References stay as ids while reading, because they may point forward. Resolve then builds
 * the id look-up behind ObjectIndexOfId and sets the value spans.
 */
#include "game/core/NrbfDocument.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace Nrbf {

namespace {

// One Parser serves one Run: position, work stack, array budget and first error carry on from call
// to call and are not reset. The read methods return false on failure and their callers pass it
// straight up, so one failed read ends the whole parse. `_position` never exceeds `_size`;
// Remaining() relies on that, since the subtraction is unsigned.
class Parser {
 public:
  Parser(const uint8_t* data, size_t size, Document& document)
      : _data(data), _size(size), _document(document), _slotBudget(Document::ArraySlotBudget(size)) {
    // Rough sizes for a typical save, so the tables rarely grow while reading.
    _document.objects.reserve(size / 24 + 16);
    _document.values.reserve(size / 6 + 64);
    _document.texts.reserve(size / 128 + 16);
    _objectById.reserve(size / 24 + 16);
    _classIds.reserve(kLinearClassIds);
  }

  bool Run(std::string& error);

 private:
  // An object whose slots are still being read. nextSlot counts logical slots, so a null run moves
  // it by the run's length, while Object::valueCount counts stored values and moves by one. The
  // object is named by index because the object table may move in memory as it grows.
  struct Frame {
    uint32_t objectIndex;
    uint32_t nextSlot;
    uint32_t slotCount;
  };

  size_t Remaining() const { return _size - _position; }
  // Keeps only the first reason, so a later, more general failure can't replace the original one.
  // It returns false in every case, which lets callers write `return Fail(...)`. The byte named is
  // the read position at that moment, which may already lie past the offending field.
  bool Fail(std::string reason) {
    if (_error.empty()) _error = std::move(reason) + " at byte " + std::to_string(_position);
    return false;
  }

  bool ReadBytes(void* out, size_t count) {
    if (Remaining() < count) return Fail("unexpected end of stream");
    // An empty buffer may have a null pointer, which memcpy must not be given even for zero bytes.
    if (count == 0) return true;
    std::memcpy(out, _data + _position, count);
    _position += count;
    return true;
  }
  bool ReadU8(uint8_t& out) {
    if (_position >= _size) return Fail("unexpected end of stream");
    out = _data[_position++];
    return true;
  }
  // The caller must have checked that four bytes remain. The bytes are put together lowest first
  // whatever the host's byte order: 2A 01 00 00 gives 0x012A, which is 298.
  uint32_t PeekU32() const {
    const uint8_t* p = _data + _position;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  }
  bool ReadI32(int32_t& out) {
    if (Remaining() < 4) return Fail("unexpected end of stream");
    out = static_cast<int32_t>(PeekU32());
    _position += 4;
    return true;
  }
  bool ReadCount(int32_t& out, const char* what) {
    if (!ReadI32(out)) return false;
    if (out < 0) return Fail(std::string("negative ") + what);
    return true;
  }
  bool ReadString(std::string& out);
  // A string kept in Document::texts; `index` receives its position.
  bool ReadText(uint32_t& index) {
    index = static_cast<uint32_t>(_document.texts.size());
    _document.texts.emplace_back();
    return ReadString(_document.texts.back());
  }
  // The three kinds every record of ours holds are read inline; the rest out of line.
  bool ReadPrimitive(PrimitiveType type, Value& out) {
    if (type == PrimitiveType::Boolean && _position < _size) {
      out.kind = Value::Kind::Primitive;
      out.primitiveType = type;
      out.bits = _data[_position++] != 0 ? 1u : 0u;
      return true;
    }
    if ((type == PrimitiveType::Int32 || type == PrimitiveType::Single) && Remaining() >= 4) {
      out.kind = Value::Kind::Primitive;
      out.primitiveType = type;
      out.bits = PeekU32();
      _position += 4;
      return true;
    }
    return ReadPrimitiveSlow(type, out);
  }
  bool ReadPrimitiveSlow(PrimitiveType type, Value& out);
  bool ReadMemberType(BinaryType binaryType, MemberType& out);
  bool ReadClassInfo(ClassInfo& info, int32_t& objectId);
  bool ReadMemberTypes(ClassInfo& info);

  bool RegisterLibrary();
  // Sets aside `count` values for the object; the caller has checked that the stream or the
  // array budget backs the count.
  void Reserve(Object& object, size_t count) {
    // The block is taken before any nested record is read, so an object's values stay contiguous
    // although nested objects add their own blocks behind it. An index is kept instead of a
    // pointer because this resize may move the table.
    object.firstValue = static_cast<uint32_t>(_document.values.size());
    _document.values.resize(_document.values.size() + count);
  }
  bool AddObject(Object&& object, uint32_t slotCount, Value& out);
  bool ReadClassRecord(RecordType type, Value& out);
  bool ReadArrayRecord(RecordType type, Value& out);
  bool ReadStringRecord(Value& out);
  // Reads one record in a member or element position (libraries before it are taken too).
  bool ReadValueRecord(bool inArray, Value& out);
  bool FillTopFrame();
  bool Resolve();

  const uint8_t* _data;
  size_t _size;
  size_t _position = 0;
  Document& _document;
  size_t _slotBudget;
  std::vector<Frame> _work;
  // Object id of each record that carries a class description -> its class index. Streams
  // hold a dozen or so: a linear table, with a hash map taking over for unusual streams.
  std::vector<std::pair<int32_t, uint32_t>> _classIds;
  std::unordered_map<int32_t, uint32_t> _manyClassIds;
  static constexpr size_t kLinearClassIds = 32;
  size_t _lastClassHit = 0;
  // The linear table is never searched for duplicates once it is full: from then on every id goes
  // to the map, even one that already sits in the linear table. FindClass therefore has to let the
  // map win.
  void RememberClass(int32_t id, uint32_t classIndex) {
    if (_classIds.size() < kLinearClassIds) {
      for (auto& entry : _classIds)
        if (entry.first == id) {
          entry.second = classIndex;  // inline value records may reuse ids: the last one counts
          return;
        }
      _classIds.emplace_back(id, classIndex);
      return;
    }
    _manyClassIds[id] = classIndex;
  }
  // The shortcut through the last hit is taken only while the map is empty, because a map entry
  // could override the linear one it would return.
  bool FindClass(int32_t id, uint32_t& classIndex) {
    // Runs of records of one class are the rule (a level after a level): try the last hit.
    if (_lastClassHit < _classIds.size() && _classIds[_lastClassHit].first == id && _manyClassIds.empty()) {
      classIndex = _classIds[_lastClassHit].second;
      return true;
    }
    for (size_t i = 0; i < _classIds.size(); ++i) {
      const auto& entry = _classIds[i];
      if (entry.first == id) {
        classIndex = entry.second;
        _lastClassHit = i;
        // An id remembered first in the linear table may have been redefined later.
        auto later = _manyClassIds.find(id);
        if (later != _manyClassIds.end()) classIndex = later->second;
        return true;
      }
    }
    auto found = _manyClassIds.find(id);
    if (found == _manyClassIds.end()) return false;
    classIndex = found->second;
    return true;
  }
  std::vector<Document::IdEntry>& _objectById = _document.sortedIds;  // positive ids only
  std::vector<uint32_t>& _denseIndex = _document.denseIndex;
  uint32_t IndexOfId(int32_t id) const { return _document.ObjectIndexOfId(id); }
  std::string _error;
};

bool Parser::ReadString(std::string& out) {
  uint32_t length = 0;
  // The length comes in groups of seven bits, lowest first, and a set top bit means another byte
  // follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
  for (int shift = 0;; shift += 7) {
    uint8_t byte = 0;
    if (!ReadU8(byte)) return false;
    // The fifth byte may add only three bits, which keeps the length below 2^31. The mask also
    // covers the continuation bit, so the loop can't run past five bytes.
    if (shift == 28 && (byte & 0xF8) != 0) return Fail("string length out of range");
    length |= static_cast<uint32_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) break;
  }
  if (length > Remaining()) return Fail("string longer than the stream");
  out.assign(reinterpret_cast<const char*>(_data + _position), length);
  _position += length;
  // The runtime writes strings as UTF-8 encoded from UTF-16; anything else is not its output.
  size_t i = 0;
  for (uint64_t word; i + 8 <= out.size(); i += 8) {  // ASCII eight bytes at a time
    std::memcpy(&word, out.data() + i, 8);
    if ((word & 0x8080808080808080ull) != 0) break;
  }
  while (i < out.size() && static_cast<uint8_t>(out[i]) < 0x80) ++i;
  // Full decoding starts at the first byte that is not ASCII. The lead byte gives the number of
  // following bytes, and each of those adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
  while (i < out.size()) {
    const uint8_t lead = static_cast<uint8_t>(out[i]);
    size_t extra;
    uint32_t codePoint;
    if (lead < 0x80) { extra = 0; codePoint = lead; }
    else if ((lead & 0xE0) == 0xC0) { extra = 1; codePoint = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; codePoint = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; codePoint = lead & 0x07; }
    else return Fail("string is not UTF-8");
    if (i + extra >= out.size()) return Fail("string is not UTF-8");
    for (size_t k = 1; k <= extra; ++k) {
      const uint8_t next = static_cast<uint8_t>(out[i + k]);
      if ((next & 0xC0) != 0x80) return Fail("string is not UTF-8");
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    static const uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Refuses code points written with more bytes than they need, surrogate halves and values
    // beyond Unicode. C0 80 decodes to 0, for example, which is below the two-byte minimum of
    // 0x80.
    if (codePoint < kMinimum[extra] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return Fail("string is not UTF-8");
    i += extra + 1;
  }
  return true;
}

bool Parser::ReadPrimitiveSlow(PrimitiveType type, Value& out) {
  out = Value{};
  out.kind = Value::Kind::Primitive;
  out.primitiveType = type;
  size_t width = 0;
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: width = 1; break;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: width = 2; break;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: width = 4; break;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: width = 8; break;
    case PrimitiveType::Char: {
      uint8_t lead = 0;
      if (!ReadU8(lead)) return false;
      const size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 4;
      if (extra == 4) return Fail("bad character value");
      uint8_t rest[3];
      if (!ReadBytes(rest, extra)) return false;
      out.bits = lead;
      return true;
    }
    case PrimitiveType::Decimal: {
      std::string text;
      return ReadString(text);  // kept only as a marker: no record of ours holds a decimal
    }
    default: return Fail("bad primitive type " + std::to_string(static_cast<int>(type)));
  }
  uint8_t bytes[8] = {};
  if (!ReadBytes(bytes, width)) return false;
  uint64_t bits = 0;
  // Lowest byte first and without sign extension: an Int16 of -1 is stored as 0xFFFF, so whoever
  // reads a signed value has to narrow it to its own type first.
  for (size_t i = 0; i < width; ++i) bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  if (type == PrimitiveType::Boolean) bits = bits != 0 ? 1 : 0;
  out.bits = bits;
  return true;
}

bool Parser::ReadMemberType(BinaryType binaryType, MemberType& out) {
  out = MemberType{};
  out.binaryType = binaryType;
  switch (binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: {
      uint8_t primitive = 0;
      if (!ReadU8(primitive)) return false;
      out.primitiveType = static_cast<PrimitiveType>(primitive);
      if (primitive == 0 || primitive == 4 || primitive > 16)
        return Fail("bad primitive type " + std::to_string(primitive));
      return true;
    }
    case BinaryType::SystemClass: return ReadText(out.className);
    case BinaryType::Class:
      if (!ReadText(out.className) || !ReadI32(out.libraryId)) return false;
      // A library record has to come before the first type that names it, so an id that is not
      // registered by now is an error rather than a forward reference.
      if (_document.FindLibrary(out.libraryId) == nullptr) return Fail("member type names an unknown library");
      return true;
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray: return true;
  }
  return Fail("bad member type " + std::to_string(static_cast<int>(binaryType)));
}

bool Parser::ReadClassInfo(ClassInfo& info, int32_t& objectId) {
  int32_t memberCount;
  if (!ReadI32(objectId) || !ReadString(info.name) || !ReadCount(memberCount, "member count"))
    return false;
  // Every name takes at least its length byte, so a count above the remaining bytes can't be met.
  // Checking it first keeps a damaged count from causing a huge allocation.
  if (static_cast<size_t>(memberCount) > Remaining()) return Fail("member count beyond the stream");
  info.memberNames.resize(static_cast<size_t>(memberCount));
  for (std::string& name : info.memberNames)
    if (!ReadString(name)) return false;
  return true;
}

bool Parser::ReadMemberTypes(ClassInfo& info) {
  const size_t count = info.memberNames.size();
  if (count > Remaining()) return Fail("member types beyond the stream");
  // The stream holds the kind bytes of all members first and only then the extra details, such as
  // a primitive code or a class name, for the kinds that have them. The kinds are therefore
  // buffered and the details read in a second pass.
  std::vector<uint8_t> binaryTypes(count);
  if (!ReadBytes(binaryTypes.data(), count)) return false;
  info.memberTypes.resize(count);
  for (size_t i = 0; i < count; ++i) {
    if (binaryTypes[i] > 7) return Fail("bad member type " + std::to_string(binaryTypes[i]));
    if (!ReadMemberType(static_cast<BinaryType>(binaryTypes[i]), info.memberTypes[i])) return false;
  }
  info.hasTypes = true;
  return true;
}

bool Parser::RegisterLibrary() {
  Library library;
  if (!ReadI32(library.id) || !ReadString(library.name)) return false;
  if (_document.FindLibrary(library.id) != nullptr) return Fail("library id used twice");
  std::vector<Library>& libraries = _document.libraries;
  libraries.push_back(std::move(library));
  if (libraries.size() > Document::kLinearLibraries) {
    // The map is either empty or complete. When the list first outgrows the linear limit, all
    // earlier libraries are entered here and the new one below; after that each new library is
    // added as it comes. FindLibrary depends on this, as it asks only the map once that has
    // entries.
    if (_document.libraryIndex.empty())
      for (size_t i = 0; i + 1 < libraries.size(); ++i)
        _document.libraryIndex.emplace(libraries[i].id, static_cast<uint32_t>(i));
    _document.libraryIndex.emplace(libraries.back().id, static_cast<uint32_t>(libraries.size() - 1));
  }
  return true;
}

// Stores the object and hands its table index back in `out`, which is how the owner's slot points
// to a nested object. With slots to read it also pushes a frame, and Run fills that before
// returning to the owner. Strings, primitive arrays and empty objects pass 0 because they are
// already complete. An object whose id is not positive gets no id entry, so no reference can find
// it, but its owner's value still leads to it.
bool Parser::AddObject(Object&& object, uint32_t slotCount, Value& out) {
  if (object.id > 0) _objectById.push_back({object.id, static_cast<uint32_t>(_document.objects.size())});
  out = Value{};
  out.kind = Value::Kind::Object;
  out.bits = _document.objects.size();
  _document.objects.push_back(std::move(object));
  if (slotCount > 0) _work.push_back({static_cast<uint32_t>(out.bits), 0, slotCount});
  return true;
}

bool Parser::ReadClassRecord(RecordType type, Value& out) {
  Object object;
  object.kind = Object::Kind::Class;
  // This record carries no description of its own. It names the id of an earlier record that did,
  // and shares that record's class index, so many objects can use one ClassInfo.
  if (type == RecordType::ClassWithId) {
    int32_t metadataId = 0;
    if (!ReadI32(object.id) || !ReadI32(metadataId)) return false;
    if (!FindClass(metadataId, object.classIndex)) return Fail("class record reuses unknown metadata");
  } else {
    ClassInfo info;
    if (!ReadClassInfo(info, object.id)) return false;
    info.isSystem = type == RecordType::SystemClassWithMembers ||
                    type == RecordType::SystemClassWithMembersAndTypes;
    if (type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes)
      if (!ReadMemberTypes(info)) return false;
    if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
      if (!ReadI32(info.libraryId)) return false;
      if (_document.FindLibrary(info.libraryId) == nullptr) return Fail("class names an unknown library");
    }
    object.classIndex = static_cast<uint32_t>(_document.classes.size());
    _document.classes.push_back(std::move(info));
    // Only records that carry a class description can be pointed at by a later ClassWithId.
    RememberClass(object.id, object.classIndex);
  }
  // Each member takes at least one byte, either a raw value or a record byte, since null runs are
  // refused in classes. The remaining bytes therefore bound the block that is reserved next.
  const size_t memberCount = _document.classes[object.classIndex].memberNames.size();
  if (memberCount > Remaining()) return Fail("members beyond the stream");
  Reserve(object, memberCount);
  return AddObject(std::move(object), static_cast<uint32_t>(memberCount), out);
}

bool Parser::ReadArrayRecord(RecordType type, Value& out) {
  Object object;
  object.kind = Object::Kind::Array;
  int32_t length = 0;
  if (type == RecordType::BinaryArray) {
    uint8_t arrayType = 0;
    if (!ReadI32(object.id) || !ReadU8(arrayType) || !ReadCount(object.rank, "array rank")) return false;
    if (arrayType > 5) return Fail("bad array type");
    object.arrayType = static_cast<BinaryArrayType>(arrayType);
    if (object.rank < 1 || static_cast<size_t>(object.rank) * 4 > Remaining()) return Fail("bad array rank");
    uint64_t total = 1;
    for (int32_t i = 0; i < object.rank; ++i) {
      int32_t dimension = 0;
      if (!ReadCount(dimension, "array length")) return false;
      // All dimensions are flattened into one length, so 3 by 4 becomes 12 slots. Testing after
      // each step keeps the product below 2^31 before the next multiplication, so the 64-bit total
      // can't overflow. A dimension of 0 makes the array empty.
      total *= static_cast<uint64_t>(dimension);
      if (total > 0x7FFFFFFF) return Fail("array too long");
    }
    const bool hasLowerBounds = object.arrayType == BinaryArrayType::SingleOffset ||
                                object.arrayType == BinaryArrayType::JaggedOffset ||
                                object.arrayType == BinaryArrayType::RectangularOffset;
    if (hasLowerBounds) {
      // Lower bounds are read only to move past them. Elements are counted from 0 whatever the
      // stream says.
      for (int32_t i = 0; i < object.rank; ++i) {
        int32_t lowerBound = 0;
        if (!ReadI32(lowerBound)) return false;
      }
    }
    uint8_t binaryType = 0;
    if (!ReadU8(binaryType)) return false;
    if (binaryType > 7) return Fail("bad element type");
    if (!ReadMemberType(static_cast<BinaryType>(binaryType), object.elementType)) return false;
    length = static_cast<int32_t>(total);
  } else {
    if (!ReadI32(object.id) || !ReadCount(length, "array length")) return false;
    if (type == RecordType::ArraySinglePrimitive) {
      uint8_t primitive = 0;
      if (!ReadU8(primitive)) return false;
      // Checked here and not left to ReadPrimitive, which would never see the code of an empty
      // array.
      if (primitive == 0 || primitive == 4 || primitive > 16) return Fail("bad primitive type");
      object.elementType.binaryType = BinaryType::Primitive;
      object.elementType.primitiveType = static_cast<PrimitiveType>(primitive);
    } else {
      object.elementType.binaryType =
          type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
    }
  }
  object.length = static_cast<uint32_t>(length);
  // Elements of a primitive type stand in the stream without record bytes and can't nest, so they
  // are read in one go and no frame is needed.
  if (object.elementType.binaryType == BinaryType::Primitive) {
    // Raw values: every element takes at least one byte of the stream.
    if (object.length > Remaining()) return Fail("array longer than the stream");
    Reserve(object, object.length);
    for (uint32_t i = 0; i < object.length; ++i)
      if (!ReadPrimitive(object.elementType.primitiveType, _document.values[object.firstValue + i])) return false;
    object.valueCount = object.length;
    return AddObject(std::move(object), 0, out);
  }
  // A null run lets a few bytes stand for many elements, so the remaining bytes don't bound this
  // length. All arrays of this sort draw on one shared budget instead, which limits their reserved
  // slots together and not just one by one.
  if (object.length > _slotBudget) return Fail("array lengths beyond what the stream can hold");
  _slotBudget -= object.length;
  Reserve(object, object.length);
  return AddObject(std::move(object), object.length, out);
}

bool Parser::ReadStringRecord(Value& out) {
  Object object;
  object.kind = Object::Kind::String;
  if (!ReadI32(object.id) || !ReadText(object.text)) return false;
  return AddObject(std::move(object), 0, out);
}

// Reads one value. A library record is registered and the loop goes on, because it fills no slot.
// For a class or a non-primitive array only the header is read here: the contents follow through
// the pushed frame, so nesting in the stream costs no call depth.
bool Parser::ReadValueRecord(bool inArray, Value& out) {
  for (;;) {
    uint8_t recordByte = 0;
    if (!ReadU8(recordByte)) return false;
    const RecordType type = static_cast<RecordType>(recordByte);
    switch (type) {
      case RecordType::BinaryLibrary:
        if (!RegisterLibrary()) return false;
        continue;
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: return ReadClassRecord(type, out);
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: return ReadArrayRecord(type, out);
      case RecordType::BinaryObjectString: return ReadStringRecord(out);
      case RecordType::MemberPrimitiveTyped: {
        uint8_t primitive = 0;
        if (!ReadU8(primitive)) return false;
        return ReadPrimitive(static_cast<PrimitiveType>(primitive), out);
      }
      case RecordType::MemberReference: {
        int32_t id = 0;
        if (!ReadI32(id)) return false;
        out = Value{};
        out.kind = Value::Kind::Reference;
        out.bits = static_cast<uint32_t>(id);
        return true;
      }
      case RecordType::ObjectNull: out = Value{}; return true;
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: {
        // In a class, the value at position n belongs to member n. A run stores one value for
        // several slots and would shift every member after it.
        if (!inArray) return Fail("null run outside an array");
        int32_t count = 0;
        if (type == RecordType::ObjectNullMultiple256) {
          uint8_t small = 0;
          if (!ReadU8(small)) return false;
          count = small;
        } else if (!ReadCount(count, "null count")) {
          return false;
        }
        out = Value{};
        out.kind = Value::Kind::NullRun;
        out.bits = static_cast<uint32_t>(count);
        return true;
      }
      default: return Fail("unexpected record type " + std::to_string(recordByte));
    }
  }
}

// Reads slots of the object that was on top of the stack at entry. It takes as many simple values
// as it can, then at most one record through ReadValueRecord, and returns so that Run can fill a
// nested object first.
bool Parser::FillTopFrame() {
  const size_t ownerPosition = _work.size() - 1;
  const uint32_t objectIndex = _work[ownerPosition].objectIndex;
  {
    // Fast path, no nested record: primitive members and the reference, null and null-run
    // records that make up most arrays go straight into the object's values. Nothing here
    // grows a table, so the references stay valid.
    Frame& frame = _work[ownerPosition];
    Object& object = _document.objects[objectIndex];
    const bool inArray = object.kind == Object::Kind::Array;
    const ClassInfo* info = inArray ? nullptr : &_document.classes[object.classIndex];
    Value* values = _document.values.data() + object.firstValue;
    while (frame.nextSlot < frame.slotCount) {
      // A class without member types gives a null type here, so each of its members is read as a
      // full record.
      const MemberType* type = inArray ? &object.elementType
                                       : (info->hasTypes ? &info->memberTypes[frame.nextSlot] : nullptr);
      Value& stored = values[object.valueCount];
      if (type != nullptr && type->binaryType == BinaryType::Primitive) {
        if (!ReadPrimitive(type->primitiveType, stored)) return false;
        ++object.valueCount;
        ++frame.nextSlot;
        continue;
      }
      if (_position >= _size) return Fail("unexpected end of stream");
      const RecordType record = static_cast<RecordType>(_data[_position]);
      // One record byte and four id bytes. With fewer left, the slow path takes over and reports
      // the end of the stream.
      if (record == RecordType::MemberReference && Remaining() >= 5) {
        ++_position;
        stored.kind = Value::Kind::Reference;
        stored.primitiveType = PrimitiveType::None;
        stored.bits = PeekU32();
        _position += 4;
        ++object.valueCount;
        ++frame.nextSlot;
        continue;
      }
      if (record == RecordType::ObjectNull) {
        ++_position;
        stored = Value{};
        ++object.valueCount;
        ++frame.nextSlot;
        continue;
      }
      break;
    }
    if (frame.nextSlot >= frame.slotCount) return true;
  }
  Value value;
  if (!ReadValueRecord(_document.objects[objectIndex].kind == Object::Kind::Array, value)) return false;
  // ReadValueRecord may have pushed a frame and grown the tables: index afresh.
  Frame& owner = _work[ownerPosition];
  uint32_t slots = 1;
  if (value.kind == Value::Kind::NullRun) {
    // A run of zero would add a value that fills no slot. With 10 slots and 4 filled, a run of 6
    // is the longest accepted.
    if (value.bits == 0 || value.bits > owner.slotCount - owner.nextSlot)
      return Fail("null run beyond the array");
    slots = static_cast<uint32_t>(value.bits);
  }
  // The owner moves on although the nested object may still be unread. That is correct because the
  // nested frame lies above it and is finished first. An array of 10 made of two references and a
  // run of 8 ends with nextSlot 10 and valueCount 3.
  owner.nextSlot += slots;
  Object& filled = _document.objects[objectIndex];
  // Field by field: the value was just written field by field, and a whole-struct copy
  // would wait on those stores.
  Value& stored = _document.values[filled.firstValue + filled.valueCount++];
  stored.kind = value.kind;
  stored.primitiveType = value.primitiveType;
  stored.bits = value.bits;
  return true;
}

// Runs once after the last record. The spans hold pointers into the value table, which could have
// moved at any time while reading, so they are set only now and the table must not grow
// afterwards.
bool Parser::Resolve() {
  for (Object& object : _document.objects)
    object.values = ValueSpan{_document.values.data() + object.firstValue, object.valueCount};
  // Writers number objects densely from 1: then a direct table is the fastest look-up.
  // Sparse ids (any int32 is allowed) fall back to a sorted table.
  int32_t maxId = 0;
  for (const Document::IdEntry& entry : _objectById) maxId = std::max(maxId, entry.id);
  // With 100 ids the direct table is used up to a highest id of 1424. The limit keeps a single
  // large id in a small stream from demanding a table of that size.
  const bool dense = static_cast<size_t>(maxId) <= 4 * _objectById.size() + 1024;
  if (dense) {
    _denseIndex.assign(static_cast<size_t>(maxId) + 1, kNoName);
    for (const Document::IdEntry& entry : _objectById) {
      uint32_t& slot = _denseIndex[static_cast<size_t>(entry.id)];
      if (slot != kNoName) return Fail("object id " + std::to_string(entry.id) + " used twice");
      slot = entry.objectIndex;
    }
  } else {
    std::sort(_objectById.begin(), _objectById.end());
    // Sorting puts equal ids side by side, so comparing neighbours finds every duplicate. The
    // direct table finds them through a slot that is already taken.
    for (size_t i = 1; i < _objectById.size(); ++i)
      if (_objectById[i].id == _objectById[i - 1].id)
        return Fail("object id " + std::to_string(_objectById[i].id) + " used twice");
  }
  const uint32_t root = IndexOfId(_document.rootId);
  if (root == kNoName) return Fail("root object missing");
  _document.rootIndex = root;
  return true;
}

bool Parser::Run(std::string& error) {
  const bool ok = [&] {
    if (_size > Document::kMaxStreamSize) return Fail("stream larger than 16 MiB");
    uint8_t recordByte = 0;
    int32_t headerId = 0, major = 0, minor = 0;
    if (!ReadU8(recordByte)) return false;
    if (recordByte != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) return Fail("no stream header");
    if (!ReadI32(_document.rootId) || !ReadI32(headerId) || !ReadI32(major) || !ReadI32(minor)) return false;
    if (major != 1 || minor != 0) return Fail("unsupported stream version");
    for (;;) {
      // Finish the innermost object first; nested records push their own frames.
      while (!_work.empty()) {
        // A frame is popped only when it is on top again, after all objects nested in its last
        // slot are done.
        if (_work.back().nextSlot >= _work.back().slotCount) {
          _work.pop_back();
          continue;
        }
        if (!FillTopFrame()) return false;
      }
      if (!ReadU8(recordByte)) return false;
      const RecordType type = static_cast<RecordType>(recordByte);
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        if (!RegisterLibrary()) return false;
        continue;
      }
      Value top;
      // Puts the record byte back, because ReadValueRecord reads it itself.
      _position -= 1;
      if (type == RecordType::MemberPrimitiveTyped || type == RecordType::MemberReference ||
          type == RecordType::ObjectNull || type == RecordType::ObjectNullMultiple ||
          type == RecordType::ObjectNullMultiple256)
        return Fail("value record outside an object");
      // The value is dropped: a top-level object is already in the table and is reached through
      // its id.
      if (!ReadValueRecord(false, top)) return false;
    }
    return Resolve();
  }();
  if (!ok) error = _error.empty() ? "unreadable stream" : _error;
  return ok;
}

}  // namespace

uint32_t Document::ObjectIndexOfId(int32_t id) const {
  // A filled direct table marks the dense case, in which sortedIds is still in reading order and
  // must not be searched. In the sparse case the direct table stays empty. With no ids at all the
  // size test fails for every id and gives kNoName.
  if (!denseIndex.empty() || sortedIds.empty()) {
    if (id <= 0 || static_cast<size_t>(id) >= denseIndex.size()) return kNoName;
    return denseIndex[static_cast<size_t>(id)];
  }
  auto found = std::lower_bound(sortedIds.begin(), sortedIds.end(), IdEntry{id, 0});
  return (found != sortedIds.end() && found->id == id) ? found->objectIndex : kNoName;
}

const Library* Document::FindLibrary(int32_t id) const {
  if (!libraryIndex.empty()) {
    auto found = libraryIndex.find(id);
    return found == libraryIndex.end() ? nullptr : &libraries[found->second];
  }
  for (const Library& library : libraries)
    if (library.id == id) return &library;
  return nullptr;
}

// The reset comes first because the Parser reserves space in the document and keeps references to
// its tables. Strings and values are copied, so `data` is needed only during the call. After a
// false return the document may hold part of the stream and is not meant to be used; `error` is
// written only in that case.
bool Document::Parse(const uint8_t* data, size_t size, Document& document, std::string& error) {
  document = Document{};
  Parser parser(data, size, document);
  return parser.Run(error);
}

}  // namespace Nrbf
