#pragma once
// RectTransform: where an interface element sits inside its parent's rectangle (see Ui.h).
// Rectangles are in canvas units with y pointing up from the bottom-left corner of the canvas, the
// way anchors read (0, 0) = bottom left, (1, 1) = top right.
//
//   rect = parent.x + anchorMin.x × parent.width + offsetMin.x  ...  to
//          parent.x + anchorMax.x × parent.width + offsetMax.x        (same for y)
#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {

template <class T>
class TypeInfo;

class RectTransform : public Component {
 public:
  static void Describe(TypeInfo<RectTransform>& t);

  Vector2 anchorMin{0.0f, 0.0f};
  Vector2 anchorMax{1.0f, 1.0f};
  Vector2 offsetMin{0.0f, 0.0f};
  Vector2 offsetMax{0.0f, 0.0f};
  Vector2 pivot{0.5f, 0.5f};

  // Bumped by every setter below, for code that keeps results derived from the layout.
  uint32_t changeCount() const { return _changeCount; }
  void SetAnchors(Vector2 min, Vector2 max);
  void SetOffsets(Vector2 min, Vector2 max);
  void MarkChanged() { ++_changeCount; }

  // This element's rectangle inside `parentRect` (canvas units).
  Rect RectIn(const Rect& parentRect) const;

  // The rectangle of `object` in canvas units, walking up to its canvas. Objects without a
  // RectTransform take their parent's rectangle. False when the object is under no canvas.
  static bool CanvasRect(const GameObject& object, float screenWidth, float screenHeight, Rect& out);
  // The same in screen pixels with y pointing down from the top-left corner (for hit tests and
  // drawing).
  static bool ScreenRect(const GameObject& object, float screenWidth, float screenHeight, Rect& out);

 private:
  uint32_t _changeCount = 0;
};

}  // namespace engine
