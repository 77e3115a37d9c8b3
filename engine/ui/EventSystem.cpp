/*
 * Turns touches, mouse movement, the wheel and the navigation buttons into handler calls on
 * interface objects. A system object registered during static construction calls Process after the
 * late update. Process steps the control transitions and rebuilds changed layouts first, so hit
 * tests see this frame's rectangles, then handles touches, the mouse and navigation, so that
 * navigation starts from a selection a press has just moved. What lasts between frames sits in one
 * State: the selection, a slot for each finger, the mouse hover and the held direction.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/base/Object.h"
#include "engine/base/System.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiPointer.h"

namespace engine {

namespace {

constexpr int kMousePointerId = -100;

// One finger (or the left mouse button) in flight over the interface.
struct PointerSlot {
  // Negative marks a free slot: ProcessTouchPointers claims one when a touch begins and PointerUp
  // gives it back.
  int fingerId = -1;
  PointerEventData data;
  Ref<GameObject> pressed;  // got OnPointerDown; gets OnPointerUp
  Ref<GameObject> click;    // would take the click
  Ref<GameObject> drag;     // takes drag events
  Ref<GameObject> enter;    // got OnPointerEnter
  bool dragging = false;
  bool overInterface = false;
};

struct State {
  Ref<GameObject> selected;
  EventSystemSettings settings;
  PointerSlot pointers[kMaxTouches];
  // The mouse pointer's hover, apart from the button (which is a touch above).
  Ref<GameObject> hover;
  // Starts outside the screen, so the first position on it counts as a move and gets a hover test.
  Vector2 lastMouse{-1.0f, -1.0f};
  bool mouseOverInterface = false;
  // Held navigation.
  MoveDirection heldDirection = MoveDirection::None;
  // In unscaled seconds, so held navigation keeps repeating while the game's time scale is zero.
  double nextMoveTime = 0.0;
  // A selection change in progress (an OnSelect handler that selects again must not recurse).
  bool selecting = false;
};

// Built on first use, so it exists whatever the order in which other statics are constructed.
State& S() {
  static State state;
  return state;
}

Selectable* NearestSelectable(GameObject* object) {
  // A disabled Selectable does not end the search; the walk goes on to the parents.
  for (Transform* t = object ? &object->transform() : nullptr; t != nullptr; t = t->parent())
    if (Selectable* s = t->gameObject().GetComponent<Selectable>(); s && s->enabled()) return s;
  return nullptr;
}

// A selected control that cannot act now hears no navigation.
bool SelectionCanAct(GameObject* selected) {
  if (selected == nullptr || !selected->activeInHierarchy()) return false;
  if (Selectable* s = selected->GetComponent<Selectable>()) return s->IsInteractable();
  // An object without a Selectable may be selected too, and its handlers hear navigation as long
  // as it is active.
  return true;
}

// With nothing to navigate from, a move picks the top-left control of the frontmost canvas.
Selectable* DefaultSelectable() {
  Selectable* best = nullptr;
  int bestOrder = 0;
  Rect bestRect;
  const float w = static_cast<float>(Renderer::framebufferWidth());
  const float h = static_cast<float>(Renderer::framebufferHeight());
  for (Selectable* s : Selectable::allSelectables()) {
    if (s->navigation.mode == NavigationMode::None || !s->IsInteractable()) continue;
    Canvas* canvas = Canvas::Of(s->gameObject());
    if (canvas == nullptr) continue;
    Rect r;
    if (!RectTransform::CanvasRect(s->gameObject(), w, h, r)) continue;
    const int order = canvas->sortingOrder;
    // A higher sortingOrder wins, then the higher top edge, then the smaller x. Tops within half a
    // unit count as one row: with tops at 700.0 and 700.3 the left one wins, with 700 and 701 the
    // higher one does.
    const bool better = best == nullptr || order > bestOrder ||
                        (order == bestOrder && (r.yMax() > bestRect.yMax() + 0.5f ||
                                                (std::fabs(r.yMax() - bestRect.yMax()) <= 0.5f && r.x < bestRect.x)));
    if (better) {
      best = s;
      bestOrder = order;
      bestRect = r;
    }
  }
  return best;
}

void SendMove(MoveDirection direction, Vector2 vector) {
  State& s = S();
  GameObject* selected = s.selected.Get();
  // Without an active selection the push is spent on selecting a first control; no OnMove is sent
  // for it.
  if (selected == nullptr || !selected->activeInHierarchy()) {
    if (Selectable* first = DefaultSelectable()) EventSystem::SetSelectedGameObject(&first->gameObject());
    return;
  }
  if (!SelectionCanAct(selected)) return;
  AxisEventData e;
  e.moveDir = direction;
  e.moveVector = vector;
  EventSystem::ExecuteUntilUsed<IMoveHandler>(selected, e, &IMoveHandler::OnMove);
}

void ProcessNavigation() {
  State& s = S();
  if (!s.settings.sendNavigationEvents) return;
  GameObject* selected = s.selected.Get();
  if (Input::GetButtonDown("Submit") && SelectionCanAct(selected)) {
    BaseEventData e;
    EventSystem::ExecuteUntilUsed<ISubmitHandler>(selected, e, &ISubmitHandler::OnSubmit);
  }
  // Read again, because the submit handler may have moved the selection.
  selected = s.selected.Get();
  if (Input::GetButtonDown("Cancel") && SelectionCanAct(selected)) {
    BaseEventData e;
    EventSystem::ExecuteUntilUsed<ICancelHandler>(selected, e, &ICancelHandler::OnCancel);
  }

  // Vertical reads negative for up; moves use y up.
  const Vector2 axes{Input::GetAxisRaw("Horizontal"), -Input::GetAxisRaw("Vertical")};
  const double now = Time::unscaledTimeAsDouble();
  // A fresh push (also a key tapped within one frame, which never shows on the axes) moves at once.
  MoveDirection pushed = MoveDirection::None;
  if (Input::GetButtonDown("Left")) pushed = MoveDirection::Left;
  else if (Input::GetButtonDown("Right")) pushed = MoveDirection::Right;
  else if (Input::GetButtonDown("Up")) pushed = MoveDirection::Up;
  else if (Input::GetButtonDown("Down")) pushed = MoveDirection::Down;
  if (pushed != MoveDirection::None) {
    // Recorded as held, so when the axes show the same direction next frame it counts as a repeat
    // in waiting and not as a second push.
    s.heldDirection = pushed;
    s.nextMoveTime = now + s.settings.repeatDelay;
    SendMove(pushed, axes);
    return;
  }
  MoveDirection direction = MoveDirection::None;
  const float threshold = s.settings.moveThreshold;
  if (std::fabs(axes.x) >= threshold || std::fabs(axes.y) >= threshold) {
    // The larger axis decides and a tie goes to the vertical one: (0.7, 0.7) moves up.
    if (std::fabs(axes.x) > std::fabs(axes.y))
      direction = axes.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    else
      direction = axes.y > 0 ? MoveDirection::Up : MoveDirection::Down;
  }
  if (direction == MoveDirection::None) {
    // Letting go forgets the direction, so the next push the same way moves at once instead of
    // waiting for the repeat.
    s.heldDirection = MoveDirection::None;
    return;
  }
  if (direction != s.heldDirection) {
    s.heldDirection = direction;
    s.nextMoveTime = now + s.settings.repeatDelay;
    SendMove(direction, axes);
  } else if (now + 1e-6 >= s.nextMoveTime) {
    // A rate of zero or less falls back to 10 a second, which also keeps the division valid. With
    // a repeatDelay of 0.4 and that rate, a push at 2.0 s moves at 2.0 and, held, at about 2.4 and
    // 2.5. The next time is counted from now, so one slow frame gives one move and not a burst.
    const float rate = s.settings.repeatRate > 0.0f ? s.settings.repeatRate : 10.0f;
    s.nextMoveTime = now + 1.0 / rate;
    SendMove(direction, axes);
  }
}

// Copies the slot's references into the raw pointers that handlers see. Call it just before each
// dispatch: the handler before may have changed the objects, and its used mark must not carry
// over.
void FillData(PointerSlot& slot) {
  slot.data.pointerPress = slot.click.Get();
  slot.data.pointerDrag = slot.drag.Get();
  slot.data.pointerEnter = slot.enter.Get();
  slot.data.dragging = slot.dragging;
  slot.data.used = false;
}

void SetEnter(PointerSlot& slot, GameObject* target) {
  GameObject* old = slot.enter.Get();
  if (old == target) return;
  FillData(slot);
  // The exit goes out while pointerEnter still names the old object; the second FillData then
  // shows the new one to the enter handler.
  if (old != nullptr) EventSystem::Execute<IPointerExitHandler>(old, slot.data, &IPointerExitHandler::OnPointerExit);
  slot.enter = target;
  FillData(slot);
  if (target != nullptr) EventSystem::Execute<IPointerEnterHandler>(target, slot.data, &IPointerEnterHandler::OnPointerEnter);
}

void PointerDown(PointerSlot& slot, Vector2 position, float w, float h) {
  slot.data = PointerEventData{};
  slot.data.pointerId = slot.fingerId;
  slot.data.position = position;
  slot.data.pressPosition = position;
  slot.data.eligibleForClick = true;
  slot.dragging = false;
  GameObject* hit = UiPointer::TopmostHit(position, w, h);
  slot.overInterface = hit != nullptr;
  SetEnter(slot, EventSystem::GetHandler<IPointerEnterHandler>(hit));
  // The click and drag takers are fixed at the press. PointerMove sends drags to this object
  // wherever the finger goes, and PointerUp compares the click taker with what lies under the
  // finger then.
  slot.click = EventSystem::GetHandler<IPointerClickHandler>(hit);
  slot.drag = EventSystem::GetHandler<IDragHandler>(hit);
  FillData(slot);
  slot.pressed = EventSystem::ExecuteHierarchy<IPointerDownHandler>(hit, slot.data, &IPointerDownHandler::OnPointerDown);
  // A press moves the selection to the control pressed; a press on nothing keeps it.
  if (Selectable* selectable = NearestSelectable(hit);
      selectable && selectable->navigation.mode != NavigationMode::None && selectable->IsInteractable())
    EventSystem::SetSelectedGameObject(&selectable->gameObject());
  if (GameObject* drag = slot.drag.Get()) {
    FillData(slot);
    // Drag handlers learn of the press at once (a scroll view stops its inertia).
    if (ScrollRect* scroll = drag->GetComponent<ScrollRect>()) scroll->StopMovement();
  }
}

void PointerMove(PointerSlot& slot, Vector2 position, float /*w*/, float /*h*/) {
  // Taken before the stored position is overwritten, so the delta is the step since this pointer's
  // previous event.
  slot.data.delta = Vector2{position.x - slot.data.position.x, position.y - slot.data.position.y};
  slot.data.position = position;
  GameObject* drag = slot.drag.Get();
  if (drag == nullptr) return;
  if (!slot.dragging) {
    const float dx = position.x - slot.data.pressPosition.x, dy = position.y - slot.data.pressPosition.y;
    const float threshold = S().settings.dragThreshold;
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 and
    // waits, while (6, 8) gives 100 and starts the drag.
    if (dx * dx + dy * dy < threshold * threshold) return;
    slot.dragging = true;
    // A drag that starts on another object than the press cancels the press's click.
    GameObject* pressed = slot.pressed.Get();
    // If one object took both the press and the drag, the press stands and a release over the
    // click taker can still click.
    if (pressed != nullptr && pressed != drag) {
      FillData(slot);
      EventSystem::Execute<IPointerUpHandler>(pressed, slot.data, &IPointerUpHandler::OnPointerUp);
      // Its OnPointerUp has just been sent; without the reset PointerUp would send a second one.
      slot.pressed.Reset();
      slot.click.Reset();
      slot.data.eligibleForClick = false;
    }
    FillData(slot);
    EventSystem::Execute<IBeginDragHandler>(drag, slot.data, &IBeginDragHandler::OnBeginDrag);
  }
  // The move that crosses the threshold gets here too, so OnBeginDrag is followed by an OnDrag at
  // once.
  FillData(slot);
  EventSystem::Execute<IDragHandler>(drag, slot.data, &IDragHandler::OnDrag);
}

