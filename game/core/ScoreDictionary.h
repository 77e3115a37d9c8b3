#pragma once
// ScoreDictionary: a map from leaderboard identifier to score (milliseconds) that keeps the
// .NET runtime's Dictionary<string, int> behaviour the save file exposes:
//   - enumeration order: insertion order, with a removed entry's slot reused by the next
//     insertion (last freed first), as the runtime's dictionary does;
//   - Version(): bumped by every insertion, replacement, removal and non-empty Clear();
//   - HashSize(): the bucket count (0 until the first insertion, then 3, 7, 17, 37, 89 ...).
// The file stores both numbers, so a file read and written again keeps them.
//
//   TryGetValue(key, value) ContainsKey(key) Count()
//   Set(key, value)        insert or replace
//   Remove(key)            true when the key was present
//   Clear()
//   Pairs()                the entries in enumeration order
//   FromStream(version, hashSize, pairs)   rebuild as the runtime does on load;
//                                          nullopt on a duplicate key or bad numbers
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ScoreDictionary {
 public:
  using Pair = std::pair<std::string, int32_t>;

  ScoreDictionary() = default;
  static std::optional<ScoreDictionary> FromStream(int32_t version, int32_t hashSize,
                                                   std::vector<Pair> pairs);

  bool TryGetValue(const std::string& key, int32_t& value) const;
  bool ContainsKey(const std::string& key) const;
  int Count() const { return _count - _freeCount; }
  void Set(const std::string& key, int32_t value);
  bool Remove(const std::string& key);
  void Clear();
  std::vector<Pair> Pairs() const;

  int32_t Version() const { return _version; }
  int32_t HashSize() const { return _hashSize; }

  // Equal content in the same order; Version and HashSize are bookkeeping and not compared.
  bool operator==(const ScoreDictionary& other) const { return Pairs() == other.Pairs(); }

  // The runtime's prime for a wanted bucket count (for tests and the writer).
  static int32_t GetPrime(int64_t minimum);

 private:
  struct Entry {
    size_t hash = 0;  // of key, compared before the text
    std::string key;
    int32_t value = 0;
    bool used = false;
  };
  int FindEntry(const std::string& key) const;
  int FindEntry(const std::string& key, size_t hash) const;
  // Insert a key that is not present yet.
  void InsertNew(std::string key, size_t hash, int32_t value);

  // Key -> slot once the dictionary holds more than kLinearEntries keys (the game holds a few
  // dozen; a crafted file may hold hundreds of thousands): look-ups stay constant-time.
  static constexpr int kLinearEntries = 32;
  void IndexEntry(int slot);
  std::unordered_map<std::string, int> _index;
  std::vector<Entry> _entries;  // the first _count slots in use or freed
  std::vector<int> _freeList;   // freed slots, last freed at the back
  int _count = 0;
  int _freeCount = 0;
  int32_t _version = 0;
  int32_t _hashSize = 0;
};
