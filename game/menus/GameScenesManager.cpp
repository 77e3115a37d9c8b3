#include "game/menus/GameScenesManager.h"

#include "engine/data/Reflection.h"

#include "engine/base/Log.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "game/core/SingletonRegistry.h"

void GameScenesManager::RegisterResetOnce() {
    // A fresh runtime starts with no pending transition.
    static const bool registered = (singleton_detail::RegisterReset([] { _inTransition = false; }), true);
    (void)registered;
}

void GameScenesManager::LoadScene(const std::string& sceneName) {
    RegisterResetOnce();
    _inTransition = false;
    if (GameScenesManager* manager = Instance()) manager->StopAllSequences();
    engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Single);
}

void GameScenesManager::LoadSceneAdditive(const std::string& sceneName) {
    engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Additive);
}

void GameScenesManager::TransitionToScene(const std::string& sceneName, float minDuration) {
    if (GameScenesManager* manager = Instance()) manager->TransitionToSceneStarter(sceneName, minDuration);
}

void GameScenesManager::LoadSceneAfterDelay(const std::string& sceneName, float delay) {
    if (GameScenesManager* manager = Instance()) manager->LoadSceneAfterDelayStarter(sceneName, delay);
}

void GameScenesManager::TransitionToSceneStarter(const std::string& sceneName, float minDuration) {
    RegisterResetOnce();
    StartSequence(Transition(sceneName, minDuration), "Transition");
}

void GameScenesManager::LoadSceneAfterDelayStarter(const std::string& sceneName, float delay) {
    RegisterResetOnce();
    StartSequence(LoadAfterDelay(sceneName, delay), "LoadAfterDelay");
}

engine::Sequence GameScenesManager::Transition(std::string sceneName, float minDuration) {
    if (_inTransition) co_return;
    _inTransition = true;
    engine::Log::Info(" >> " + sceneName);
    engine::AsyncOperation* load = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    load->allowSceneActivation = false;
    load->priority = kTransitionLoadPriority;
    co_await engine::WaitForSeconds{minDuration};
    load->allowSceneActivation = true;
    _inTransition = false;
}

engine::Sequence GameScenesManager::LoadAfterDelay(std::string sceneName, float delay) {
    if (_inTransition) co_return;
    _inTransition = true;
    co_await engine::WaitForSeconds{delay};
    engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Single);
    _inTransition = false;
}

std::string GameScenesManager::ActiveSceneName() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string();
}

void GameScenesManager::Describe(engine::TypeInfo<GameScenesManager>&) {}

DICHROMA_COMPONENT(GameScenesManager)