// Ends a press in a fixed order: up, click, end of drag, exit, and then the slot is freed. A
// cancelled touch goes through the same steps without the click.
void PointerUp(PointerSlot& slot, Vector2 position, bool cancelled, float w, float h) {
  slot.data.delta = Vector2{position.x - slot.data.position.x, position.y - slot.data.position.y};
  slot.data.position = position;
  if (GameObject* pressed = slot.pressed.Get()) {
    FillData(slot);
    EventSystem::Execute<IPointerUpHandler>(pressed, slot.data, &IPointerUpHandler::OnPointerUp);
  }
  GameObject* click = slot.click.Get();
  if (!cancelled && click != nullptr && slot.data.eligibleForClick) {
    GameObject* hit = UiPointer::TopmostHit(position, w, h);
    // Hit tested again at the release: lifting over another part of the same control still clicks,
    // lifting elsewhere does not.
    if (EventSystem::GetHandler<IPointerClickHandler>(hit) == click) {
      FillData(slot);
      slot.data.clickCount = 1;
      EventSystem::Execute<IPointerClickHandler>(click, slot.data, &IPointerClickHandler::OnPointerClick);
    }
  }
  // The dragging flag is set only along with OnBeginDrag, so a press that stayed below the
  // threshold gets no OnEndDrag.
  if (GameObject* drag = slot.drag.Get(); drag != nullptr && slot.dragging) {
    FillData(slot);
    EventSystem::Execute<IEndDragHandler>(drag, slot.data, &IEndDragHandler::OnEndDrag);
  }
  SetEnter(slot, nullptr);
  slot.fingerId = -1;
  slot.pressed.Reset();
  slot.click.Reset();
  slot.drag.Reset();
  slot.dragging = false;
  slot.overInterface = false;
}

