#pragma once
// UiPointer: hit testing of the interface, for the event system (EventSystem.h), which turns the
// touches of engine/input (on desktop the left mouse button is reported as a touch) into pointer
// events: a touch that begins over a Button and ends over the same Button clicks it (Button::Press,
// which refuses when the button or a CanvasGroup above it is not interactable). A cancelled touch
// presses nothing.
//
// Hit testing: the topmost hit area under the point wins, topmost meaning drawn last (see
// UiDrawList.h: canvases by sortingOrder, then hierarchy order). Hit areas are the rectangles,
// rotated and scaled like the drawing, of active and enabled UIImage and UIText components with
// raycastTarget set, below no CanvasGroup with blocksRaycasts off, at points inside every
// RectMask above them (what a mask hides cannot be hit). The Button that takes the tap
// is the nearest one on the hit object or its ancestors; a hit area without one swallows the tap.
//
// Touch positions are in the window's own coordinates, which on a high-density screen are fewer
// than the drawn pixels: SetTouchSpace gives that size (the window size in points) and the pointer
// scales touches to the drawn picture. Without it, touches are taken as drawn pixels.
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
  // Runs the event system's frame (pointer and navigation events) by hand, for tests.
  static void ProcessTouches(float screenWidth, float screenHeight);
  static void Reset();  // forget touches in flight (and the selection)
  static void SetTouchSpace(float width, float height);  // 0 x 0: the same as the picture
  static float touchSpaceWidth();   // 0: the same as the picture
  static float touchSpaceHeight();
};

}  // namespace engine
