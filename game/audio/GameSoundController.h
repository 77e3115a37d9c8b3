#pragma once
// GameSoundController: ties the game sounds to the level run (one per game scene). On the run's
// state changes: Playing resumes all game sounds (also at the start), Paused pauses them, Finished
// plays the finish sound and then does what OutTransition does: the flying whoosh fades out and the
// music is cut (MusicManager::FadeToNothing). The sounds stay paused through the resume countdown;
// the music is never paused here.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "game/gameplay/GameplayManager.h"

namespace engine {
template <class T> class TypeInfo;
}
class GameSoundManager;
class MusicManager;

class GameSoundController : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<GameSoundController>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStateDidChange(GameplayManager::GameStateEnum state);

    engine::Ref<GameplayManager> _gameplayManager;
    engine::Ref<GameSoundManager> _gameSoundManager;
    engine::Ref<MusicManager> _musicManager;
};
