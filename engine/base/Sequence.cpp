// The sequence scheduler: a table of running coroutines, each with what it waits for, resumed
// at the frame phases the frame loop names.
#include "engine/base/Sequence.h"

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Log.h"
#include "engine/base/SequenceScheduler.h"
#include "engine/base/Time.h"

namespace engine {

namespace detail {
struct SequenceAccess {
  static int& Count(Behaviour& b) { return b._sequenceCount; }
};
}  // namespace detail

namespace {

using detail::SequenceWaitKind;

struct SequenceRecord {
  Sequence::Handle handle;
  Behaviour* owner = nullptr;
  std::string name;
  uint32_t generation = 1;
  SequenceWaitKind wait = SequenceWaitKind::None;
  double resumeAt = 0.0;  // Seconds / RealSeconds
  int64_t stamp = 0;      // counter value when the wait began
  detail::SequenceCondition condition;
  SequenceHandle awaited;
  bool inUse = false;
  bool running = false;
  bool stopRequested = false;
};

// Coroutine frames by size class (multiples of kFrameAlign up to kLargestPooledFrame bytes):
// a freed frame goes on its class's free list and the next frame of that class reuses it.
// The small classes start with a few blocks so that the first sequences of a run allocate
// nothing; larger frames go to the heap. A block on a free list is poisoned for
// AddressSanitizer, so a use of a finished sequence's frame is still caught.
constexpr size_t kFrameAlign = 64;
constexpr size_t kFrameClasses = 16;  // up to 1 KiB
constexpr size_t kLargestPooledFrame = kFrameAlign * kFrameClasses;
constexpr int kPreparedFramesPerClass = 16;

class FramePool {
public:
  FramePool() {
    for (size_t c = 0; c < kFrameClasses; ++c) _free[c].reserve(kFreeListRoom);
    for (size_t c = 0; c < kFrameClasses / 2; ++c)
      for (int i = 0; i < kPreparedFramesPerClass; ++i) Push(c, ::operator new(BlockSize(c)));
  }
  void* Allocate(size_t size) {
    if (size > kLargestPooledFrame) return ::operator new(size);
    std::vector<void*>& free = _free[ClassOf(size)];
    if (free.empty()) return ::operator new(BlockSize(ClassOf(size)));
    void* frame = free.back();
    free.pop_back();
    ASAN_UNPOISON_MEMORY_REGION(frame, BlockSize(ClassOf(size)));
    return frame;
  }
  void Free(void* frame, size_t size) noexcept {
    if (size > kLargestPooledFrame) {
      ::operator delete(frame);
      return;
    }
    Push(ClassOf(size), frame);
  }

private:
  // Free blocks of one class that are kept without the list growing.
  static constexpr size_t kFreeListRoom = 64;

  static size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / kFrameAlign; }
  static size_t BlockSize(size_t c) { return (c + 1) * kFrameAlign; }
  void Push(size_t c, void* frame) noexcept {
    // The list lives outside the blocks, so a poisoned block is never read.
    _free[c].push_back(frame);
    ASAN_POISON_MEMORY_REGION(frame, BlockSize(c));
  }
  std::vector<void*> _free[kFrameClasses];
};

// Never destroyed: a sequence may still end while the program's statics are torn down, and
// the blocks stay reachable for the leak checker.
FramePool& Frames() {
  static FramePool* pool = new FramePool;
  return *pool;
}

// Sequences a game runs at once without growing the scheduler's tables, and the routine name
// length kept without allocating (longer names still work; their first use allocates).
constexpr uint32_t kPreparedSequences = 128;
constexpr size_t kNameRoom = 63;

struct Scheduler {
  std::vector<SequenceRecord> records = std::vector<SequenceRecord>(1);  // slot 0 unused
  std::vector<uint32_t> freeSlots;
  std::vector<SequenceHandle> order;  // start order; stale entries removed by Compact
  int64_t fixedSteps = 0;
  int64_t endOfFramePasses = 0;
  uint32_t runningSlot = 0;

  Scheduler() {
    Frames();  // the frame pool is ready before the first sequence
    records.reserve(kPreparedSequences + 1);
    freeSlots.reserve(kPreparedSequences);
    order.reserve(2 * kPreparedSequences);
    for (uint32_t i = 1; i <= kPreparedSequences; ++i) AddRecord();
    for (uint32_t slot = kPreparedSequences; slot >= 1; --slot) freeSlots.push_back(slot);
  }

