#pragma once
// GameScenesManager: scene changes between screens (a persistent manager; its sequences survive
// the scene change they cause). All operations are static.
//
//   LoadScene(name)                    abandon any pending transition or delayed load, open name
//                                      at once, replacing every loaded scene
//   LoadSceneAdditive(name)            open name at once next to the loaded scenes
//   TransitionToScene(name, minDuration)   dropped while one is pending; logs " >> name", loads
//                                      in the background with activation held back, waits
//                                      minDuration game seconds, then lets it activate
//   LoadSceneAfterDelay(name, delay)   dropped while one is pending; waits delay game seconds,
//                                      then opens name at once
//   IsInTransition()  ActiveSceneName()  LevelCompleteSceneName()
//   FailedSceneName()   the last scene that could not be opened (a level whose map is missing
//                       or broken), "" if none; such a failure is logged and the level
//                       selection opened in its place
// LoadScene also takes the abandoned transition's held-back background load out of the engine's
// queue, so later transitions still open their scenes.
#include <string>

#include "engine/base/Sequence.h"
#include "game/core/PersistentSingleton.h"

namespace engine {
template <class T> class TypeInfo;
class AsyncOperation;
}

class GameScenesManager : public PersistentSingleton<GameScenesManager> {
public:
    static constexpr const char* kIntroSceneName = "Intro";
    static constexpr const char* kMainMenuSceneName = "MainMenu";
    static constexpr const char* kWorldSelectionSceneName = "WorldSelection";
    static constexpr const char* kLevelSelectionSceneName = "LevelSelection";
    static constexpr const char* kHintMenuSceneName = "HintMenu";
    static constexpr const char* kMainGameSceneName = "Main";
    static constexpr const char* kLevelCompleteNarrowSceneName = "LevelCompleteNarrow";
    static constexpr const char* kSettingsSceneName = "SettingsNS";
    static constexpr const char* kHelpSceneName = "HelpAlternative";
    static constexpr const char* kCreditsSceneName = "Credits";
    static constexpr const char* kSelectLanguageSceneName = "SelectLanguage";
    static constexpr const char* kDemoSceneName = "Demo";
    static constexpr const char* kBetatestSceneName = "Betatest";
    // Background loading priority requested for transitions (the largest signed 32-bit value).
    static constexpr int kTransitionLoadPriority = 2147483647;

    static void Describe(engine::TypeInfo<GameScenesManager>& t);

    static void LoadScene(const std::string& sceneName);
    static void LoadSceneAdditive(const std::string& sceneName);
    static void TransitionToScene(const std::string& sceneName, float minDuration);
    static void LoadSceneAfterDelay(const std::string& sceneName, float delay);
    void TransitionToSceneStarter(const std::string& sceneName, float minDuration);
    void LoadSceneAfterDelayStarter(const std::string& sceneName, float delay);

    static bool IsInTransition() { return _inTransition; }
    static std::string ActiveSceneName();
    static const char* LevelCompleteSceneName() { return kLevelCompleteNarrowSceneName; }
    static const std::string& FailedSceneName() { return FailedScene(); }

private:
    engine::Sequence Transition(std::string sceneName, float minDuration);
    engine::Sequence LoadAfterDelay(std::string sceneName, float delay);

    static void RegisterResetOnce();
    static void AbandonPendingLoad();
    static void OpenOrFallBack(const std::string& sceneName);
    static void SceneDidFailToOpen(const std::string& sceneName);
    static std::string& FailedScene();

    static inline bool _inTransition = false;
    static inline engine::AsyncOperation* _pendingLoad = nullptr;  // held back until minDuration
};