void ProcessTouchPointers(float w, float h) {
  State& s = S();
  const int count = Input::touchCount();
  const float tw = UiPointer::touchSpaceWidth(), th = UiPointer::touchSpaceHeight();
  // Touches come in their own space and hit tests use framebuffer pixels: with a touch space 1280
  // wide and a framebuffer of 2560, x = 300 becomes 600. An unknown size leaves positions as they
  // are.
  const float scaleX = tw > 0 ? w / tw : 1.0f;
  const float scaleY = th > 0 ? h / th : 1.0f;
  for (int i = 0; i < count; ++i) {
    const Touch touch = Input::GetTouch(i);
    const Vector2 position{touch.position.x * scaleX, touch.position.y * scaleY};
    PointerSlot* slot = nullptr;
    for (PointerSlot& p : s.pointers)
      if (p.fingerId == touch.fingerId) slot = &p;
    if (touch.phase == TouchPhase::Began) {
      if (slot == nullptr)
        for (PointerSlot& p : s.pointers)
          if (p.fingerId < 0) {
            slot = &p;
            break;
          }
      // With all slots taken the finger is ignored, and its later phases find no slot and are
      // skipped as well.
      if (slot == nullptr) continue;
      slot->fingerId = touch.fingerId;
      PointerDown(*slot, position, w, h);
      continue;
    }
    if (slot == nullptr) continue;
    switch (touch.phase) {
      case TouchPhase::Moved:
        PointerMove(*slot, position, w, h);
        break;
      case TouchPhase::Ended:
        PointerUp(*slot, position, false, w, h);
        break;
      case TouchPhase::Canceled:
        PointerUp(*slot, position, true, w, h);
        break;
      default:
        break;
    }
  }
}

