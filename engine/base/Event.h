#pragma once
// Event<void(Args...)>: a multicast list of listeners, raised synchronously.
//
//   Event<void(int)> scoreChanged;
//   scoreChanged.Add(this, &Hud::OnScoreChanged);       // delegate-like: object + member function
//   scoreChanged.Remove(this, &Hud::OnScoreChanged);    // takes out the LAST matching entry
//   EventToken t = scoreChanged.Add([](int s) { ... }); // any callable
//   scoreChanged.Remove(t);
//   scoreChanged += fn; scoreChanged -= token;          // sugar
//   scoreChanged.Raise(42);                             // listeners in subscription order
//   scoreChanged.Count(); scoreChanged.Clear();
//
// Rules:
// - A listener added twice is called twice; Remove takes out one (the last) entry.
// - Raise calls a snapshot of the list taken when it starts, so handlers may add or remove
//   listeners (the change applies to the next raise).
// - Listeners that are engine Objects (components) are skipped once the object is destroyed,
//   so a forgotten Remove never calls into freed memory.
// - The list lives behind std::atomic<std::shared_ptr<const List>>; Add and Remove build a new
//   list and swap it in by compare-and-swap. Raise allocates nothing.
// - Copying an Event gives an empty one: subscriptions belong to an instance (so copies made by
//   Instantiate start with no listeners).
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

struct EventToken {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventToken&) const = default;
};

namespace detail {
inline uint64_t NextEventTokenId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
// Identity of an (object, member function) listener, for Remove.
struct ListenerKey {
  const void* object = nullptr;
  const std::type_info* method_type = nullptr;
  alignas(8) unsigned char method[16] = {};
  bool operator==(const ListenerKey& o) const {
    return object == o.object && method_type == o.method_type && std::memcmp(method, o.method, sizeof method) == 0;
  }
};
template <class M>
ListenerKey MakeListenerKey(const void* object, M method) {
  static_assert(sizeof(M) <= 16, "member function pointer too large");
  ListenerKey k;
  k.object = object;
  k.method_type = &typeid(M);
  std::memcpy(k.method, &method, sizeof(M));
  return k;
}
}  // namespace detail

template <class Signature>
class Event;

template <class... A>
class Event<void(A...)> {
 public:
  using Callback = std::function<void(A...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) {
    Clear();
    return *this;
  }
  Event(Event&& o) noexcept : _list(o._list.exchange(nullptr)) {}
  Event& operator=(Event&& o) noexcept {
    if (this != &o) _list.store(o._list.exchange(nullptr));
    return *this;
  }

  template <class T>
  void Add(T* object, void (T::*method)(A...)) {
    AddEntry(MakeMemberEntry(object, method));
  }
  template <class T>
  void Add(T* object, void (T::*method)(A...) const) {
    AddEntry(MakeMemberEntry(object, method));
  }
  template <class T>
  void Remove(T* object, void (T::*method)(A...)) {
    RemoveLast(detail::MakeListenerKey(static_cast<const void*>(object), method), 0);
  }
  template <class T>
  void Remove(T* object, void (T::*method)(A...) const) {
    RemoveLast(detail::MakeListenerKey(static_cast<const void*>(object), method), 0);
  }

  EventToken Add(Callback callback) {
    Entry e;
    e.callback = std::move(callback);
    EventToken token{detail::NextEventTokenId()};
    e.token = token.id;
    AddEntry(std::move(e));
    return token;
  }
  void Remove(EventToken token) {
    if (token.id != 0) RemoveLast({}, token.id);
  }
  EventToken operator+=(Callback callback) { return Add(std::move(callback)); }
  void operator-=(EventToken token) { Remove(token); }

  void Raise(A... args) const {
    std::shared_ptr<const List> list = _list.load();
    if (!list) return;
    for (const Entry& e : list->entries) {
      if (e.guardSlot != 0 && detail::LookupRef(e.guardSlot, e.guardGeneration) == nullptr) continue;
      e.callback(args...);
    }
  }
  void operator()(A... args) const { Raise(args...); }

  void Clear() { _list.store(nullptr); }
  int Count() const {
    std::shared_ptr<const List> list = _list.load();
    return list ? static_cast<int>(list->entries.size()) : 0;
  }

 private:
  struct Entry {
    Callback callback;
    detail::ListenerKey key;   // member listeners
    uint64_t token = 0;        // callable listeners
    uint32_t guardSlot = 0;    // Ref slot of an Object listener (0: none)
    uint32_t guardGeneration = 0;
  };
  struct List {
    std::vector<Entry> entries;
  };

  template <class T, class M>
  static Entry MakeMemberEntry(T* object, M method) {
    Entry e;
    e.callback = [object, method](A... args) { (object->*method)(args...); };
    e.key = detail::MakeListenerKey(static_cast<const void*>(object), method);
    if constexpr (std::is_base_of_v<Object, T>) {
      const Object* o = static_cast<const Object*>(object);
      e.guardSlot = o->refSlot();
      e.guardGeneration = o->refGeneration();
      if (e.guardSlot == 0) e.guardSlot = UINT32_MAX;  // already destroyed: never called
    }
    return e;
  }

  void AddEntry(const Entry& entry) {
    std::shared_ptr<const List> current = _list.load();
    for (;;) {
      auto next = std::make_shared<List>();
      if (current) {
        next->entries.reserve(current->entries.size() + 1);
        next->entries = current->entries;
      }
      next->entries.push_back(entry);
      std::shared_ptr<const List> desired = std::move(next);
      if (_list.compare_exchange_weak(current, desired)) return;
    }
  }
  void RemoveLast(const detail::ListenerKey& key, uint64_t token) {
    std::shared_ptr<const List> current = _list.load();
    for (;;) {
      if (!current) return;
      int found = -1;
      for (int i = static_cast<int>(current->entries.size()) - 1; i >= 0; --i) {
        const Entry& e = current->entries[static_cast<size_t>(i)];
        if (token != 0 ? e.token == token : (e.token == 0 && e.key == key)) {
          found = i;
          break;
        }
      }
      if (found < 0) return;
      std::shared_ptr<const List> desired;
      if (current->entries.size() > 1) {
        auto next = std::make_shared<List>();
        next->entries.reserve(current->entries.size() - 1);
        for (size_t i = 0; i < current->entries.size(); ++i)
          if (static_cast<int>(i) != found) next->entries.push_back(current->entries[i]);
        desired = std::move(next);
      }
      if (_list.compare_exchange_weak(current, desired)) return;
    }
  }

  mutable std::atomic<std::shared_ptr<const List>> _list;
};

}  // namespace engine
