/*
 * Small independent widgets that menu screens are put together from. The counter and the alert
 * pass button presses on as events, leaving the reaction to the screen that owns them. The alert
 * waits for its animations to report their end, while the show/hide controller switches itself off
 * by a timer. The text widget colours words through markup, and the help button component copies
 * its flags into the hint bar state when it is created.
 */
#include "game/menus/MenuWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Sequence.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"
#include "game/input/ButtonHelperBarManagerState.h"

// ---- TessilCountController -------------------------------------------------------------------

void TessilCountController::Describe(engine::TypeInfo<TessilCountController>& t) {
    t.Field("_animator", &TessilCountController::_animator)
        .Field("_countText", &TessilCountController::_countText)
        .Field("_showMaxCount", &TessilCountController::_showMaxCount)
        .Field("_count", &TessilCountController::_count)
        .Field("_maxCount", &TessilCountController::_maxCount)
        .Method("ButtonPressed", &TessilCountController::ButtonPressed)
        .Method("ShowCountChange", &TessilCountController::ShowCountChange);
}
DICHROMA_COMPONENT(TessilCountController)

void TessilCountController::SetCount(int count) {
    // The setters store first and refresh afterwards, because UpdateText takes its numbers from
    // the fields.
    _count = count;
    UpdateText();
}
void TessilCountController::SetMaxCount(int maxCount) {
    _maxCount = maxCount;
    UpdateText();
}
void TessilCountController::SetShowMaxCount(bool show) {
    _showMaxCount = show;
    UpdateText();
}

// Rebuilds the whole label from the fields: count 7 with maximum 20 reads "7/20", or "7" when the
// maximum is not shown.
void TessilCountController::UpdateText() {
    engine::UIText* text = _countText.Get();
    if (!text) return;
    // Two 32-bit integers of up to 11 characters, the slash and the terminator need 24 bytes, so
    // 32 is enough.
    char buffer[32];
    if (_showMaxCount)
        std::snprintf(buffer, sizeof buffer, "%d/%d", _count, _maxCount);
    else
        std::snprintf(buffer, sizeof buffer, "%d", _count);
    text->SetText(buffer);
}

// Plays the animation only; the number changes through SetCount, so the caller decides which comes
// first.
void TessilCountController::ShowCountChange() {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kShowCountChangeTrigger);
}

void TessilCountController::ButtonPressed() { ButtonPressedEvent.Raise(); }

// ---- SimpleAlertController -------------------------------------------------------------------

void SimpleAlertController::Describe(engine::TypeInfo<SimpleAlertController>& t) {
    t.Field("_animator", &SimpleAlertController::_animator)
        .Field("_button", &SimpleAlertController::_button)
        .Field("_previouslySelected", &SimpleAlertController::_previouslySelected)
        .Method("ShowAlert", &SimpleAlertController::ShowAlert)
        .Method("HideAlert", &SimpleAlertController::HideAlert)
        .Method("ButtonPressed", &SimpleAlertController::ButtonPressed)
        .Method("ShowAlerAnimationFinished", &SimpleAlertController::ShowAlerAnimationFinished)
        .Method("HideAlertAnimationFinished", &SimpleAlertController::HideAlertAnimationFinished);
}
DICHROMA_COMPONENT(SimpleAlertController)


bool SimpleAlertController::IsVisible() const { return gameObject().activeSelf(); }

void SimpleAlertController::ShowAlert() {
    // Requests are dropped, not queued, while a show or hide is running. The flag is cleared by
    // the two ...AnimationFinished methods, so each animation must call its own at the end or
    // later ShowAlert and HideAlert calls are ignored.
    if (_inTransition) return;
    _inTransition = true;
    // The previous hide ended by deactivating the object, so it has to be active again before the
    // animation can be seen.
    gameObject().SetActive(true);
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(kShowParameter, true);
}

// Only starts the hiding. The object stays active so that the animation can play, and IsVisible
// returns true until HideAlertAnimationFinished runs.
void SimpleAlertController::HideAlert() {
    if (_inTransition) return;
    _inTransition = true;
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(kShowParameter, false);
}

// The hide starts before the event is raised, so a handler that calls ShowAlert on this same alert
// finds it in transition and is ignored. The event is raised even when HideAlert itself was
// dropped.
void SimpleAlertController::ButtonPressed() {
    HideAlert();
    ButtonActionEvent.Raise();
}

// Describe registers the method under this exact spelling, so data that binds it by name depends
// on it.
void SimpleAlertController::ShowAlerAnimationFinished() { _inTransition = false; }

void SimpleAlertController::HideAlertAnimationFinished() {
    _inTransition = false;
    gameObject().SetActive(false);
}

// ---- ShowHideAnimationController ---------------------------------------------------------------

namespace {
// Starting and stopping must use the same name, otherwise SetShow could not cancel a pending
// deactivation.
constexpr const char* kDeactivationName = "Deactivation";
}

void ShowHideAnimationController::Describe(engine::TypeInfo<ShowHideAnimationController>& t) {
    t.Field("_animator", &ShowHideAnimationController::_animator)
        .Field("_deactivateSelfAfterDelay", &ShowHideAnimationController::_deactivateSelfAfterDelay)
        .Field("_deactivationDelay", &ShowHideAnimationController::_deactivationDelay)
        .Method("SetShow", &ShowHideAnimationController::SetShow);
}
DICHROMA_COMPONENT(ShowHideAnimationController)