  uint32_t AddRecord() {
    records.emplace_back();
    records.back().name.reserve(kNameRoom);
    // Every slot may be free at once: with that room, freeing one never allocates.
    if (freeSlots.capacity() < records.size()) freeSlots.reserve(records.capacity());
    return static_cast<uint32_t>(records.size() - 1);
  }
};

Scheduler& S() {
  static Scheduler scheduler;
  return scheduler;
}

bool IsLive(SequenceHandle h) {
  Scheduler& s = S();
  return h.slot != 0 && h.slot < s.records.size() && s.records[h.slot].inUse && s.records[h.slot].generation == h.generation;
}

void Resume(uint32_t slot);

// Ends a sequence: frees its coroutine and slot, and wakes sequences that awaited it.
void Finish(uint32_t slot, bool completedNormally) {
  Scheduler& s = S();
  SequenceRecord& r = s.records[slot];
  SequenceHandle self{slot, r.generation};
  Sequence::Handle h = r.handle;
  Behaviour* owner = r.owner;
  r.handle = {};
  r.inUse = false;
  r.owner = nullptr;
  r.wait = SequenceWaitKind::None;
  r.stopRequested = false;
  if (++r.generation == 0) r.generation = 1;
  s.freeSlots.push_back(slot);
  if (owner) --detail::SequenceAccess::Count(*owner);
  if (h) h.destroy();
  // Wake the sequences waiting for this one: at once after a normal end, at the next Update
  // phase after a stop (a stop may come from inside another sequence's teardown).
  for (size_t i = 0; i < s.order.size(); ++i) {
    SequenceHandle w = s.order[i];
    if (!IsLive(w)) continue;
    SequenceRecord& wr = s.records[w.slot];
    if (wr.wait != SequenceWaitKind::Sequence || !(wr.awaited == self)) continue;
    if (completedNormally && !wr.running) {
      Resume(w.slot);
    } else {
      wr.wait = SequenceWaitKind::Frame;
      wr.stamp = -1;
    }
  }
}

void Resume(uint32_t slot) {
  Scheduler& s = S();
  {
    SequenceRecord& r = s.records[slot];
    if (!r.inUse || r.running) return;
    r.wait = SequenceWaitKind::None;
    r.running = true;
  }
  Sequence::Handle h = s.records[slot].handle;
  uint32_t previous = s.runningSlot;
  s.runningSlot = slot;
  h.resume();  // may start or stop other sequences and grow the table
  s.runningSlot = previous;
  SequenceRecord& r = s.records[slot];
  r.running = false;
  if (h.done() || r.stopRequested) Finish(slot, h.done() && !r.stopRequested);
}

void Stop(uint32_t slot) {
  SequenceRecord& r = S().records[slot];
  if (!r.inUse) return;
  if (r.running) {
    r.stopRequested = true;  // finished when it next suspends
    return;
  }
  Finish(slot, false);
}

template <class Pred>
void ResumeWhere(Pred&& due) {
  Scheduler& s = S();
  size_t n = s.order.size();
  for (size_t i = 0; i < n; ++i) {
    SequenceHandle h = s.order[i];
    if (!IsLive(h)) continue;
    SequenceRecord& r = s.records[h.slot];
    if (!r.running && due(r)) Resume(h.slot);
  }
}

}  // namespace

