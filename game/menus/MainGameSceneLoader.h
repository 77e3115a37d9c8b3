#pragma once
// MainGameSceneLoader: opens a level to play (a persistent manager).
//
//   MainGameSceneLoader::Instance()->LoadMainGameScene(worldNum, levelNum, minTransitionDuration)
//     MainGameSetup gets (worldNum, levelNum); when the boost pickups hint is due it is marked shown
//     and the hint screen opens first (TransitionToScene "HintMenu"); else the same for the late
//     colour switch hint; else the level scene opens after minTransitionDuration game seconds.
//     At most one hint per level start; the boost hint goes first.
// An unknown level logs an error naming it and opens nothing.
#include "game/core/PersistentSingleton.h"

namespace engine {
template <class T> class TypeInfo;
}

class MainGameSceneLoader : public PersistentSingleton<MainGameSceneLoader> {
public:
    static void Describe(engine::TypeInfo<MainGameSceneLoader>& t);

    void LoadMainGameScene(int worldNum, int levelNum, float minTransitionDuration);
};
