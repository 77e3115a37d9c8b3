/*
 * Stateless helpers for menu screens. Those that take an object or look up a manager do nothing
 * when it is missing, so a screen can call them without checking first.
 */
#include "game/menus/MenuScreen.h"

#include <exception>
#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/audio/MenuSoundManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/SaveFileError.h"
#include "game/input/GeneralInput.h"

namespace MenuScreen {

bool BackKeyPressed() {
    // Without the selection test one press could act twice, once through the event system's cancel
    // and once here.
    return engine::EventSystem::currentSelectedGameObject() == nullptr &&
           GeneralInput::GetButtonDown(GeneralInput::Action::Cancel);
}

void SelectFirst(engine::GameObject* object) {
    // An object that is inactive in the hierarchy is skipped, which leaves the current selection
    // as it was.
    if (object == nullptr || !object->activeInHierarchy()) return;
    engine::EventSystem::SetSelectedGameObject(object);
}

void SaveGameData(const char* screen) {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    // Both handlers end the failure here, so a screen that is closing carries on after a failed
    // write.
    try {
        data->Save();
    } catch (const SaveFileError&) {
        // The writer has logged the file and the cause.
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Saving the progress on leaving ") + screen + " failed: " + error.what());
    }
}

void PlayMenuMove() {
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
}

}  // namespace MenuScreen
