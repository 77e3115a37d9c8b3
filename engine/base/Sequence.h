#pragma once
// Timed sequences: C++20 coroutines owned by a Behaviour.
//
//   engine::Sequence Fader::Fade(float seconds) {
//       for (float t = 0; t < seconds; t += engine::Time::deltaTime()) {
//           SetAlpha(t / seconds);
//           co_await engine::NextFrame{};
//       }
//       co_await engine::WaitForSeconds{0.5f};
//   }
//   engine::SequenceHandle h = StartSequence(Fade(1.0f), "Fade");
//
// Behaviour::StartSequence runs the routine at once up to its first suspension and returns its
// handle (IsSequenceRunning is false if it already finished). Starting on an inactive or
// destroyed object logs an error and returns an empty handle.
// What a routine can await, and where in the frame it resumes:
//   WaitForSeconds{s}          scaled time; resumes after Update once Time::time() >= start + s,
//                              never in the frame it was awaited (a zero wait is one frame)
//   WaitForSecondsRealtime{s}  the same on unscaled time (runs while the time scale is 0)
//   NextFrame{}                after the next frame's Update
//   EndOfFrame{}               at the end of this frame (frame step 7), before destroyed objects
//                              are freed
//   NextFixedUpdate{}          in the physics loop, after the next fixed step's FixedUpdate calls
//                              (before that step's physics)
//   WaitUntil{pred}            checked after Update every frame; no wait at all if already true
//   WaitWhile{pred}            the same with the test inverted
//   handle (SequenceHandle)    resumes when that sequence ends (at once if it is not running)
//   another Sequence           started on the same behaviour, and awaited like its handle
// A sequence stops when its GameObject is deactivated or destroyed, when its behaviour is
// destroyed, or through StopSequence / StopAllSequences. Disabling the behaviour does not stop
// it. An exception escaping a routine is logged as an error and ends that sequence.
//
// Memory: the coroutine frame is allocated when the routine is called (when the sequence is
// created), and freed when it ends. Suspending, waiting and resuming allocate nothing.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Behaviour;

// Identifies one started sequence; reads as not running once it ends or is stopped.
struct SequenceHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return slot != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

struct WaitForSeconds {
  float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
};
struct NextFrame {};
struct EndOfFrame {};
struct NextFixedUpdate {};
template <class Predicate>
struct WaitUntil {
  Predicate predicate;
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;
template <class Predicate>
struct WaitWhile {
  Predicate predicate;
};
template <class Predicate>
WaitWhile(Predicate) -> WaitWhile<Predicate>;

class Sequence;

namespace detail {

enum class SequenceWaitKind : uint8_t {
  None,         // running or ready
  Seconds,      // scaled time
  RealSeconds,  // unscaled time
  Frame,
  EndOfFrame,
  FixedUpdate,
  Condition,
  Sequence,
};

// A type-erased condition living in the suspended coroutine's frame.
struct SequenceCondition {
  void* object = nullptr;
  bool (*test)(void*) = nullptr;  // true when the wait is over
};

// Scheduler entry points used by the awaiters (defined in Sequence.cpp).
void SequenceWait(uint32_t slot, SequenceWaitKind kind, float seconds);
void SequenceWaitCondition(uint32_t slot, SequenceCondition condition);
// Returns false when `awaited` is not running (no wait needed).
bool SequenceWaitFor(uint32_t slot, SequenceHandle awaited);
SequenceHandle SequenceStartChild(uint32_t parentSlot, Sequence child);
void SequenceUnhandledException();

struct SequencePromise;

template <SequenceWaitKind Kind>
struct TimedAwaiter {
  SequencePromise* promise;
  float seconds;
  bool await_ready() const noexcept { return false; }
  inline void await_suspend(std::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}
};

template <class Predicate, bool WaitWhileTrue>
struct ConditionAwaiter {
  SequencePromise* promise;
  Predicate predicate;
  static bool Test(void* self) {
    auto* a = static_cast<ConditionAwaiter*>(self);
    bool value = static_cast<bool>(a->predicate());
    return WaitWhileTrue ? !value : value;
  }
  bool await_ready() { return Test(this); }
  inline void await_suspend(std::coroutine_handle<>) noexcept;
  void await_resume() const noexcept {}
};

struct HandleAwaiter {
  SequencePromise* promise;
  SequenceHandle awaited;
  bool suspended = false;
  bool await_ready() const noexcept { return !awaited; }
  inline bool await_suspend(std::coroutine_handle<>) noexcept;
  void await_resume() const noexcept {}
};

struct SequencePromise {
  uint32_t slot = 0;  // scheduler slot, set when the sequence is started

  // Coroutine frames come from a pool of blocks kept for reuse (Sequence.cpp), so starting a
  // sequence during play does not allocate.
  static void* operator new(std::size_t size);
  static void operator delete(void* frame, std::size_t size) noexcept;

  inline Sequence get_return_object() noexcept;
  std::suspend_always initial_suspend() const noexcept { return {}; }
  std::suspend_always final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() const noexcept { SequenceUnhandledException(); }

  TimedAwaiter<SequenceWaitKind::Seconds> await_transform(WaitForSeconds w) noexcept { return {this, w.seconds}; }
  TimedAwaiter<SequenceWaitKind::RealSeconds> await_transform(WaitForSecondsRealtime w) noexcept {
    return {this, w.seconds};
  }
  TimedAwaiter<SequenceWaitKind::Frame> await_transform(NextFrame) noexcept { return {this, 0.0f}; }
  TimedAwaiter<SequenceWaitKind::EndOfFrame> await_transform(EndOfFrame) noexcept { return {this, 0.0f}; }
  TimedAwaiter<SequenceWaitKind::FixedUpdate> await_transform(NextFixedUpdate) noexcept { return {this, 0.0f}; }
  template <class P>
  ConditionAwaiter<P, false> await_transform(WaitUntil<P> w) {
    return {this, std::move(w.predicate)};
  }
  template <class P>
  ConditionAwaiter<P, true> await_transform(WaitWhile<P> w) {
    return {this, std::move(w.predicate)};
  }
  HandleAwaiter await_transform(SequenceHandle h) noexcept { return {this, h}; }
  inline HandleAwaiter await_transform(Sequence&& child);
};

template <SequenceWaitKind Kind>
void TimedAwaiter<Kind>::await_suspend(std::coroutine_handle<>) const noexcept {
  SequenceWait(promise->slot, Kind, seconds);
}
template <class Predicate, bool WaitWhileTrue>
void ConditionAwaiter<Predicate, WaitWhileTrue>::await_suspend(std::coroutine_handle<>) noexcept {
  SequenceWaitCondition(promise->slot, SequenceCondition{this, &ConditionAwaiter::Test});
}
bool HandleAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  return SequenceWaitFor(promise->slot, awaited);
}

}  // namespace detail

// The return type of a routine. Owns the coroutine until it is started.
class Sequence {
 public:
  using promise_type = detail::SequencePromise;
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : _handle(h) {}
  Sequence(Sequence&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (_handle) _handle.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(_handle); }
  // Gives up ownership (used by the scheduler).
  Handle Release() { return std::exchange(_handle, {}); }

 private:
  Handle _handle;
};

namespace detail {
Sequence SequencePromise::get_return_object() noexcept { return Sequence(Sequence::Handle::from_promise(*this)); }
HandleAwaiter SequencePromise::await_transform(Sequence&& child) {
  return {this, SequenceStartChild(slot, std::move(child))};
}
}  // namespace detail

}  // namespace engine
