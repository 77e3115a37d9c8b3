/*
 * Looks screens up by ID in a list filled from scene data and keeps a single completion handler
 * for the close button.
 */
#include "game/gameplay/TutorialScreenManager.h"

#include "engine/data/Reflection.h"
#include "game/gameplay/TutorialScreen.h"

void TutorialScreenManager::Describe(engine::TypeInfo<TutorialScreenManager>& t) {
    t.Field("_tutorialScreens", &TutorialScreenManager::_tutorialScreens)
        .Method("CloseButtonPressed", &TutorialScreenManager::CloseButtonPressed);
}

DICHROMA_COMPONENT(TutorialScreenManager)

TutorialScreen* TutorialScreenManager::Find(std::string_view id) const {
    // Empty references are skipped, and with duplicate IDs the earliest in the list wins.
    for (const engine::Ref<TutorialScreen>& ref : _tutorialScreens)
        if (TutorialScreen* screen = ref.Get(); screen != nullptr && screen->_ID == id) return screen;
    return nullptr;
}

void TutorialScreenManager::PresentTutorialScreenWithID(std::string_view id, std::function<void()> completionHandler) {
    TutorialScreen* screen = Find(id);
    if (screen == nullptr) return;
    // Stored before showing, so it is in place once the screen appears. It replaces the handler of
    // an earlier presentation, even if that screen is still showing.
    _completionHandler = std::move(completionHandler);
    screen->SetShow(true);
}

void TutorialScreenManager::HideTutorialScreenWithID(std::string_view id) {
    if (TutorialScreen* screen = Find(id)) screen->SetShow(false);
}

void TutorialScreenManager::CloseButtonPressed() {
    // The handler stays stored, so another press calls it again. The press itself hides no screen.
    if (_completionHandler) _completionHandler();
}
