#pragma once
// Small menu widgets shared by the world and level selection screens (and a few game-scene parts).
//
//   TessilCountController   the tessil counter: "37" or "37/120" (with ShowMaxCount); its button
//                           raises ButtonPressedEvent (the screens show their counter alert from it);
//                           ShowCountChange() fires the animator trigger "ShowCountChange" (a pop)
//   SimpleAlertController   a modal alert over the screen: ShowAlert / HideAlert set the animator
//                           bool "Show"; requests are ignored while the show or hide animation runs;
//                           the clips end with ShowAlerAnimationFinished / HideAlertAnimationFinished
//                           (the hide also deactivates the alert). A screen knows the alert is shown
//                           when its object is active. The alert's `_button` hides it.
//   ShowHideAnimationController   Show = true/false sets the animator bool "Show"; with
//                           `_deactivateSelfAfterDelay` a hide deactivates the object after
//                           `_deactivationDelay` game seconds (a show within the delay keeps it)
//   DoubleColorText         Text = "two words" colours them `_color0`, `_color1` (three words:
//                           0, 1, 0); any other count is set as it is
//   HelpButtonState         at creation, tells the controller hint bar which hints this screen shows
//                           (its Back also shows the on-screen back button on menus)
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

struct ButtonHelperBarManagerState;

namespace engine {
template <class T> class TypeInfo;
class Animator;
class Button;
class GameObject;
class UIText;
}

class TessilCountController : public engine::Behaviour {
public:
    static constexpr const char* kShowCountChangeTrigger = "ShowCountChange";
    static void Describe(engine::TypeInfo<TessilCountController>& t);
    bool ReceivesFrameCalls() const override { return false; }

    int Count() const { return _count; }
    void SetCount(int count);
    void SetMaxCount(int maxCount);
    void SetShowMaxCount(bool show);
    void ShowCountChange();
    void ButtonPressed();

    engine::Event<void()> ButtonPressedEvent;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::UIText> _countText;
    bool _showMaxCount = false;
    int _count = 0;
    int _maxCount = 0;

private:
    void UpdateText();
};

class SimpleAlertController : public engine::Behaviour {
public:
    static constexpr const char* kShowParameter = "Show";
    static void Describe(engine::TypeInfo<SimpleAlertController>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void ShowAlert();
    void HideAlert();
    // Shown as far as a screen is concerned: the alert's object is active.
    bool IsVisible() const;
    bool InTransition() const { return _inTransition; }
    // Adds a call made when the alert's button is pressed (after the alert starts hiding).
    template <class F>
    void AddButtonAction(F&& callback) { ButtonActionEvent.Add(std::forward<F>(callback)); }
    // Bound to the alert's button in scene data: hides the alert, then the added calls.
    void ButtonPressed();
    engine::Event<void()> ButtonActionEvent;
    void ShowAlerAnimationFinished();
    void HideAlertAnimationFinished();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _previouslySelected;

private:
    bool _inTransition = false;
};

class ShowHideAnimationController : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<ShowHideAnimationController>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void Awake() override;
    bool Show() const { return _show; }
    void SetShow(bool show);

    engine::Ref<engine::Animator> _animator;
    bool _deactivateSelfAfterDelay = false;
    float _deactivationDelay = 1.0f;  // game seconds

private:
    bool _show = false;
    int _showId = 0;
};

class DoubleColorText : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<DoubleColorText>& t);
    bool ReceivesFrameCalls() const override { return false; }

    std::string Text() const;
    void SetText(std::string_view value);
    // The rich text for `value` with the two colours (the value itself for other word counts).
    static std::string Coloured(std::string_view value, engine::Color color0, engine::Color color1);

    engine::Color _color0{1, 0, 0, 1};
    engine::Color _color1{0, 0, 0, 1};
};

class HelpButtonState : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<HelpButtonState>& t);
    bool ReceivesFrameCalls() const override { return false; }
    void Awake() override;

    bool BackButtonActive = false;
    bool PauseButtonActive = false;
    bool LeaderboardShowAllActive = false;
    bool LeaderboardShowFriendsActive = false;
    bool LoadLeaderboardActive = false;
    bool SelectButtonActive = false;
    bool HideBG = false;
    // The shared hint bar state (ButtonHelperBarManagerState::Shared() unless a test sets another).
    ButtonHelperBarManagerState* _buttonHelperBarManagerState = nullptr;
};

