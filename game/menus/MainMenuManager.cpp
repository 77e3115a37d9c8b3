/*
 * Announces the main menu when it opens and handles its buttons. The two buttons that lead to
 * another scene share Outro, which starts the animation, the sound and the scene transition in the
 * same call; the transition's minimum duration leaves the animation time to be seen.
 */
#include "game/menus/MainMenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/data/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/ChannelService.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/MenuScreen.h"

void MainMenuManager::Describe(engine::TypeInfo<MainMenuManager>& t) {
    t.Field("_animator", &MainMenuManager::_animator)
        .Field("_firstSelected", &MainMenuManager::_firstSelected)
        .Method("StartButtonPressed", &MainMenuManager::StartButtonPressed)
        .Method("SettingsButtonPressed", &MainMenuManager::SettingsButtonPressed)
        .Method("GameExitButtonPressed", &MainMenuManager::GameExitButtonPressed)
        .Method("GameCenterButtonPressed", &MainMenuManager::GameCenterButtonPressed);
}

DICHROMA_COMPONENT(MainMenuManager)

void MainMenuManager::Start() {
    engine::ChannelService::NotifyScreenChange(kMainMenuScreen);
    MenuScreen::PlayMenuMove();
    MenuScreen::SelectFirst(_firstSelected.Get());
}

void MainMenuManager::Outro(const char* sceneName) {
    // The animator is optional: without one the sound and the scene change still go ahead.
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kOutroTriggerID);
    MenuScreen::PlayMenuMove();
    GameScenesManager::TransitionToScene(sceneName, kTransitionDuration);
}

void MainMenuManager::StartButtonPressed() {
    // The channel is told at the press, before the transition is requested. This call sits here
    // and not in Outro because the settings path sends no screen number.
    engine::ChannelService::NotifyScreenChange(kWorldSelectionScreen);
    Outro(GameScenesManager::kWorldSelectionSceneName);
}

void MainMenuManager::SettingsButtonPressed() { Outro(GameScenesManager::kSettingsSceneName); }

void MainMenuManager::GameExitButtonPressed() { engine::Application::Quit(); }

void MainMenuManager::GameCenterButtonPressed() {
    engine::Log::Info("MainMenu: the platform game service is not linked in this edition; no overview to show");
}
