#pragma once
// UiPointer: turns taps on the screen into button presses. Each frame (after LateUpdate) it reads
// the touches of engine/input (on desktop the left mouse button is reported as a touch): a touch
// that begins over a Button and ends over the same Button presses it (Button::Press, which refuses
// when the button or a CanvasGroup above it is not interactable). A cancelled touch presses
// nothing.
//
// Hit testing: the topmost hit area under the point wins, topmost meaning drawn last (see
// UiDrawList.h: canvases by sortingOrder, then hierarchy order). Hit areas are the rectangles,
// rotated and scaled like the drawing, of active and enabled UIImage and UIText components with
// raycastTarget set, below no CanvasGroup with blocksRaycasts off. The Button that takes the tap
// is the nearest one on the hit object or its ancestors; a hit area without one swallows the tap.
//
//   Button* b = UiPointer::ButtonAt(Vector2{x, y}, 1280, 720);   // pixels, y up from bottom left
//   GameObject* top = UiPointer::TopmostHit(Vector2{x, y}, 1280, 720);
#include "engine/base/Math.h"

namespace engine {

class Button;
class GameObject;

class UiPointer {
 public:
  static GameObject* TopmostHit(Vector2 screenPoint, float screenWidth, float screenHeight);
  static Button* ButtonAt(Vector2 screenPoint, float screenWidth, float screenHeight);
  // The frame hook (installed once at start-up); public for tests that drive it by hand.
  static void ProcessTouches(float screenWidth, float screenHeight);
  static void Reset();  // forget touches in flight
};

}  // namespace engine
