#include "engine/base/System.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<EngineSystem*>& List() {
  static std::vector<EngineSystem*> systems;
  return systems;
}
}  // namespace

void Systems::Add(EngineSystem* system) {
  if (system == nullptr) return;
  auto& list = List();
  if (std::find(list.begin(), list.end(), system) != list.end()) return;
  list.push_back(system);
}

// Leaves a hole so a removal during ForEach does not shift the systems still to be called.
void Systems::Remove(EngineSystem* system) {
  auto& list = List();
  for (EngineSystem*& s : list)
    if (s == system) s = nullptr;
  while (!list.empty() && list.back() == nullptr) list.pop_back();
}

const std::vector<EngineSystem*>& Systems::All() { return List(); }

int Systems::count() { return static_cast<int>(List().size()); }
EngineSystem* Systems::GetAt(int i) {
  auto& list = List();
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace engine
