/*
 * Keeps string keys with integer scores in numbered slots, so that walking the slots gives the
 * enumeration order. A removal leaves a hole on a free list, and the next insertion fills the
 * latest hole before a new slot is opened. Look-ups scan the slots while the dictionary is small
 * and go through a key-to-slot index once it has been built. The bucket count is only a number
 * grown by the prime rules here; no table of that size is allocated.
 */
#include "game/core/ScoreDictionary.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace {

// The runtime's table of bucket counts.
constexpr int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,
    89,      107,     131,     163,     197,     239,     293,     353,     431,     521,
    631,     761,     919,     1103,    1327,    1597,    1931,    2333,    2801,    3371,
    4049,    4861,    5839,    7013,    8419,    10103,   12143,   14591,   17519,   21023,
    25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,   108631,  130363,
    156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559,
    5999471, 7199369};
constexpr int32_t kHashPrime = 101;
constexpr int64_t kMaxPrimeArrayLength = 0x7FEFFFFD;

bool IsPrime(int64_t candidate) {
  if ((candidate & 1) == 0) return candidate == 2;
  for (int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2)
    if (candidate % divisor == 0) return false;
  return true;
}

// Doubles, then takes the next listed prime: a full 3 gives 6 and so 7, a full 7 gives 14 and so
// 17. The sum is done in 64 bits, so it cannot overflow before the cap is tested.
int32_t ExpandPrime(int64_t oldSize) {
  const int64_t newSize = 2 * oldSize;
  if (newSize > kMaxPrimeArrayLength && kMaxPrimeArrayLength > oldSize)
    return static_cast<int32_t>(kMaxPrimeArrayLength);
  return ScoreDictionary::GetPrime(newSize);
}

}  // namespace

int32_t ScoreDictionary::GetPrime(int64_t minimum) {
  for (int32_t prime : kPrimes)
    if (prime >= minimum) return prime;
  // Past the end of the table, odd candidates are tried one by one; minimum | 1 makes the start
  // odd without going below minimum.
  for (int64_t i = minimum | 1; i < std::numeric_limits<int32_t>::max(); i += 2)
    if (IsPrime(i) && (i - 1) % kHashPrime != 0) return static_cast<int32_t>(i);
  return static_cast<int32_t>(minimum);
}

std::optional<ScoreDictionary> ScoreDictionary::FromStream(int32_t version, int32_t hashSize,
                                                           std::vector<Pair> pairs) {
  if (hashSize < 0) return std::nullopt;
  ScoreDictionary dictionary;
  // The runtime sizes its table to the stored bucket count, then inserts every pair.
  dictionary._hashSize = (hashSize == 0 && !pairs.empty()) ? GetPrime(0) : hashSize;
  // Duplicate keys (the runtime refuses them) are found by sorting hashes, not pair by pair.
  std::vector<std::pair<size_t, size_t>> hashes(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) hashes[i] = {std::hash<std::string>{}(pairs[i].first), i};
  // Sorting a copy leaves hashes[i] matching pairs[i] for the insertions below.
  std::vector<std::pair<size_t, size_t>> sorted = hashes;
  std::sort(sorted.begin(), sorted.end());
  // Equal keys have equal hashes and so end up in one run. Texts are still compared within the
  // run, since different keys may share a hash.
  for (size_t i = 1; i < sorted.size(); ++i)
    for (size_t j = i; j > 0 && sorted[j - 1].first == sorted[i].first; --j)
      if (pairs[sorted[j - 1].second].first == pairs[sorted[i].second].first) return std::nullopt;
  dictionary._entries.reserve(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i)
    dictionary.InsertNew(std::move(pairs[i].first), hashes[i].first, pairs[i].second);
  // Set last, because each insertion above has bumped the version.
  dictionary._version = version;
  return dictionary;
}

int ScoreDictionary::FindEntry(const std::string& key) const {
  return FindEntry(key, std::hash<std::string>{}(key));
}

int ScoreDictionary::FindEntry(const std::string& key, size_t hash) const {
  // A non-empty index holds every used slot, so a miss here is final.
  if (!_index.empty()) {
    auto found = _index.find(key);
    return found == _index.end() ? -1 : found->second;
  }
  for (int i = 0; i < _count; ++i) {
    const Entry& entry = _entries[static_cast<size_t>(i)];
    if (entry.used && entry.hash == hash && entry.key == key) return i;
  }
  return -1;
}

bool ScoreDictionary::TryGetValue(const std::string& key, int32_t& value) const {
  const int index = FindEntry(key);
  if (index < 0) return false;
  value = _entries[static_cast<size_t>(index)].value;
  return true;
}

bool ScoreDictionary::ContainsKey(const std::string& key) const { return FindEntry(key) >= 0; }

void ScoreDictionary::InsertNew(std::string key, size_t hash, int32_t value) {
  if (_hashSize == 0) _hashSize = GetPrime(0);
  int index;
  // Reusing a hole leaves the bucket count alone; only a new slot can make it grow.
  if (_freeCount > 0) {
    index = _freeList.back();
    _freeList.pop_back();
    --_freeCount;
  } else {
    if (_count == _hashSize) _hashSize = ExpandPrime(_count);
    index = _count++;
    if (_entries.size() < static_cast<size_t>(_count)) _entries.resize(static_cast<size_t>(_count));
  }
  Entry& entry = _entries[static_cast<size_t>(index)];
  entry.hash = hash;
  entry.key = std::move(key);
  entry.value = value;
  entry.used = true;
  ++_version;
  if (!_index.empty()) {
    IndexEntry(index);
  } else if (Count() > kLinearEntries) {
    // The 33rd key builds the index from all used slots. Holes can exist here: after 40 insertions
    // and 40 removals the index is empty again, and 33 new keys leave 7 slots free.
    for (int i = 0; i < _count; ++i)
      if (_entries[static_cast<size_t>(i)].used) IndexEntry(i);
  }
}

void ScoreDictionary::IndexEntry(int slot) { _index.emplace(_entries[static_cast<size_t>(slot)].key, slot); }

void ScoreDictionary::Set(const std::string& key, int32_t value) {
  const size_t hash = std::hash<std::string>{}(key);
  const int index = FindEntry(key, hash);
  if (index >= 0) {
    _entries[static_cast<size_t>(index)].value = value;
    ++_version;
    return;
  }
  InsertNew(key, hash, value);
}

bool ScoreDictionary::Remove(const std::string& key) {
  const int index = FindEntry(key);
  if (index < 0) return false;
  Entry& entry = _entries[static_cast<size_t>(index)];
  // Must come before the reset below, which wipes the key the index is searched by.
  _index.erase(entry.key);
  entry = Entry{};
  _freeList.push_back(index);
  ++_freeCount;
  ++_version;
  return true;
}

void ScoreDictionary::Clear() {
  // Tests slots, not keys: with every key removed, _count is still above 0 and the version is
  // bumped. The bucket count survives a clear.
  if (_count == 0) return;
  _entries.clear();
  _index.clear();
  _freeList.clear();
  _count = 0;
  _freeCount = 0;
  ++_version;
}

std::vector<ScoreDictionary::Pair> ScoreDictionary::Pairs() const {
  std::vector<Pair> pairs;
  pairs.reserve(static_cast<size_t>(Count()));
  for (int i = 0; i < _count; ++i) {
    const Entry& entry = _entries[static_cast<size_t>(i)];
    if (entry.used) pairs.emplace_back(entry.key, entry.value);
  }
  return pairs;
}
