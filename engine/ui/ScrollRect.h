#pragma once
// ScrollRect: a scroll view. Its `content` (a RectTransform under the `viewport`) moves inside
// the viewport when the player drags it or turns the mouse wheel over it, and keeps gliding after
// a flick (inertia); past the ends it stretches and springs back (Elastic), stops (Clamped) or
// goes on (Unrestricted). With clipToViewport (the default) what lies outside the viewport is not
// drawn and takes no taps, as under a RectMask on the viewport.
//
// Units are canvas units, y up; the content moves by shifting its offsets (both corners alike).
// Rotations and scales of the viewport and the content are not taken into account.
//
//   normalizedPosition   (0, 0): content's left end at the viewport's left edge and its bottom end
//                        at the viewport's bottom; (1, 1): right end at the right edge, top end
//                        at the top. An axis whose content is not larger than the viewport reads
//                        0 and ignores writes (nothing to scroll; the content stays at its start).
//   velocity             canvas units per second, from the drag while dragging (smoothed), then
//                        decaying by decelerationRate per second (the fraction left after 1 s)
//   elasticity           seconds the spring takes to bring an overstretched content back
//   scrollSensitivity    canvas units per wheel notch
//   BeginDragEvent / EndDragEvent, onValueChanged (normalizedPosition, as a Vector2) on every move
//   A press on the view stops its movement at once.
//   followSelection      when the event system's selection moves to a control inside the content
//                        that is not wholly in view (keyboard and pad players), the content glides
//                        the least distance that shows it (within the content's ends)
// Each frame (LateUpdate, real time, so it works while the game is paused) the glide and the
// spring advance.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/data/PersistentCalls.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

template <class T>
class TypeInfo;
class RectTransform;

enum class ScrollMovementType : uint8_t { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IScrollHandler {
 public:
  static void Describe(TypeInfo<ScrollRect>& t);

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's own rectangle
  bool horizontal = true;
  bool vertical = true;
  ScrollMovementType movementType = ScrollMovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 40.0f;
  bool clipToViewport = true;
  bool followSelection = true;
  PersistentCalls onValueChanged;

  Event<void(const PointerEventData&)> BeginDragEvent;
  Event<void(const PointerEventData&)> EndDragEvent;

  Vector2 velocity() const { return _velocity; }
  void SetVelocity(Vector2 v) { _velocity = v; }
  bool dragging() const { return _dragging; }
  void StopMovement() {
    _velocity = Vector2{0.0f, 0.0f};
    _gliding = false;
  }

  Vector2 normalizedPosition() const { return Vector2{horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);

  // The viewport's and the content's rectangles in canvas units (false: not under a canvas).
  // The content's is as placed; for the scroll limits a content smaller than the viewport counts
  // as the viewport's size, placed by the content's pivot.
  bool ViewRect(Rect& out) const;
  bool ContentRect(Rect& out) const;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

  // Enabled scroll views, for the clipping of the draw list and hit tests.
  static const std::vector<ScrollRect*>& enabledScrollRects();
  // The object whose rectangle clips the content: the viewport, or this object.
  const GameObject& ViewportObject() const;

  // Advances the glide and spring by dt seconds (LateUpdate passes the real frame time).
  void Advance(float dt);

 private:
  struct Bounds {
    Vector2 min, max;
  };
  bool GetBounds(Bounds& view, Bounds& content) const;
  Vector2 CalculateOffset(const Bounds& view, const Bounds& content, Vector2 delta) const;
  Vector2 ContentPosition() const;
  void SetContentPosition(Vector2 position);
  Vector2 PointerInCanvas(const PointerEventData& e) const;
  void NotifyIfMoved();

  Vector2 _velocity;
  bool _dragging = false;
  Vector2 _pointerStart;
  Vector2 _contentStart;
  Vector2 _prevPosition;
  bool _prevValid = false;
  Vector2 _lastNotified{-1.0f, -1.0f};
  Ref<GameObject> _followed;     // the selection last seen
  bool _gliding = false;         // toward _glideTarget (content position) to show the selection
  Vector2 _glideTarget;
  void FollowSelection(float dt);
};

}  // namespace engine
