/*
 * Keeps one process-wide list of enabled overlays: OnEnable appends and OnDisable removes, which
 * gives the list its order. It holds plain pointers and owns none of them.
 */
#include "engine/render/ScreenOverlay.h"

#include <algorithm>

#include "engine/data/Reflection.h"

namespace engine {

namespace {
std::vector<ScreenOverlay*>& Enabled() {
  static std::vector<ScreenOverlay*> overlays;
  return overlays;
}
}  // namespace

void ScreenOverlay::Describe(TypeInfo<ScreenOverlay>& t) { t.Field("color", &ScreenOverlay::color); }

const std::vector<ScreenOverlay*>& ScreenOverlay::allOverlays() { return Enabled(); }

void ScreenOverlay::OnEnable() {
  auto& list = Enabled();
  // A repeated enable keeps the overlay's first place instead of listing it twice.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void ScreenOverlay::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace engine

DICHROMA_COMPONENT(engine::ScreenOverlay, "ScreenOverlay")
