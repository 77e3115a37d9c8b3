/*
 * Finds what lies under a screen point by walking the canvases with the same order and transforms
 * the draw list describes. ButtonAt takes the object TopmostHit returns and climbs from it to a
 * button, while touch processing and reset go straight to EventSystem. The touch size and the
 * canvas buffer are static state shared by all callers.
 */
#include "engine/ui/UiPointer.h"

#include <vector>

#include "engine/base/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

float g_touchWidth = 0, g_touchHeight = 0;

std::vector<Canvas*>& CanvasBuffer() {
  static std::vector<Canvas*> buffer;
  return buffer;
}

bool IsHitArea(const GameObject& object) {
  if (const UIImage* image = object.GetComponent<UIImage>(); image && image->enabled() && image->raycastTarget)
    return true;
  if (const UIText* text = object.GetComponent<UIText>(); text && text->enabled() && text->raycastTarget) return true;
  return false;
}

// Starts at the object itself and climbs through its parents. A disabled Button is passed over, so
// an enabled one further up can still take the tap.
Button* NearestButton(GameObject* object) {
  for (Transform* t = &object->transform(); t != nullptr; t = t->parent())
    if (Button* b = t->gameObject().GetComponent<Button>(); b && b->enabled()) return b;
  return nullptr;
}

}  // namespace

GameObject* UiPointer::TopmostHit(Vector2 screenPoint, float screenWidth, float screenHeight) {
  std::vector<Canvas*>& canvases = CanvasBuffer();
  SortedRootCanvases(canvases);
  // Later canvases and later elements draw on top: the last hit met in drawing order wins.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    // Canvases are tried from the top down, so the first one with a hit ends the search.
    Canvas& canvas = **it;
    const float scale = canvas.ScaleFactor(screenWidth, screenHeight);
    // Pixels become canvas units: at scale 2, pixel (640, 360) is canvas point (320, 180).
    const Vector2 canvasPoint{screenPoint.x / scale, screenPoint.y / scale};
    GameObject* hit = nullptr;
    WalkCanvas(canvas, screenWidth, screenHeight, [&](const UiElement& e) {
      if (!e.blocksRaycasts) return false;  // the whole branch lets taps through
      // Not a target itself, but its children may be, so the walk goes on below it.
      if (!IsHitArea(*e.object)) return true;
      UiAffine inverse;
      // A map that cannot be inverted, such as one with a zero scale, has no area to hit.
      if (!e.toCanvas.Invert(inverse)) return true;
      // Undoing the rotation and scale lets the plain rectangle be tested. The mask is in canvas
      // units, so it takes the point before this step.
      const Vector2 local = inverse.Apply(canvasPoint);
      if (!e.clip.Contains(canvasPoint)) return true;  // hidden by a mask
      if (local.x >= e.rect.xMin() && local.x <= e.rect.xMax() && local.y >= e.rect.yMin() && local.y <= e.rect.yMax())
        hit = e.object;
      return true;
    });
    if (hit != nullptr) return hit;
  }
  return nullptr;
}

Button* UiPointer::ButtonAt(Vector2 screenPoint, float screenWidth, float screenHeight) {
  GameObject* hit = TopmostHit(screenPoint, screenWidth, screenHeight);
  return hit ? NearestButton(hit) : nullptr;
}

void UiPointer::ProcessTouches(float screenWidth, float screenHeight) { EventSystem::Process(screenWidth, screenHeight); }

void UiPointer::SetTouchSpace(float width, float height) {
  // Both sizes must be positive or both are dropped: 800 x 0 is stored as 0 x 0.
  const bool valid = width > 0 && height > 0;
  g_touchWidth = valid ? width : 0;
  g_touchHeight = valid ? height : 0;
}

float UiPointer::touchSpaceWidth() { return g_touchWidth; }
float UiPointer::touchSpaceHeight() { return g_touchHeight; }

void UiPointer::Reset() { EventSystem::Reset(); }

}  // namespace engine
