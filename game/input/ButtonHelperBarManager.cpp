/*
 * Maps a shared set of button flags and the active scene's name onto which helper and on-screen
 * buttons are visible. Refresh does the whole mapping from scratch, so it can run at any time;
 * Start runs it once and then ties it to state updates and scene loads. A leaderboard scope change
 * takes another path: ScopeDidChange rewrites two flags in the shared state instead of touching
 * the buttons. Start and OnDestroy must stay paired, because the events subscribed to are not
 * owned by the bar.
 */
#include "game/input/ButtonHelperBarManager.h"

#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/data/Reflection.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LocalSettings.h"
#include "game/input/InputManager.h"

#include <cctype>

namespace {

using Buttons = ButtonHelperBarManagerState::Buttons;

// A text shorter than the prefix fails at once, which keeps the loop's indexing in range. The
// casts to unsigned char are needed because std::tolower is undefined for negative char values.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// An unset object is ignored, and SetActive is called only on a real change, so repeated refreshes
// do not switch objects needlessly.
void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}

} // namespace

void ButtonHelperBarManager::Describe(engine::TypeInfo<ButtonHelperBarManager>& t) {
    t.Field("BackButtonPlaceholder", &ButtonHelperBarManager::BackButtonPlaceholder)
        .Field("PauseButtonPlaceholder", &ButtonHelperBarManager::PauseButtonPlaceholder)
        .Field("ShowFriendsButtonPlaceholder", &ButtonHelperBarManager::ShowFriendsButtonPlaceholder)
        .Field("ShowAllButtonPlaceholder", &ButtonHelperBarManager::ShowAllButtonPlaceholder)
        .Field("LoadLeaderboardButtonPlaceholder", &ButtonHelperBarManager::LoadLeaderboardButtonPlaceholder)
        .Field("SelectButtonPlaceholder", &ButtonHelperBarManager::SelectButtonPlaceholder)
        .Field("Background", &ButtonHelperBarManager::Background)
        .Field("Content", &ButtonHelperBarManager::Content)
        .Method("Refresh", &ButtonHelperBarManager::Refresh);
}

DICHROMA_COMPONENT(ButtonHelperBarManager)

bool ButtonHelperBarManager::IsLevelSceneName(std::string_view name) {
    if (name == "LevelCompleteNarrow") return false;
    // "level-12" and "LEVELT1" both pass; "LevelSelect" fails, because its sixth character is
    // neither a hyphen nor a T.
    return StartsWithIgnoringCase(name, "Level-") || StartsWithIgnoringCase(name, "LevelT");
}

bool ButtonHelperBarManager::IsMenuWithoutButtonsSceneName(std::string_view name) {
    // These names are compared exactly, letter case included, unlike the level prefixes.
    return name == "MainMenu" || name == "LevelCompleteNarrow";
}

::ButtonHelperBarManagerState* ButtonHelperBarManager::State() {
    // A state assigned beforehand is kept. Otherwise the shared one is looked up on first use, and
    // again on later calls while it is still null. The leading :: picks the type over the member
    // of the same name.
    if (ButtonHelperBarManagerState == nullptr) ButtonHelperBarManagerState = ::ButtonHelperBarManagerState::Shared();
    return ButtonHelperBarManagerState;
}

void ButtonHelperBarManager::Start() {
    Refresh();
    if (::ButtonHelperBarManagerState* state = State()) {
        state->UpdateStateHandler.Add(this, &ButtonHelperBarManager::Refresh);
        // The subscribed state is remembered separately because the public pointer can be
        // reassigned; OnDestroy must remove the handler from the object that received it.
        _subscribedState = state;
    }
    LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent.Add(this, &ButtonHelperBarManager::ScopeDidChange);
    engine::SceneManager::sceneLoaded.Add(this, &ButtonHelperBarManager::SceneDidLoad);
    _subscribed = true;
}

void ButtonHelperBarManager::OnDestroy() {
    // Without a completed Start there is nothing to remove.
    if (!_subscribed) return;
    if (_subscribedState != nullptr) _subscribedState->UpdateStateHandler.Remove(this, &ButtonHelperBarManager::Refresh);
    LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent.Remove(this, &ButtonHelperBarManager::ScopeDidChange);
    engine::SceneManager::sceneLoaded.Remove(this, &ButtonHelperBarManager::SceneDidLoad);
    _subscribed = false;
}

void ButtonHelperBarManager::SceneDidLoad(engine::Scene*, engine::LoadSceneMode) { Refresh(); }

void ButtonHelperBarManager::Refresh() {
    ::ButtonHelperBarManagerState* state = State();
    // With no state every flag reads false, so the placeholders are hidden while Background, whose
    // flag is negated, is shown.
    auto flag = [state](Buttons b) { return state != nullptr && state->GetActive(b); };

    Show(BackButtonPlaceholder.Get(), flag(Buttons::Back));

    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // With no active scene the name is empty and matches neither test, so the last branch applies:
    // Pause hidden, Esc following Back.
    const std::string_view name = scene != nullptr ? std::string_view(scene->name()) : std::string_view();
    if (InputManager* input = InputManager::Instance()) {
        if (IsMenuWithoutButtonsSceneName(name)) {
            Show(input->Pause.Get(), false);
            Show(input->Esc.Get(), false);
        } else if (IsLevelSceneName(name)) {
            Show(input->Pause.Get(), true);
            Show(input->Esc.Get(), false);
        } else {
            Show(input->Pause.Get(), false);
            Show(input->Esc.Get(), flag(Buttons::Back));
        }
    }

    Show(PauseButtonPlaceholder.Get(), flag(Buttons::Pause));
    Show(ShowFriendsButtonPlaceholder.Get(), flag(Buttons::LeaderboardShowFriends));
    Show(ShowAllButtonPlaceholder.Get(), flag(Buttons::LeaderboardShowAll));
    Show(LoadLeaderboardButtonPlaceholder.Get(), flag(Buttons::LoadLeaderboard));
    Show(SelectButtonPlaceholder.Get(), flag(Buttons::Select));
    Show(Background.Get(), !flag(Buttons::HideBG));

    // The rebuild comes after the placeholders have been switched, so the layout is computed from
    // their final visibility.
    if (engine::RectTransform* content = Content.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);

    // The bar's own object: never shown in this edition (its refresh keeps driving the buttons).
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void ButtonHelperBarManager::ScopeDidChange(LeaderboardScope scope) {
    ::ButtonHelperBarManagerState* state = State();
    if (state == nullptr) return;
    // Both flags are read before either is written, since the first write may clear the one that
    // was set. For example, with ShowFriends set and the scope now Friends, shown is true, ShowAll
    // becomes set and ShowFriends is cleared. If neither was set, both stay off.
    const bool shown = state->GetActive(Buttons::LeaderboardShowAll) || state->GetActive(Buttons::LeaderboardShowFriends);
    state->SetActive(Buttons::LeaderboardShowAll, shown && scope == LeaderboardScope::Friends);
    state->SetActive(Buttons::LeaderboardShowFriends, shown && scope == LeaderboardScope::Everyone);
}
