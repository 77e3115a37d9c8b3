#include "game/menus/GameScenesManager.h"

#include "engine/data/Reflection.h"

#include "engine/base/Log.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "game/core/SingletonRegistry.h"

void GameScenesManager::RegisterResetOnce() {
    // A fresh runtime starts with no pending transition.
    static const bool registered = (singleton_detail::RegisterReset([] {
                                        _inTransition = false;
                                        _pendingLoad = nullptr;
                                        FailedScene().clear();
                                    }),
                                    true);
    (void)registered;
}

std::string& GameScenesManager::FailedScene() {
    static std::string name;
    return name;
}

void GameScenesManager::AbandonPendingLoad() {
    // The engine activates background loads in request order: one left held back would hold
    // back every later transition for good.
    engine::AsyncOperation* pending = _pendingLoad;
    _pendingLoad = nullptr;
    engine::SceneManager::CancelSceneLoad(pending);
}

void GameScenesManager::OpenOrFallBack(const std::string& sceneName) {
    if (engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Single)) return;
    SceneDidFailToOpen(sceneName);
}

void GameScenesManager::SceneDidFailToOpen(const std::string& sceneName) {
    // The scene's own error (a missing or broken level map) is in the log already. The screen
    // that asked has played its exit and waits for a scene that never comes: take the player
    // to the level selection instead. Progress is not touched.
    FailedScene() = sceneName;
    const bool fallBack = sceneName != kLevelSelectionSceneName && engine::SceneManager::HasScene(kLevelSelectionSceneName);
    engine::Log::Error("The scene '" + sceneName + "' could not be opened" +
                       (fallBack ? std::string("; back to the level selection.") : std::string(".")));
    if (fallBack) engine::SceneManager::LoadScene(kLevelSelectionSceneName, engine::LoadSceneMode::Single);
}

void GameScenesManager::LoadScene(const std::string& sceneName) {
    RegisterResetOnce();
    _inTransition = false;
    if (GameScenesManager* manager = Instance()) manager->StopAllSequences();
    AbandonPendingLoad();
    OpenOrFallBack(sceneName);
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
    _pendingLoad = load;
    co_await engine::WaitForSeconds{minDuration};
    load->allowSceneActivation = true;
    _inTransition = false;
    // Until the engine activates it, a LoadScene still calls it off.
    co_await engine::WaitUntil{[load] { return load->isDone(); }};
    if (_pendingLoad == load) _pendingLoad = nullptr;
    if (load->failed()) SceneDidFailToOpen(sceneName);
}

engine::Sequence GameScenesManager::LoadAfterDelay(std::string sceneName, float delay) {
    if (_inTransition) co_return;
    _inTransition = true;
    co_await engine::WaitForSeconds{delay};
    OpenOrFallBack(sceneName);
    _inTransition = false;
}

std::string GameScenesManager::ActiveSceneName() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string();
}

void GameScenesManager::Describe(engine::TypeInfo<GameScenesManager>&) {}

DICHROMA_COMPONENT(GameScenesManager)
