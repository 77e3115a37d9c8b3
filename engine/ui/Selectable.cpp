/*
 * Keeps one interaction state for a UI control, shows it as a tint fade or an animator trigger,
 * and finds the control a directional move should reach. Pointer and selection events change a few
 * flags, currentSelectionState() derives the state from them afresh, and ShowState() puts it on
 * screen. StepTransition() has to be called regularly, since it runs the fades, ends the press
 * flash and catches state changes that came without an event. Controls join one shared list when
 * enabled and leave it when disabled; the navigation searches read that list, so its order settles
 * ties.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace engine {

namespace {

// Room for a screen's controls up front: a control shown in the middle of play (a HUD bar
// appearing) must not grow the list then.
std::vector<Selectable*>& Registered() {
  // The pointers are not owned, so OnDisable must run before a control is destroyed, or a stale
  // one stays in the list.
  static std::vector<Selectable*> list = [] {
    std::vector<Selectable*> l;
    l.reserve(256);
    return l;
  }();
  return list;
}

Canvas* RootCanvas(const GameObject& object) {
  Canvas* root = nullptr;
  // Climbs to the top and lets each canvas found replace the one before, so the outermost wins and
  // controls on nested canvases of one screen still compare as equal.
  for (Transform* t = &object.transform(); t != nullptr; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

bool RectOf(const Selectable& s, Rect& out) {
  return RectTransform::CanvasRect(s.gameObject(), static_cast<float>(Renderer::framebufferWidth()),
                                   static_cast<float>(Renderer::framebufferHeight()), out);
}

Vector2 Center(const Rect& r) { return Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// The point where a ray from the rectangle's centre in `dir` leaves it.
Vector2 EdgePoint(const Rect& r, Vector2 dir) {
  const Vector2 c = Center(r);
  const float hx = r.width * 0.5f, hy = r.height * 0.5f;
  // Finds how far `dir` can be stretched before it meets each side; a zero component gets a huge
  // distance instead of a division by zero and so loses to the other axis. A 100 × 40 rectangle at
  // (0, 0) with direction (1, 0) gives tx = 50, ty = 1e30 and the point (100, 20).
  const float tx = dir.x != 0.0f ? hx / std::fabs(dir.x) : 1e30f;
  const float ty = dir.y != 0.0f ? hy / std::fabs(dir.y) : 1e30f;
  const float t = std::min(tx, ty);
  return Vector2{c.x + dir.x * t, c.y + dir.y * t};
}

// Unit vectors with y pointing up, so a dot product with one is a plain distance along the move.
Vector2 DirectionVector(MoveDirection d) {
  switch (d) {
    case MoveDirection::Left: return {-1, 0};
    case MoveDirection::Right: return {1, 0};
    case MoveDirection::Up: return {0, 1};
    case MoveDirection::Down: return {0, -1};
    case MoveDirection::None: break;
  }
  return {0, 0};
}

Color Lerp(Color a, Color b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Tested at search time, because a control can be in the list and still be locked by a
// CanvasGroup.
bool IsCandidate(const Selectable* s) {
  return s->navigation.mode != NavigationMode::None && s->IsInteractable();
}

}  // namespace

// ---- descriptions ---------------------------------------------------------------------------

void ColorBlock::Describe(TypeInfo<ColorBlock>& t) {
  t.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
}

Color ColorBlock::ColorFor(SelectionState state) const {
  Color c = normalColor;
  switch (state) {
    case SelectionState::Normal: c = normalColor; break;
    case SelectionState::Highlighted: c = highlightedColor; break;
    case SelectionState::Pressed: c = pressedColor; break;
    case SelectionState::Selected: c = selectedColor; break;
    case SelectionState::Disabled: c = disabledColor; break;
  }
  // The multiplier scales alpha as well as the colour, and nothing is clamped here: 0.8 with a
  // multiplier of 1.5 gives 1.2.
  return Color{c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier};
}

void AnimationTriggers::Describe(TypeInfo<AnimationTriggers>& t) {
  t.Field("normalTrigger", &AnimationTriggers::normalTrigger)
      .Field("highlightedTrigger", &AnimationTriggers::highlightedTrigger)
      .Field("pressedTrigger", &AnimationTriggers::pressedTrigger)
      .Field("selectedTrigger", &AnimationTriggers::selectedTrigger)
      .Field("disabledTrigger", &AnimationTriggers::disabledTrigger);
}

const std::string& AnimationTriggers::TriggerFor(SelectionState state) const {
  switch (state) {
    case SelectionState::Normal: return normalTrigger;
    case SelectionState::Highlighted: return highlightedTrigger;
    case SelectionState::Pressed: return pressedTrigger;
    case SelectionState::Selected: return selectedTrigger;
    case SelectionState::Disabled: return disabledTrigger;
  }
  return normalTrigger;
}

void Navigation::Describe(TypeInfo<Navigation>& t) {
  t.Field("mode", &Navigation::mode)
      .Field("wrapAround", &Navigation::wrapAround)
      .Field("selectOnUp", &Navigation::selectOnUp)
      .Field("selectOnDown", &Navigation::selectOnDown)
      .Field("selectOnLeft", &Navigation::selectOnLeft)
      .Field("selectOnRight", &Navigation::selectOnRight);
}

void Selectable::Describe(TypeInfo<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable)
      .Field("transition", &Selectable::transition)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("colors", &Selectable::colors)
      .Field("animationTriggers", &Selectable::animationTriggers)
      .Field("navigation", &Selectable::navigation)
      .Field("highlightObject", &Selectable::highlightObject)
      .Method("Select", &Selectable::Select)
      .Method("SetInteractable", &Selectable::SetInteractable);
}

// ---- state ----------------------------------------------------------------------------------

const std::vector<Selectable*>& Selectable::allSelectables() { return Registered(); }

// isAttached() is tested before gameObject() is touched. The answer is worked out afresh on each
// call, so a CanvasGroup that locks takes effect without telling the control.
bool Selectable::IsInteractable() const {
  return interactable && isAttached() && enabled() && gameObject().activeInHierarchy() &&
         CanvasGroup::EffectiveInteractable(gameObject());
}

void Selectable::SetInteractable(bool value) {
  if (interactable == value) return;
  interactable = value;
  // An inactive control is left alone, since OnEnable shows the right state when it comes back.
  // Code that writes `interactable` directly gets the same look at the next StepTransition().
  if (isActiveAndEnabled()) ShowState(currentSelectionState(), false);
}

bool Selectable::IsSelected() const { return isAttached() && EventSystem::currentSelectedGameObject() == &gameObject(); }

// The order of the tests is the precedence: a selected control under the mouse shows Pressed while
// held and goes back to Selected, not Highlighted, on release.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown || _flashLeft > 0.0f) return SelectionState::Pressed;
  if (IsSelected()) return SelectionState::Selected;
  if (_pointerInside > 0) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  if (!IsInteractable()) return;
  EventSystem::SetSelectedGameObject(&gameObject());
}

void Selectable::ShowState(SelectionState state, bool instant) {
  // With _shownValid cleared, any state counts as a change, even one equal to the old _shown.
  const bool changed = !_shownValid || state != _shown;
  _shown = state;
  _shownValid = true;
  if (GameObject* marker = highlightObject.Get()) {
    const bool on = state == SelectionState::Selected || state == SelectionState::Highlighted ||
                    state == SelectionState::Pressed;
    if (marker->activeSelf() != on) marker->SetActive(on);
  }
  switch (transition) {
    case SelectableTransition::ColorTint: {
      UIImage* graphic = targetGraphic.Get();
      if (graphic == nullptr) break;
      const Color target = colors.ColorFor(state);
      if (instant || colors.fadeDuration <= 0.0f) {
        graphic->tint = target;
        // Both fade ends and the duration are reset too; otherwise a fade still running would
        // overwrite this colour in the next StepTransition().
        _tintFrom = _tintTo = target;
        _tintDuration = 0.0f;
        _tintElapsed = 0.0f;
      } else if (changed || !(target == _tintTo)) {
        // Starts from the tint on screen, not from the old target, so a fade interrupted halfway
        // turns round without a jump. Showing the same state again with the same target does not
        // come here, or repeated events would keep restarting the fade.
        _tintFrom = graphic->tint;
        _tintTo = target;
        _tintElapsed = 0.0f;
        _tintDuration = colors.fadeDuration;
      }
      break;
    }
    case SelectableTransition::Animation: {
      if (!changed && !instant) break;
      Animator* animator = GetComponent<Animator>();
      if (animator == nullptr) break;
      const SelectionState all[] = {SelectionState::Normal, SelectionState::Highlighted, SelectionState::Pressed,
                                    SelectionState::Selected, SelectionState::Disabled};
      // Clears triggers still waiting from other states, so a quick Highlighted then Pressed does
      // not fire Highlighted later. This must come before SetTrigger: if two states share a name,
      // the reverse order would clear the trigger just set.
      for (SelectionState s : all) {
        const std::string& name = animationTriggers.TriggerFor(s);
        if (!name.empty() && s != state) animator->ResetTrigger(name);
      }
      if (const std::string& name = animationTriggers.TriggerFor(state); !name.empty()) animator->SetTrigger(name);
      break;
    }
    case SelectableTransition::None:
      break;
  }
  // Runs last, so an override finds the marker and the transition already dealt with.
  if (changed) OnStateShown(state);
}

void Selectable::ApplyStateInstantly() {
  // While the flash runs, currentSelectionState() would answer Pressed, so it is dropped first.
  _flashLeft = 0.0f;
  ShowState(currentSelectionState(), true);
}

void Selectable::StepTransition(float dt) {
  // Counted down before the state is read, so the frame in which the flash runs out already shows
  // the state that follows it.
  if (_flashLeft > 0.0f) _flashLeft = std::max(0.0f, _flashLeft - dt);
  const SelectionState state = currentSelectionState();
  if (!_shownValid || state != _shown) ShowState(state, false);
  if (_tintDuration > 0.0f) {
    UIImage* graphic = targetGraphic.Get();
    // A fade started just above gets this frame's time too: with a duration of 0.1 and dt of 0.025
    // a quarter of it shows at once. Time also runs on without a graphic, so the fade still ends.
    _tintElapsed += dt;
    const float t = std::min(1.0f, _tintElapsed / _tintDuration);
    if (graphic != nullptr) graphic->tint = Lerp(_tintFrom, _tintTo, t);
    if (t >= 1.0f) _tintDuration = 0.0f;
  }
}

// The floor of 0.1 seconds keeps the press visible when fades are off. Nothing is restored here:
// StepTransition() counts the flash down and then shows whatever state holds, and Disabled still
// wins over a flash.
void Selectable::FlashPressed() {
  _flashLeft = std::max(colors.fadeDuration, 0.1f);
  ShowState(SelectionState::Pressed, false);
}

// ---- lifecycle ------------------------------------------------------------------------------

void Selectable::Awake() {
  _pointerInside = 0;
  _pointerDown = false;
  _flashLeft = 0.0f;
}

void Selectable::OnEnable() {
  auto& list = Registered();
  // The search keeps a control from being listed twice, which would make it be visited twice in
  // each loop over the list.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  ShowState(currentSelectionState(), true);
}

void Selectable::OnDisable() {
  auto& list = Registered();
  // Removes this control and keeps the others in order. It shifts entries in the live list that
  // allSelectables() hands out, so a loop over that list must not disable controls as it goes.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The matching exit or release may not arrive while the control is disabled, so the pointer
  // state is dropped now.
  _pointerInside = 0;
  _pointerDown = false;
  _flashLeft = 0.0f;
  // A disabled control shows its disabled look if it is drawn at all (the object may stay active).
  if (isAttached() && gameObject().activeInHierarchy()) ShowState(SelectionState::Disabled, true);
  // Cleared after the Disabled look is shown, so the next OnEnable counts as a change and
  // OnStateShown runs again.
  _shownValid = false;
}

// ---- events ---------------------------------------------------------------------------------

void Selectable::OnPointerEnter(PointerEventData&) {
  // A count, not a flag: with two pointers over the control it stays Highlighted until both have
  // left.
  ++_pointerInside;
  ShowState(currentSelectionState(), false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  // OnDisable may have zeroed the count while a pointer was inside; its late exit must not push it
  // below zero.
  if (_pointerInside > 0) --_pointerInside;
  ShowState(currentSelectionState(), false);
}

void Selectable::OnPointerDown(PointerEventData&) {
  // A press that begins while the control is locked is not remembered, so unlocking it under a
  // held pointer does not show Pressed.
  if (!IsInteractable()) return;
  _pointerDown = true;
  ShowState(currentSelectionState(), false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  _pointerDown = false;
  ShowState(currentSelectionState(), false);
}

void Selectable::OnSelect(BaseEventData&) { ShowState(currentSelectionState(), false); }
void Selectable::OnDeselect(BaseEventData&) { ShowState(currentSelectionState(), false); }

// The event is marked used just when there is somewhere to go; otherwise it is left for others to
// handle.
void Selectable::OnMove(AxisEventData& e) {
  Selectable* next = FindSelectable(e.moveDir);
  if (next == nullptr) return;
  e.Use();
  next->Select();
}

// ---- navigation -----------------------------------------------------------------------------

Selectable* Selectable::FindSelectableOnLeft() const { return FindSelectable(MoveDirection::Left); }
Selectable* Selectable::FindSelectableOnRight() const { return FindSelectable(MoveDirection::Right); }
Selectable* Selectable::FindSelectableOnUp() const { return FindSelectable(MoveDirection::Up); }
Selectable* Selectable::FindSelectableOnDown() const { return FindSelectable(MoveDirection::Down); }

// Explicit mode follows the set links and returns without looking at positions. The other modes
// first search ahead by geometry, and go to the far end only if that finds nothing and wrapAround
// is on.
Selectable* Selectable::FindSelectable(MoveDirection direction) const {
  const NavigationMode mode = navigation.mode;
  if (mode == NavigationMode::None || direction == MoveDirection::None) return nullptr;
  if (mode == NavigationMode::Explicit) {
    auto next = [direction](const Selectable* s) -> Selectable* {
      switch (direction) {
        case MoveDirection::Left: return s->navigation.selectOnLeft.Get();
        case MoveDirection::Right: return s->navigation.selectOnRight.Get();
        case MoveDirection::Up: return s->navigation.selectOnUp.Get();
        case MoveDirection::Down: return s->navigation.selectOnDown.Get();
        case MoveDirection::None: break;
      }
      return nullptr;
    };
    // Skip targets that cannot be selected now by following their own explicit link; a chain
    // longer than the controls there are is a loop.
    Selectable* s = next(this);
    for (size_t steps = 0; s != nullptr && steps <= Registered().size() + 1; ++steps) {
      // Coming back here means no link led to a usable control. A loop that leaves this control
      // out, such as A to B to C to B with B and C disabled, is ended by the step limit instead.
      if (s == this) return nullptr;
      if (s->IsInteractable() && s->isActiveAndEnabled()) return s;
      if (s->navigation.mode != NavigationMode::Explicit) return nullptr;
      s = next(s);
    }
    return nullptr;
  }
  if (mode == NavigationMode::Horizontal && (direction == MoveDirection::Up || direction == MoveDirection::Down))
    return nullptr;
  if (mode == NavigationMode::Vertical && (direction == MoveDirection::Left || direction == MoveDirection::Right))
    return nullptr;
  const Vector2 dir = DirectionVector(direction);
  if (Selectable* found = FindGeometric(dir)) return found;
  return navigation.wrapAround ? FindWrapped(dir) : nullptr;
}

Selectable* Selectable::FindGeometric(Vector2 dir) const {
  Rect own;
  if (!RectOf(*this, own)) return nullptr;
  const Canvas* root = RootCanvas(gameObject());
  const Vector2 from = EdgePoint(own, dir);
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* s : Registered()) {
    if (s == this || !IsCandidate(s) || RootCanvas(s->gameObject()) != root) continue;
    Rect r;
    if (!RectOf(*s, r)) continue;
    const Vector2 c = Center(r);
    const Vector2 v{c.x - from.x, c.y - from.y};
    const float dot = v.x * dir.x + v.y * dir.y;
    if (dot <= 0.0f) continue;
    // Near and in line wins; sideways distance counts double, so a control straight ahead beats
    // a slightly nearer one on the next row.
    const float across = v.x * dir.y - v.y * dir.x;
    // A control 100 ahead and in line scores 100 / 10000 = 0.01; one 80 ahead and 50 sideways
    // scores 80 / (6400 + 10000), about 0.005, and loses. On equal scores the one enabled first
    // stays.
    const float score = dot / (dot * dot + 4.0f * across * across);
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

// The control farthest against the direction, preferring those in line with this one: pressing
// right on the last of a row goes to the first of the same row.
Selectable* Selectable::FindWrapped(Vector2 dir) const {
  Rect own;
  if (!RectOf(*this, own)) return nullptr;
  const Canvas* root = RootCanvas(gameObject());
  const Vector2 from = Center(own);
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* s : Registered()) {
    if (s == this || !IsCandidate(s) || RootCanvas(s->gameObject()) != root) continue;
    Rect r;
    if (!RectOf(*s, r)) continue;
    const Vector2 c = Center(r);
    const Vector2 v{c.x - from.x, c.y - from.y};
    const float along = -(v.x * dir.x + v.y * dir.y);
    if (along <= 0.0f) continue;
    const float across = std::fabs(v.x * dir.y - v.y * dir.x);
    // Moving right from x = 200, a control at x = 0 in the same row scores 200 and one at x = 100
    // scores 100, so the row's start wins. One 200 back but 60 off the row gets just 80.
    const float score = along - 2.0f * across;
    // Scores can be negative here, so the first candidate is taken whatever its score.
    if (best == nullptr || score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

}  // namespace engine

// These tables stand outside the namespace, hence the full names. A new enumerator needs its own
// row to have a name here.
DICHROMA_ENUM(engine::SelectableTransition, {"None", engine::SelectableTransition::None},
              {"ColorTint", engine::SelectableTransition::ColorTint},
              {"Animation", engine::SelectableTransition::Animation})
DICHROMA_ENUM(engine::NavigationMode, {"None", engine::NavigationMode::None},
              {"Horizontal", engine::NavigationMode::Horizontal}, {"Vertical", engine::NavigationMode::Vertical},
              {"Automatic", engine::NavigationMode::Automatic}, {"Explicit", engine::NavigationMode::Explicit})
DICHROMA_ENUM(engine::SelectionState, {"Normal", engine::SelectionState::Normal},
              {"Highlighted", engine::SelectionState::Highlighted}, {"Pressed", engine::SelectionState::Pressed},
              {"Selected", engine::SelectionState::Selected}, {"Disabled", engine::SelectionState::Disabled})
DICHROMA_COMPONENT(engine::Selectable, "Selectable")