void ProcessMouse(float w, float h) {
  State& s = S();
  if (!Input::mousePresent()) return;
  const float tw = UiPointer::touchSpaceWidth(), th = UiPointer::touchSpaceHeight();
  const Vector2 raw = Input::mousePosition();
  const Vector2 position{raw.x * (tw > 0 ? w / tw : 1.0f), raw.y * (th > 0 ? h / th : 1.0f)};
  PointerEventData e;
  e.pointerId = kMousePointerId;
  e.position = position;
  // Hover is tested only when the mouse moves, so a control that appears under a resting pointer
  // hears nothing until the next move.
  if (position.x != s.lastMouse.x || position.y != s.lastMouse.y) {
    e.delta = Vector2{position.x - s.lastMouse.x, position.y - s.lastMouse.y};
    s.lastMouse = position;
    GameObject* hit = UiPointer::TopmostHit(position, w, h);
    s.mouseOverInterface = hit != nullptr;
    GameObject* target = EventSystem::GetHandler<IPointerEnterHandler>(hit);
    GameObject* old = s.hover.Get();
    if (old != target) {
      if (old != nullptr) EventSystem::Execute<IPointerExitHandler>(old, e, &IPointerExitHandler::OnPointerExit);
      s.hover = target;
      e.pointerEnter = target;
      if (target != nullptr) EventSystem::Execute<IPointerEnterHandler>(target, e, &IPointerEnterHandler::OnPointerEnter);
    }
  }
  const Vector2 wheel = Input::mouseScrollDelta();
  if (wheel.x != 0.0f || wheel.y != 0.0f) {
    e.scrollDelta = wheel;
    // The enter and exit handlers above share this event and may have marked it used.
    e.used = false;
    // Tested afresh, since the layout can change under a mouse that has not moved.
    GameObject* hit = UiPointer::TopmostHit(position, w, h);
    EventSystem::ExecuteHierarchy<IScrollHandler>(hit, e, &IScrollHandler::OnScroll);
  }
}

