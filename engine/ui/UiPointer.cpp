#include "engine/ui/UiPointer.h"

#include <vector>

#include "engine/base/Object.h"
#include "engine/base/System.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

// The button each finger went down on, by finger id.
struct PressSlot {
  int fingerId = -1;
  Ref<Button> button;
};
PressSlot g_presses[kMaxTouches];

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

Button* NearestButton(GameObject* object) {
  for (Transform* t = &object->transform(); t != nullptr; t = t->parent())
    if (Button* b = t->gameObject().GetComponent<Button>(); b && b->enabled()) return b;
  return nullptr;
}

class UiPointerSystem : public EngineSystem {
 public:
  UiPointerSystem() { Systems::Add(this); }
  void AfterLateUpdate() override {
    UiPointer::ProcessTouches(static_cast<float>(Renderer::framebufferWidth()),
                              static_cast<float>(Renderer::framebufferHeight()));
  }
  void OnReset() override { UiPointer::Reset(); }
};
UiPointerSystem g_system;

}  // namespace

GameObject* UiPointer::TopmostHit(Vector2 screenPoint, float screenWidth, float screenHeight) {
  std::vector<Canvas*>& canvases = CanvasBuffer();
  SortedRootCanvases(canvases);
  // Later canvases and later elements draw on top: the last hit met in drawing order wins.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas& canvas = **it;
    const float scale = canvas.ScaleFactor(screenWidth, screenHeight);
    const Vector2 canvasPoint{screenPoint.x / scale, screenPoint.y / scale};
    GameObject* hit = nullptr;
    WalkCanvas(canvas, screenWidth, screenHeight, [&](const UiElement& e) {
      if (!e.blocksRaycasts) return false;  // the whole branch lets taps through
      if (!IsHitArea(*e.object)) return true;
      UiAffine inverse;
      if (!e.toCanvas.Invert(inverse)) return true;
      const Vector2 local = inverse.Apply(canvasPoint);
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

void UiPointer::ProcessTouches(float screenWidth, float screenHeight) {
  if (Canvas::allCanvases().empty()) return;
  const int count = Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const Touch touch = Input::GetTouch(i);
    PressSlot* slot = nullptr;
    for (PressSlot& s : g_presses)
      if (s.fingerId == touch.fingerId) slot = &s;
    if (touch.phase == TouchPhase::Began) {
      if (slot == nullptr)
        for (PressSlot& s : g_presses)
          if (s.fingerId < 0) slot = &s;
      if (slot == nullptr) continue;
      slot->fingerId = touch.fingerId;
      slot->button = ButtonAt(touch.position, screenWidth, screenHeight);
      continue;
    }
    if (slot == nullptr) continue;
    if (touch.phase == TouchPhase::Ended) {
      Button* down = slot->button.Get();
      if (down != nullptr && ButtonAt(touch.position, screenWidth, screenHeight) == down) down->Press();
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      slot->fingerId = -1;
      slot->button.Reset();
    }
  }
}

void UiPointer::Reset() {
  for (PressSlot& s : g_presses) {
    s.fingerId = -1;
    s.button.Reset();
  }
}

}  // namespace engine
