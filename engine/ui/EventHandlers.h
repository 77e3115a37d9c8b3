#pragma once
// The interface event handlers: what a component implements to hear the event system
// (EventSystem.h). A component takes part by deriving from the handler classes it needs:
//
//   class LevelCard : public engine::Behaviour, public engine::ISubmitHandler, public engine::ISelectHandler {
//       void OnSubmit(engine::BaseEventData& e) override { ... e.Use(); }
//       void OnSelect(engine::BaseEventData&) override { ... }
//   };
//
// Delivery: an event goes to the first object, starting at its target and walking up the
// parents, that has an enabled component implementing the handler on an active object; every
// such component on that object hears it, in component order. Navigation events (move,
// submit, cancel) target the selected object; pointer events the topmost hit under the pointer;
// select and deselect go to the object itself only (no walk up).
#include "engine/base/Math.h"

namespace engine {

class GameObject;

enum class MoveDirection : uint8_t { Left, Up, Right, Down, None };

struct BaseEventData {
  // A handler that acted marks the event used; senders may stop there.
  bool used = false;
  void Use() { used = true; }
};

struct AxisEventData : BaseEventData {
  MoveDirection moveDir = MoveDirection::None;
  Vector2 moveVector;  // the navigation axes that made the move (-1..1, y up)
};

// One finger, or the mouse, over the interface. Positions are screen pixels with the origin at
// the bottom-left corner, y up (the touch coordinates of engine/input).
struct PointerEventData : BaseEventData {
  int pointerId = -1;           // the touch's fingerId; -100 for the mouse pointer alone (hover, wheel)
  Vector2 position;             // now
  Vector2 delta;                // since the previous event of this pointer
  Vector2 pressPosition;        // where it went down
  Vector2 scrollDelta;          // wheel notches (scroll events only)
  GameObject* pointerPress = nullptr;  // the object whose click handler would take a click
  GameObject* pointerDrag = nullptr;   // the object receiving drag events
  GameObject* pointerEnter = nullptr;  // the topmost hit under the pointer
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};
class IMoveHandler {
 public:
  virtual ~IMoveHandler() = default;
  virtual void OnMove(AxisEventData& e) = 0;
};
class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit(BaseEventData& e) = 0;
};
class ICancelHandler {
 public:
  virtual ~ICancelHandler() = default;
  virtual void OnCancel(BaseEventData& e) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(BaseEventData& e) = 0;
};

}  // namespace engine