void ShowHideAnimationController::Awake() {
    _showId = engine::Animator::StringToHash("Show");
    // Taking over the animator's initial value makes a first SetShow with that same value count as
    // no change.
    if (engine::Animator* animator = _animator.Get()) _show = animator->GetBool(_showId);
}

void ShowHideAnimationController::SetShow(bool show) {
    if (show == _show) return;
    // Needed for showing after an earlier hide switched the object off.
    gameObject().SetActive(true);
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(_showId, show);
    // Cancels the timer of an earlier hide. With a delay of 0.5 s, a hide at 0 and a show at 0.3,
    // the object would otherwise vanish at 0.5 while it is meant to be shown.
    StopSequence(kDeactivationName);
    if (!show && _deactivateSelfAfterDelay) {
        const float delay = _deactivationDelay;
        // The lambda captures nothing on purpose: a coroutine copies its parameters into its own
        // frame, but captures live in the lambda object, which is gone once SetShow returns while
        // the sequence is still waiting.
        auto deactivate = [](ShowHideAnimationController* self, float seconds) -> engine::Sequence {
            co_await engine::WaitForSeconds{seconds};
            self->gameObject().SetActive(false);
        };
        StartSequence(deactivate(this, delay), kDeactivationName);
    }
    _show = show;
}

// ---- DoubleColorText ---------------------------------------------------------------------------

void DoubleColorText::Describe(engine::TypeInfo<DoubleColorText>& t) {
    t.Field("_color0", &DoubleColorText::_color0).Field("_color1", &DoubleColorText::_color1);
}
DICHROMA_COMPONENT(DoubleColorText)

namespace {
// Gives six hex digits without alpha. Clamping keeps each channel at two digits, so the text and
// its terminator fit the buffer; 0.5 becomes 127.5, rounds to 128 and prints as 80.
std::string Hex(engine::Color c) {
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
    return buffer;
}
}  // namespace

// Wraps each word of a two- or three-word text in a colour tag, alternating color0, color1,
// color0. "Level 12" gets color0 on "Level" and color1 on "12"; a text with any other number of
// words comes back unchanged.
std::string DoubleColorText::Coloured(std::string_view value, engine::Color color0, engine::Color color1) {
    std::vector<std::string_view> words;
    size_t start = 0;
    // The `<=` lets a trailing space produce a last, empty word, and an empty text one empty word.
    // Two spaces in a row also give an empty word, so "A  B" counts as three and B gets color0.
    while (start <= value.size()) {
        const size_t space = value.find(' ', start);
        const size_t end = space == std::string_view::npos ? value.size() : space;
        words.push_back(value.substr(start, end - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    if (words.size() != 2 && words.size() != 3) return std::string(value);
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i) out += ' ';
        out += "<color=#" + Hex(i % 2 == 0 ? color0 : color1) + ">";
        out += words[i];
        out += "</color>";
    }
    return out;
}

// Reads the label's raw text, not the value given to SetText, so it can contain the colour tags.
std::string DoubleColorText::Text() const {
    const engine::UIText* text = GetComponent<engine::UIText>();
    return text ? text->text : std::string();
}

void DoubleColorText::SetText(std::string_view value) {
    if (engine::UIText* text = GetComponent<engine::UIText>()) text->SetText(Coloured(value, _color0, _color1));
}

// ---- HelpButtonState ---------------------------------------------------------------------------

void HelpButtonState::Describe(engine::TypeInfo<HelpButtonState>& t) {
    t.Field("BackButtonActive", &HelpButtonState::BackButtonActive)
        .Field("PauseButtonActive", &HelpButtonState::PauseButtonActive)
        .Field("LeaderboardShowAllActive", &HelpButtonState::LeaderboardShowAllActive)
        .Field("LeaderboardShowFriendsActive", &HelpButtonState::LeaderboardShowFriendsActive)
        .Field("LoadLeaderboardActive", &HelpButtonState::LoadLeaderboardActive)
        .Field("SelectButtonActive", &HelpButtonState::SelectButtonActive)
        .Field("HideBG", &HelpButtonState::HideBG);
}
DICHROMA_COMPONENT(HelpButtonState)

void HelpButtonState::Awake() {
    using B = ButtonHelperBarManagerState::Buttons;
    // A state that was set beforehand is kept; the shared one is only the default.
    if (_buttonHelperBarManagerState == nullptr) _buttonHelperBarManagerState = ButtonHelperBarManagerState::Shared();
    ButtonHelperBarManagerState* bar = _buttonHelperBarManagerState;
    // Flags that are off are written too, which clears buttons an earlier screen had switched on
    // in the same state.
    bar->SetActive(B::Back, BackButtonActive);
    bar->SetActive(B::Pause, PauseButtonActive);
    bar->SetActive(B::LeaderboardShowAll, LeaderboardShowAllActive);
    bar->SetActive(B::LeaderboardShowFriends, LeaderboardShowFriendsActive);
    bar->SetActive(B::LoadLeaderboard, LoadLeaderboardActive);
    bar->SetActive(B::Select, SelectButtonActive);
    bar->SetActive(B::HideBG, HideBG);
}
