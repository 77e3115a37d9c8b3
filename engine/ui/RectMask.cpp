/*
 * Keeps a list of the masks now enabled, joined in OnEnable and left in OnDisable, so that ClipsAt
 * can answer by walking that list and the enabled scroll views.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <vector>

#include "engine/data/Reflection.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {
std::vector<RectMask*>& Enabled() {
  static std::vector<RectMask*> masks = [] {
    std::vector<RectMask*> m;
    m.reserve(32);
    return m;
  }();
  return masks;
}
}  // namespace

void RectMask::Describe(TypeInfo<RectMask>&) {}

void RectMask::OnEnable() {
  auto& masks = Enabled();
  // The search keeps a mask from being listed twice if OnEnable runs again.
  if (std::find(masks.begin(), masks.end(), this) == masks.end()) masks.push_back(this);
}

void RectMask::OnDisable() {
  auto& masks = Enabled();
  masks.erase(std::remove(masks.begin(), masks.end(), this), masks.end());
}

bool RectMask::ClipsAt(const GameObject& object) {
  for (const RectMask* m : Enabled())
    if (&m->gameObject() == &object) return true;
  // A clipping viewport counts even without a RectMask on it.
  for (const ScrollRect* s : ScrollRect::enabledScrollRects())
    if (s->clipToViewport && &s->ViewportObject() == &object) return true;
  return false;
}

}  // namespace engine

DICHROMA_COMPONENT(engine::RectMask, "RectMask")
