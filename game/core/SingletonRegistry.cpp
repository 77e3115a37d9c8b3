/*
 * Collects reset functions and runs them in order of registration each time the engine calls
 * OnReset on the system hooked in here.
 */
#include "game/core/SingletonRegistry.h"

#include <vector>

#include "engine/base/System.h"

namespace singleton_detail {
namespace {
// A function-local static is built on first use, so a registration made during another file's
// static initialisation still finds the list.
std::vector<ResetFunction>& Resets() {
  static std::vector<ResetFunction> resets;
  return resets;
}

// Runs the registered resets when the engine's runtime starts afresh.
class SingletonResetSystem : public engine::EngineSystem {
 public:
  SingletonResetSystem() { engine::Systems::Add(this); }
  ~SingletonResetSystem() override { engine::Systems::Remove(this); }
  void OnReset() override { ResetAll(); }
};

SingletonResetSystem& System() {
  static SingletonResetSystem system;
  return system;
}
[[maybe_unused]] SingletonResetSystem& registered = System();
}  // namespace

void RegisterReset(ResetFunction reset) {
  System();
  Resets().push_back(reset);
}

void ResetAll() {
  for (ResetFunction reset : Resets()) reset();
}
}  // namespace singleton_detail
