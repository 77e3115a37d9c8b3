/*
 * Moves a content rectangle inside a view by shifting its offsets, in answer to drags, the wheel,
 * calls from code and changes of selection. The input handlers and the per-frame steps work out a
 * wanted position, use CalculateOffset where the ends matter, and pass the result to
 * SetContentPosition, which writes it and reports the move. LateUpdate runs FollowSelection before
 * Advance; both use the velocity and the previous position, from which the speed of a drag is
 * measured. Enabled views also stand in a shared list that RectMask reads for clipping.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

float ScreenW() { return static_cast<float>(Renderer::framebufferWidth()); }
float ScreenH() { return static_cast<float>(Renderer::framebufferHeight()); }

// How far an overstretched content follows the pointer: less and less the farther it goes, never
// more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
  // Also keeps the division below from dividing by zero.
  if (viewSize <= 0.0f) return 0.0f;
  const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
  // With a view of 200 and an overstretch of 100, this is 1 - 1 / 1.275, about 0.216, times 200:
  // the content follows by about 43 units.
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

constexpr float kFitEpsilon = 0.001f;  // canvas units: content this close to the view's size fits

std::vector<ScrollRect*>& Enabled() {
  static std::vector<ScrollRect*> list = [] {
    std::vector<ScrollRect*> l;
    l.reserve(16);
    return l;
  }();
  return list;
}

}  // namespace

const std::vector<ScrollRect*>& ScrollRect::enabledScrollRects() { return Enabled(); }

const GameObject& ScrollRect::ViewportObject() const {
  return viewport.Get() ? viewport->gameObject() : gameObject();
}

void ScrollRect::OnEnable() {
  auto& list = Enabled();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

// Settings, onValueChanged and the callable methods are registered; the drag, velocity and glide
// state is not.
void ScrollRect::Describe(TypeInfo<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("clipToViewport", &ScrollRect::clipToViewport)
      .Field("followSelection", &ScrollRect::followSelection)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Method("SetNormalizedPosition", &ScrollRect::SetNormalizedPosition)
      .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
      .Method("StopMovement", &ScrollRect::StopMovement);
}

bool ScrollRect::ViewRect(Rect& out) const {
  return RectTransform::CanvasRect(ViewportObject(), ScreenW(), ScreenH(), out);
}

bool ScrollRect::ContentRect(Rect& out) const {
  RectTransform* c = content.Get();
  return c != nullptr && RectTransform::CanvasRect(c->gameObject(), ScreenW(), ScreenH(), out);
}

// Gives both rectangles as corners in canvas units, read afresh on each call. False when there is
// no content or either object is under no canvas; callers then leave the content where it is.
bool ScrollRect::GetBounds(Bounds& view, Bounds& bounds) const {
  Rect v, c;
  if (!ViewRect(v) || !ContentRect(c)) return false;
  view = Bounds{{v.xMin(), v.yMin()}, {v.xMax(), v.yMax()}};
  bounds = Bounds{{c.xMin(), c.yMin()}, {c.xMax(), c.yMax()}};
  // A content smaller than the view scrolls as if it were the view's size, placed by its pivot.
  const Vector2 pivot = content->pivot;
  // Example: a view 300 wide and a content 100 wide with pivot 0.5 leave an excess of 200, so
  // min.x moves left by 100 and max.x becomes min.x + 300. The range is then zero and any shift
  // off the resting place shows up as an offset.
  const float excessX = v.width - c.width, excessY = v.height - c.height;
  if (excessX > 0.0f) {
    bounds.min.x -= excessX * pivot.x;
    bounds.max.x = bounds.min.x + v.width;
  }
  if (excessY > 0.0f) {
    bounds.min.y -= excessY * pivot.y;
    bounds.max.y = bounds.min.y + v.height;
  }
  return true;
}

// Returns the correction to add after moving the content by delta so that no gap shows at an end;
// zero on an axis that is within its ends or switched off. Example: view 0 to 200, content 0 to
// 500. A delta of 30 puts the left end at 30, so the offset is -30; a delta of -350 puts the right
// end at 150, so it is 50.
Vector2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& c, Vector2 delta) const {
  Vector2 offset{0.0f, 0.0f};
  if (movementType == ScrollMovementType::Unrestricted) return offset;
  const Vector2 min{c.min.x + delta.x, c.min.y + delta.y};
  const Vector2 max{c.max.x + delta.x, c.max.y + delta.y};
  if (horizontal) {
    if (min.x > view.min.x)
      offset.x = view.min.x - min.x;
    else if (max.x < view.max.x)
      offset.x = view.max.x - max.x;
  }
  if (vertical) {
    if (max.y < view.max.y)
      offset.y = view.max.y - max.y;
    else if (min.y > view.min.y)
      offset.y = view.min.y - min.y;
  }
  return offset;
}

Vector2 ScrollRect::ContentPosition() const {
  RectTransform* c = content.Get();
  return c ? c->offsetMin : Vector2{0.0f, 0.0f};
}

// The single place where the content is moved. An axis that is switched off keeps its present
// value, so callers may pass a full position without checking the flags.
void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  const Vector2 now = c->offsetMin;
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  const Vector2 d{position.x - now.x, position.y - now.y};
  if (d.x == 0.0f && d.y == 0.0f) return;
  // Both corners shift by the same amount, which keeps the content's size.
  c->SetOffsets(position, Vector2{c->offsetMax.x + d.x, c->offsetMax.y + d.y});
  NotifyIfMoved();
}

// Compares normalized positions, not offsets, so a content that fits, which reads 0 on both axes,
// does not report again while it is stretched and springs back. The value is stored before the
// call, so a listener that moves the content is compared with the new one.
void ScrollRect::NotifyIfMoved() {
  const Vector2 p = normalizedPosition();
  if (p.x == _lastNotified.x && p.y == _lastNotified.y) return;
  _lastNotified = p;
  onValueChanged.Invoke(Value(p));
}

float ScrollRect::horizontalNormalizedPosition() const {
  Bounds view, c;
  if (!GetBounds(view, c)) return 0.0f;
  const float range = (c.max.x - c.min.x) - (view.max.x - view.min.x);
  if (range <= kFitEpsilon) return 0.0f;
  // Example: content 500 wide in a view of 200 gives a range of 300; with its left end 150 left of
  // the view's, this reads 0.5. An overstretched content reads below 0 or above 1.
  return (view.min.x - c.min.x) / range;
}

float ScrollRect::verticalNormalizedPosition() const {
  Bounds view, c;
  if (!GetBounds(view, c)) return 0.0f;
  const float range = (c.max.y - c.min.y) - (view.max.y - view.min.y);
  if (range <= kFitEpsilon) return 0.0f;
  return (view.min.y - c.min.y) / range;
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  Bounds view, c;
  if (std::isnan(x) || !GetBounds(view, c)) return;
  const float range = (c.max.x - c.min.x) - (view.max.x - view.min.x);
  if (range <= kFitEpsilon) return;
  // The inverse of the getter: the wanted left end of the content. Since x is not clamped, a value
  // outside 0 to 1 places the content past an end.
  const float targetMin = view.min.x - x * range;
  const Vector2 p = ContentPosition();
  const bool keep = horizontal;
  horizontal = true;  // code may place an axis the player cannot drag
  // Bounds and offsets have different origins, so the difference between the wanted and present
  // left end is added to the present offset.
  SetContentPosition(Vector2{p.x + targetMin - c.min.x, p.y});
  horizontal = keep;
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  Bounds view, c;
  if (std::isnan(y) || !GetBounds(view, c)) return;
  const float range = (c.max.y - c.min.y) - (view.max.y - view.min.y);
  if (range <= kFitEpsilon) return;
  const float targetMin = view.min.y - y * range;
  const Vector2 p = ContentPosition();
  const bool keep = vertical;
  // Lifted for this one move, as for the horizontal axis; otherwise SetContentPosition would drop
  // the change.
  vertical = true;
  SetContentPosition(Vector2{p.x, p.y + targetMin - c.min.y});
  vertical = keep;
}

// The axes move one after the other, so listeners can be called twice: first with the new x and
// the old y, then with both new.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetHorizontalNormalizedPosition(p.x);
  SetVerticalNormalizedPosition(p.y);
}

// Divides screen pixels by the canvas scale, so a pointer travel of 100 pixels at scale 2 moves
// the content 50 units. Dragging uses only differences of these points, so their origin does not
// matter.
Vector2 ScrollRect::PointerInCanvas(const PointerEventData& e) const {
  const Canvas* canvas = Canvas::Of(gameObject());
  const float scale = canvas ? canvas->ScaleFactor(ScreenW(), ScreenH()) : 1.0f;
  return Vector2{e.position.x / scale, e.position.y / scale};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || content.Get() == nullptr) return;
  _gliding = false;
  // Pointer and content are both remembered here; OnDrag works from this pair rather than from the
  // last event, so the damping of an overstretch does not build up from one event to the next.
  _pointerStart = PointerInCanvas(e);
  _contentStart = ContentPosition();
  _dragging = true;
  e.Use();
  BeginDragEvent.Raise(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!_dragging || !isActiveAndEnabled()) return;
  Bounds view, c;
  if (!GetBounds(view, c)) return;
  const Vector2 pointer = PointerInCanvas(e);
  Vector2 position{_contentStart.x + pointer.x - _pointerStart.x, _contentStart.y + pointer.y - _pointerStart.y};
  const Vector2 now = ContentPosition();
  // The bounds describe the content where it is now, so the wanted position is passed as a shift
  // from there.
  const Vector2 offset = CalculateOffset(view, c, Vector2{position.x - now.x, position.y - now.y});
  position = Vector2{position.x + offset.x, position.y + offset.y};
  // At this point the position lies exactly on the end. The offset points back inside, so
  // subtracting its damped size lets the content out again by part of the pull; Clamped stays on
  // the end.
  if (movementType == ScrollMovementType::Elastic) {
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.max.x - view.min.x);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.max.y - view.min.y);
  }
  SetContentPosition(position);
  e.Use();
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (!_dragging) return;
  _dragging = false;
  e.Use();
  EndDragEvent.Raise(e);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || content.Get() == nullptr) return;
  _gliding = false;
  // Content travel in notches: the wheel turned away from the player (y > 0) shows what lies above
  // (the content moves down), tilted right (x > 0) what lies right (the content moves left). A
  // view that scrolls only sideways takes a turn as a tilt: toward the player goes right.
  const Vector2 wheel = e.scrollDelta;
  // With a sensitivity of 40, one notch of y = 1 moves the content 40 units down.
  Vector2 delta{-wheel.x, -wheel.y};
  if (vertical && !horizontal) delta.x = 0.0f;
  if (horizontal && !vertical) {
    delta.x = std::fabs(wheel.x) > std::fabs(wheel.y) ? -wheel.x : wheel.y;
    delta.y = 0.0f;
  }
  Vector2 position = ContentPosition();
  position = Vector2{position.x + delta.x * scrollSensitivity, position.y + delta.y * scrollSensitivity};
  // Only Clamped is held at the ends here. Elastic may be wheeled past them, and the spring in
  // Advance brings it back.
  if (movementType == ScrollMovementType::Clamped) {
    Bounds view, c;
    if (GetBounds(view, c)) {
      const Vector2 now = ContentPosition();
      const Vector2 offset = CalculateOffset(view, c, Vector2{position.x - now.x, position.y - now.y});
      position = Vector2{position.x + offset.x, position.y + offset.y};
    }
  }
  SetContentPosition(position);
  e.Use();
}

void ScrollRect::LateUpdate() {
  const float dt = Time::unscaledDeltaTime();
  FollowSelection(dt);
  Advance(dt);
}

// Starts a glide when the selection changes to an item inside the content, then carries on any
// glide under way. The selection is remembered even if it starts no glide, so one made during a
// drag is not followed once the drag ends.
void ScrollRect::FollowSelection(float dt) {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  GameObject* selected = followSelection ? EventSystem::currentSelectedGameObject() : nullptr;
  if (selected != _followed.Get()) {
    _followed = selected;
    Rect item, view;
    if (selected != nullptr && selected != &c->gameObject() && selected->transform().IsChildOf(c->transform()) &&
        !_dragging && RectTransform::CanvasRect(*selected, ScreenW(), ScreenH(), item) && ViewRect(view)) {
      // The least move that brings the item inside the view (its start edge first when larger).
      Vector2 d{0.0f, 0.0f};
      // Right edge first, then the left, which wins when the item is too wide. View 0 to 200: an
      // item from 180 to 260 gives -60. An item from 50 to 350 first gives -150, which would put
      // its left edge at -100, so the second test makes it -50.
      if (horizontal) {
        if (item.xMax() > view.xMax()) d.x = view.xMax() - item.xMax();
        if (item.x + d.x < view.x) d.x = view.x - item.x;
      }
      // Here the top edge is tested last and wins, so a tall item shows its top.
      if (vertical) {
        if (item.y < view.y) d.y = view.y - item.y;
        if (item.yMax() + d.y > view.yMax()) d.y = view.yMax() - item.yMax();
      }
      if (d.x != 0.0f || d.y != 0.0f) {
        Bounds vb, cb;
        if (GetBounds(vb, cb)) {
          // Never past the content's ends.
          const Vector2 off = CalculateOffset(vb, cb, d);
          d = Vector2{d.x + off.x, d.y + off.y};
        }
        const Vector2 now = ContentPosition();
        _glideTarget = Vector2{now.x + d.x, now.y + d.y};
        _gliding = true;
        // Leftover speed would make Advance push the content away from the glide's path.
        _velocity = Vector2{0.0f, 0.0f};
      }
    }
  }
  if (!_gliding) return;
  if (_dragging) {
    _gliding = false;
    return;
  }
  const Vector2 now = ContentPosition();
  // Covers a share of the remaining distance: at dt = 0.02 that is 0.24. The cap at 1 keeps a long
  // frame from overshooting. Such steps would only creep up on the target, hence the landing
  // within half a unit below.
  const float k = std::min(1.0f, dt * 12.0f);
  Vector2 next{now.x + (_glideTarget.x - now.x) * k, now.y + (_glideTarget.y - now.y) * k};
  if (std::fabs(_glideTarget.x - next.x) < 0.5f && std::fabs(_glideTarget.y - next.y) < 0.5f) {
    next = _glideTarget;
    _gliding = false;
  }
  SetContentPosition(next);
  _prevPosition = ContentPosition();  // a glide is no flick: it leaves no velocity behind
}

// Leaves the shared list and ends any drag, so an OnEndDrag that comes later returns without
// raising EndDragEvent.
void ScrollRect::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  _dragging = false;
  _velocity = Vector2{0.0f, 0.0f};
}

void ScrollRect::Advance(float dt) {
  if (content.Get() == nullptr) return;
  // Without this, the first measured speed would be taken from a default position instead of the
  // content's own.
  if (!_prevValid) {
    _prevPosition = ContentPosition();
    _prevValid = true;
  }
  Bounds view, c;
  // A dt of zero would divide by zero in the speed measurement below.
  if (dt > 0.0f && GetBounds(view, c)) {
    Vector2 offset = CalculateOffset(view, c, Vector2{0.0f, 0.0f});
    if (!_dragging && (offset.x != 0.0f || offset.y != 0.0f || _velocity.x != 0.0f || _velocity.y != 0.0f)) {
      const Vector2 now = ContentPosition();
      float position[2] = {now.x, now.y};
      float speed[2] = {_velocity.x, _velocity.y};
      const float off[2] = {offset.x, offset.y};
      for (int axis = 0; axis < 2; ++axis) {
        // Each axis picks its own motion: the spring when Elastic and past an end, otherwise the
        // decaying glide. A flick that runs past an end hands its speed to the spring, which works
        // even with inertia off.
        if (movementType == ScrollMovementType::Elastic && off[axis] != 0.0f) {
          float v = speed[axis];
          position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + off[axis], v, elasticity, dt);
          if (std::fabs(v) < 1.0f) v = 0.0f;
          // Close enough to rest: land exactly, so the spring ends.
          if (v == 0.0f && std::fabs(off[axis]) < 0.5f) position[axis] = (axis == 0 ? now.x : now.y) + off[axis];
          speed[axis] = v;
        } else if (inertia) {
          // The power makes the decay independent of the frame rate. At a rate of 0.135, a speed
          // of 1000 falls to about 367 after half a second and 135 after one.
          speed[axis] *= std::pow(decelerationRate, dt);
          if (std::fabs(speed[axis]) < 1.0f) speed[axis] = 0.0f;
          position[axis] += speed[axis] * dt;
        } else {
          speed[axis] = 0.0f;
        }
      }
      _velocity = Vector2{speed[0], speed[1]};
      Vector2 p{position[0], position[1]};
      if (movementType == ScrollMovementType::Clamped) {
        // Tests the new position, since the offset taken above was for the old one.
        offset = CalculateOffset(view, c, Vector2{p.x - now.x, p.y - now.y});
        p = Vector2{p.x + offset.x, p.y + offset.y};
      }
      SetContentPosition(p);
    }
    if (_dragging && inertia) {
      const Vector2 now = ContentPosition();
      const Vector2 measured{(now.x - _prevPosition.x) / dt, (now.y - _prevPosition.y) / dt};
      // Smooths the speed, so one uneven frame does not decide the flick. At dt = 0.02, a move of
      // 10 units measures 500 per second, and a velocity of 0 rises by a fifth of that, to 100.
      const float k = std::min(1.0f, dt * 10.0f);
      _velocity = Vector2{_velocity.x + (measured.x - _velocity.x) * k, _velocity.y + (measured.y - _velocity.y) * k};
    }
  }
  // SetVelocity accepts both components, so a switched-off axis is cleared here.
  if (!horizontal) _velocity.x = 0.0f;
  if (!vertical) _velocity.y = 0.0f;
  // Must come after every move of this step, so that the next measurement covers only what happens
  // from here on.
  _prevPosition = ContentPosition();
}

}  // namespace engine

DICHROMA_ENUM(engine::ScrollMovementType, {"Unrestricted", engine::ScrollMovementType::Unrestricted},
              {"Elastic", engine::ScrollMovementType::Elastic}, {"Clamped", engine::ScrollMovementType::Clamped})
DICHROMA_COMPONENT(engine::ScrollRect, "ScrollRect")