class EventSystemFrame : public EngineSystem {
 public:
  EventSystemFrame() { Systems::Add(this); }
  void AfterLateUpdate() override {
    EventSystem::Process(static_cast<float>(Renderer::framebufferWidth()),
                         static_cast<float>(Renderer::framebufferHeight()));
  }
  void OnReset() override { EventSystem::Reset(); }
};
EventSystemFrame g_frame;

}  // namespace

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.Get(); }

EventSystemSettings& EventSystem::settings() { return S().settings; }

void EventSystem::SetSelectedGameObject(GameObject* selected) {
  State& s = S();
  // A change asked for by a select or deselect handler is dropped, not queued.
  if (s.selecting) return;
  GameObject* old = s.selected.Get();
  if (old == selected) return;
  s.selecting = true;
  BaseEventData e;
  if (old != nullptr) Execute<IDeselectHandler>(old, e, &IDeselectHandler::OnDeselect);
  // Set between the two calls: OnDeselect still finds the old object as the current selection,
  // OnSelect finds the new one.
  s.selected = selected;
  if (selected != nullptr) {
    e.used = false;
    Execute<ISelectHandler>(selected, e, &ISelectHandler::OnSelect);
  }
  s.selecting = false;
}

bool EventSystem::IsPointerOverInterface() {
  State& s = S();
  if (s.mouseOverInterface) return true;
  // A finger counts by where it went down, for as long as it is held; sliding on or off the
  // interface does not alter it.
  for (const PointerSlot& p : s.pointers)
    if (p.fingerId >= 0 && p.overInterface) return true;
  return false;
}

void EventSystem::Process(float screenWidth, float screenHeight) {
  // Tint fades and states nobody announced (a group unlocked, a control disabled by code).
  const float dt = Time::unscaledDeltaTime();
  const std::vector<Selectable*>& all = Selectable::allSelectables();
  // Goes by index and reads the size again each time, so a step that changes the list leaves no
  // dangling iterator.
  for (size_t i = 0; i < all.size(); ++i) all[i]->StepTransition(dt);
  LayoutRebuilder::RebuildChanged();
  // Without a canvas only the pointers are skipped; navigation still reaches a selected object.
  if (!Canvas::allCanvases().empty()) {
    ProcessTouchPointers(screenWidth, screenHeight);
    ProcessMouse(screenWidth, screenHeight);
  }
  ProcessNavigation();
}

// Drops presses, hover and selection silently: no up, exit or deselect handler is called.
void EventSystem::Reset() {
  State& s = S();
  s.selected.Reset();
  for (PointerSlot& p : s.pointers) p = PointerSlot{};
  s.hover.Reset();
  s.lastMouse = Vector2{-1.0f, -1.0f};
  s.mouseOverInterface = false;
  s.heldDirection = MoveDirection::None;
  s.nextMoveTime = 0.0;
  s.selecting = false;
  // Settings changed through settings() go back to their defaults as well, so they must be applied
  // again after a reset.
  s.settings = EventSystemSettings{};
}

}  // namespace engine
