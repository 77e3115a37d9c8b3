#pragma once
// Selectable: the base of every control the player can point at, select and press (Button,
// Toggle, Slider). It keeps the control's state and shows it.
//
// States, in this order of precedence:
//   Disabled     not interactable: `interactable` off, the component disabled, or a CanvasGroup
//                above it not interactable
//   Pressed      a pointer went down on it and is still down
//   Selected     the event system's selected object (keyboard and controller focus)
//   Highlighted  a pointer (the mouse) is over it
//   Normal       none of these
//
// Transitions show the state:
//   ColorTint    `targetGraphic`'s tint (UIImage::tint, multiplied into its colour when drawn)
//                fades to colors.<state>Color × colors.colorMultiplier over colors.fadeDuration
//                seconds of real time (0: at once). Tints may exceed 1 (a brighter highlight);
//                the drawn colour is clamped.
//   Animation    the Animator on the same object gets the trigger named for the state
//                (animationTriggers, default "Normal", "Highlighted", "Pressed", "Selected",
//                "Disabled"); the other four are reset, so a state machine sees one at a time.
//   `highlightObject`, when set, is active while the state is Selected, Highlighted or Pressed
//                (a frame around a card, for example), whatever the transition.
//
// Navigation (moves by arrows, d-pad, stick; see EventSystem.h) picks the next control:
//   None         the control is never reached by moves, and a pointer press does not select it
//                (use it for buttons that must not keep focus, like the HUD's pause button)
//   Automatic    the nearest interactable control in the direction (geometric, below)
//   Horizontal / Vertical   like Automatic, on that axis only
//   Explicit     selectOnUp / selectOnDown / selectOnLeft / selectOnRight, as set; an explicit
//                target that cannot be selected now (disabled, inactive) is skipped by following
//                its own explicit target in the same direction
//   wrapAround   when nothing lies in the direction, Automatic, Horizontal and Vertical go to the
//                control farthest the other way (row ends wrap to the row's start)
// Geometric search: candidates are the active, interactable controls whose navigation is not
// None, on the same root canvas. From the edge of this control's rectangle in the direction,
// each candidate's centre scores along / (along² + 4 × across²), where along is its distance in
// the direction (it must lie ahead: along > 0) and across its distance sideways; the best wins.
//
//   Selectable::allSelectables()              enabled controls on active objects
//   s->Select();                               makes it the event system's selection
//   s->IsInteractable(); s->currentSelectionState();
//   s->FindSelectableOnRight();                what a move right would reach
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

template <class T>
class TypeInfo;
class UIImage;
class Selectable;

enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };
enum class SelectableTransition : uint8_t { None, ColorTint, Animation };
enum class NavigationMode : uint8_t { None, Horizontal, Vertical, Automatic, Explicit };

// The tints of the five states.
struct ColorBlock {
  static void Describe(TypeInfo<ColorBlock>& t);
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // seconds of real time

  Color ColorFor(SelectionState state) const;
};

// The animator trigger names of the five states.
struct AnimationTriggers {
  static void Describe(TypeInfo<AnimationTriggers>& t);
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string selectedTrigger = "Selected";
  std::string disabledTrigger = "Disabled";

  const std::string& TriggerFor(SelectionState state) const;
};

struct Navigation {
  static void Describe(TypeInfo<Navigation>& t);
  NavigationMode mode = NavigationMode::Automatic;
  bool wrapAround = false;
  Ref<Selectable> selectOnUp;
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;
};

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IMoveHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  static void Describe(TypeInfo<Selectable>& t);
  bool ReceivesFrameCalls() const override { return false; }

  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  Ref<UIImage> targetGraphic;
  ColorBlock colors;
  AnimationTriggers animationTriggers;
  Navigation navigation;
  Ref<GameObject> highlightObject;

  // Interactable, enabled on an active object, and no CanvasGroup above it locked.
  bool IsInteractable() const;
  void SetInteractable(bool value);
  SelectionState currentSelectionState() const;
  bool IsSelected() const;
  bool IsPointerInside() const { return _pointerInside > 0; }
  bool IsPointerDown() const { return _pointerDown; }

  // Makes this the event system's selected object (ignored while not interactable).
  void Select();

  // What a move would reach (null: nothing).
  Selectable* FindSelectableOnLeft() const;
  Selectable* FindSelectableOnRight() const;
  Selectable* FindSelectableOnUp() const;
  Selectable* FindSelectableOnDown() const;
  Selectable* FindSelectable(MoveDirection direction) const;

  // Enabled controls on active objects, in enabling order.
  static const std::vector<Selectable*>& allSelectables();

  // Shows the state now, skipping any fade (tests, and screens that appear at once).
  void ApplyStateInstantly();

  // Advances running tint fades and reacts to state changes nobody announced (a CanvasGroup
  // unlocked). Called once per frame by the event system for every enabled control.
  void StepTransition(float unscaledDt);
  // Plays the Pressed look briefly, then returns to the current state (a press by submit).
  void FlashPressed();

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnMove(AxisEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Called after the shown state changed (for subclasses that show more than the base does).
  virtual void OnStateShown(SelectionState /*state*/) {}

 private:
  void ShowState(SelectionState state, bool instant);
  Selectable* FindGeometric(Vector2 direction) const;
  Selectable* FindWrapped(Vector2 direction) const;

  int _pointerInside = 0;
  bool _pointerDown = false;
  bool _shownValid = false;
  SelectionState _shown = SelectionState::Normal;
  Color _tintFrom{1, 1, 1, 1};
  Color _tintTo{1, 1, 1, 1};
  float _tintElapsed = 0.0f;
  float _tintDuration = 0.0f;
  float _flashLeft = 0.0f;
};

}  // namespace engine