namespace detail {

void* SequencePromise::operator new(std::size_t size) { return Frames().Allocate(size); }
void SequencePromise::operator delete(void* frame, std::size_t size) noexcept { Frames().Free(frame, size); }

void SequenceWait(uint32_t slot, SequenceWaitKind kind, float seconds) {
  SequenceRecord& r = S().records[slot];
  r.wait = kind;
  switch (kind) {
    case SequenceWaitKind::Seconds:
      r.resumeAt = Time::timeAsDouble() + seconds;
      r.stamp = Time::frameCount();
      break;
    case SequenceWaitKind::RealSeconds:
      r.resumeAt = Time::unscaledTimeAsDouble() + seconds;
      r.stamp = Time::frameCount();
      break;
    case SequenceWaitKind::FixedUpdate:
      r.stamp = S().fixedSteps;
      break;
    case SequenceWaitKind::EndOfFrame:
      r.stamp = S().endOfFramePasses;
      break;
    default:
      r.stamp = Time::frameCount();
      break;
  }
}

void SequenceWaitCondition(uint32_t slot, SequenceCondition condition) {
  SequenceRecord& r = S().records[slot];
  r.wait = SequenceWaitKind::Condition;
  r.condition = condition;
  r.stamp = Time::frameCount();
}

bool SequenceWaitFor(uint32_t slot, SequenceHandle awaited) {
  if (!IsLive(awaited) || awaited.slot == slot) return false;
  SequenceRecord& r = S().records[slot];
  r.wait = SequenceWaitKind::Sequence;
  r.awaited = awaited;
  return true;
}

SequenceHandle SequenceStartChild(uint32_t parentSlot, Sequence child) {
  Behaviour* owner = S().records[parentSlot].owner;
  if (!owner) return {};
  return owner->StartSequence(std::move(child));
}

void SequenceUnhandledException() {
  Scheduler& s = S();
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::string name;
  std::string objectName;
  if (s.runningSlot != 0) {
    SequenceRecord& r = s.records[s.runningSlot];
    name = r.name;
    if (r.owner) objectName = r.owner->gameObject().name;
  }
  Log::Error("Sequence '" + name + "' on '" + objectName + "' stopped by an exception: " + what);
}

void SequencesBeginFixedStep() { ++S().fixedSteps; }

void SequencesResumeFixed() {
  int64_t step = S().fixedSteps;
  ResumeWhere([step](const SequenceRecord& r) { return r.wait == SequenceWaitKind::FixedUpdate && r.stamp < step; });
}

void SequencesResumeUpdate() {
  int64_t frame = Time::frameCount();
  double now = Time::timeAsDouble();
  double realNow = Time::unscaledTimeAsDouble();
  ResumeWhere([&](const SequenceRecord& r) {
    switch (r.wait) {
      case SequenceWaitKind::Seconds: return r.stamp < frame && now >= r.resumeAt;
      case SequenceWaitKind::RealSeconds: return r.stamp < frame && realNow >= r.resumeAt;
      case SequenceWaitKind::Frame: return r.stamp < frame;
      case SequenceWaitKind::Condition: return r.stamp < frame && r.condition.test(r.condition.object);
      default: return false;
    }
  });
}

void SequencesResumeEndOfFrame() {
  int64_t pass = ++S().endOfFramePasses;
  ResumeWhere([pass](const SequenceRecord& r) { return r.wait == SequenceWaitKind::EndOfFrame && r.stamp < pass; });
}

void SequencesCompact() {
  Scheduler& s = S();
  size_t out = 0;
  for (size_t i = 0; i < s.order.size(); ++i)
    if (IsLive(s.order[i])) s.order[out++] = s.order[i];
  s.order.resize(out);
}

void SequencesStopAll() {
  Scheduler& s = S();
  for (uint32_t slot = 1; slot < s.records.size(); ++slot)
    if (s.records[slot].inUse) Stop(slot);
  SequencesCompact();
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Behaviour's sequence API

SequenceHandle Behaviour::StartSequence(Sequence sequence, std::string_view routineName) {
  if (!sequence) return {};
  if (!isAttached() || IsDestroyed() || !gameObject().activeInHierarchy()) {
    Log::Error("Sequence '" + std::string(routineName) + "' couldn't be started because the GameObject '" +
               (isAttached() ? gameObject().name : std::string()) + "' is inactive or destroyed.");
    return {};  // the routine is freed with `sequence`
  }
  Scheduler& s = S();
  uint32_t slot;
  if (!s.freeSlots.empty()) {
    slot = s.freeSlots.back();
    s.freeSlots.pop_back();
  } else {
    slot = s.AddRecord();
  }
  SequenceRecord& r = s.records[slot];
  r.handle = sequence.Release();
  r.handle.promise().slot = slot;
  r.owner = this;
  r.name.assign(routineName);
  r.wait = SequenceWaitKind::None;
  r.inUse = true;
  r.running = false;
  r.stopRequested = false;
  SequenceHandle handle{slot, r.generation};
  s.order.push_back(handle);
  ++_sequenceCount;
  Resume(slot);
  return handle;
}

void Behaviour::StopSequence(SequenceHandle handle) {
  if (!IsLive(handle)) return;
  if (S().records[handle.slot].owner != this) return;
  Stop(handle.slot);
}

void Behaviour::StopSequence(std::string_view routineName) {
  if (_sequenceCount == 0) return;
  Scheduler& s = S();
  for (size_t i = 0; i < s.order.size(); ++i) {
    SequenceHandle h = s.order[i];
    if (IsLive(h) && s.records[h.slot].owner == this && s.records[h.slot].name == routineName) Stop(h.slot);
  }
}

void Behaviour::StopAllSequences() {
  if (_sequenceCount == 0) return;
  Scheduler& s = S();
  for (size_t i = 0; i < s.order.size(); ++i) {
    SequenceHandle h = s.order[i];
    if (IsLive(h) && s.records[h.slot].owner == this) Stop(h.slot);
  }
}

bool Behaviour::IsSequenceRunning(SequenceHandle handle) const {
  return IsLive(handle) && !S().records[handle.slot].stopRequested && S().records[handle.slot].owner == this;
}

bool Behaviour::IsSequenceRunning(std::string_view routineName) const {
  if (_sequenceCount == 0) return false;
  Scheduler& s = S();
  for (const SequenceHandle& h : s.order)
    if (IsLive(h) && s.records[h.slot].owner == this && !s.records[h.slot].stopRequested &&
        s.records[h.slot].name == routineName)
      return true;
  return false;
}

Behaviour::~Behaviour() {
  if (_sequenceCount == 0) return;
  // Normally stopped when the behaviour is destroyed; this catches objects freed some other way.
  Scheduler& s = S();
  for (uint32_t slot = 1; slot < s.records.size(); ++slot) {
    SequenceRecord& r = s.records[slot];
    if (r.inUse && r.owner == this) {
      r.owner = nullptr;
      Stop(slot);
    }
  }
}

}  // namespace engine
