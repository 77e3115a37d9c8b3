#pragma once
// EventSystem: the one selected object of the interface and the events players make with the
// keyboard, controllers, the mouse and touch. It runs every frame after LateUpdate (installed with
// the engine) and reads only engine/input, so scripted and injected input acts like real input.
//
// Selection
//   One selected object at a time (or none). SetSelectedGameObject sends OnDeselect to the old
//   one and OnSelect to the new one. A destroyed selection reads as none. Screens pick their first
//   selected control when they show (the pause menu selects Continue).
//
// Navigation (when sendNavigationEvents)
//   Moves: a press of the virtual buttons "Left", "Right", "Up", "Down" moves at once (a key
//   tapped within one frame too); holding the virtual axes "Horizontal" and "Vertical" (arrow
//   keys, d-pad, left stick; see content/input.json) past moveThreshold moves in the stronger
//   direction when it is first pushed, again after repeatDelay seconds, then every
//   1 / repeatRate seconds (real time). Changing direction or letting go re-arms at once.
//   Submit: the virtual button "Submit" (Return, pad A). Cancel: "Cancel" (Escape, pad B).
//   Moves, submit and cancel go to the selected object, then up its parents until a handler
//   (EventHandlers.h) marks the event used: a control that cannot move further passes the move
//   on. Nothing is sent while nothing is selected, and a selected Selectable that is not
//   interactable gets no move, submit or cancel.
//
// Pointer (touches; the left mouse button arrives as a touch)
//   down     OnPointerDown on the topmost hit and up; the object whose click handler would take a
//            click is remembered, and the drag handler above the hit; the nearest Selectable above
//            the hit is selected (unless its navigation is None)
//   move     past dragThreshold pixels from the press: OnBeginDrag, then OnDrag on every move;
//            starting a drag cancels the pending click (the press gets its OnPointerUp then)
//   up       OnPointerUp on the pressed object; OnPointerClick when the release is over the same
//            click handler; OnEndDrag when dragging. A cancelled touch clicks nothing.
//   mouse    moving the mouse sends OnPointerEnter / OnPointerExit to what it hovers; the wheel
//            sends OnScroll to the scroll handler above the hovered object.
// Hit testing is UiPointer's: the topmost raycast target drawn, inside every mask above it.
//
//   EventSystem::SetSelectedGameObject(continueButton);
//   GameObject* now = EventSystem::currentSelectedGameObject();
//   EventSystem::settings().repeatDelay = 0.4f;
#include "engine/base/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Component;

struct EventSystemSettings {
  bool sendNavigationEvents = true;
  float moveThreshold = 0.5f;   // axis travel that counts as a push
  float repeatDelay = 0.5f;     // seconds of holding before the first repeat
  float repeatRate = 10.0f;     // repeats per second after that
  float dragThreshold = 10.0f;  // pixels of travel before a press becomes a drag
};

class EventSystem {
 public:
  static GameObject* currentSelectedGameObject();
  // Null clears the selection.
  static void SetSelectedGameObject(GameObject* selected);
  static EventSystemSettings& settings();

  // Whether a pointer (finger or mouse button) is down over the interface now, and whether a
  // pointer is over an interface hit area (for game code that must not treat a tap on a button
  // as a tap on the world).
  static bool IsPointerOverInterface();

  // The frame hook (installed once at start-up); public for tests that drive it by hand.
  // Screen size in pixels.
  static void Process(float screenWidth, float screenHeight);
  static void Reset();  // forget the selection, pointers in flight and held moves

  // Delivers to objects from `target` upward with a handler of type H until one marks the event
  // used (navigation: a card at the end of its row passes the move on to its carousel); returns
  // the last object that heard it (null when none).
  template <class H, class E>
  static GameObject* ExecuteUntilUsed(GameObject* target, E& data, void (H::*fn)(E&));
  // Delivers to the first object from `target` upward with a handler of type H; returns that
  // object (null when none took it).
  template <class H, class E>
  static GameObject* ExecuteHierarchy(GameObject* target, E& data, void (H::*fn)(E&));
  // Delivers to the handlers of type H on `target` only; returns whether any heard it.
  template <class H, class E>
  static bool Execute(GameObject* target, E& data, void (H::*fn)(E&));
  // The first object from `target` upward with an enabled handler of type H.
  template <class H>
  static GameObject* GetHandler(GameObject* target);
  template <class H>
  static bool HasHandler(GameObject* target);
};

}  // namespace engine

#include "engine/ui/EventSystem.inl"
