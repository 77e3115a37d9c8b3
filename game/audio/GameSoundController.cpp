/*
 * Listens to the state changes of the level run and passes them on to the game sounds and the
 * music. Awake looks up both managers and the run and subscribes; OnDestroy unsubscribes from the
 * same run. In between, the state handler does all the work.
 */
#include "game/audio/GameSoundController.h"

#include "engine/data/Reflection.h"
#include "game/audio/GameSoundManager.h"
#include "game/audio/MusicManager.h"

void GameSoundController::Describe(engine::TypeInfo<GameSoundController>& t) {
    t.Field("_gameplayManager", &GameSoundController::_gameplayManager);
}
DICHROMA_COMPONENT(GameSoundController)

void GameSoundController::Awake() {
    _gameSoundManager = engine::Ref<GameSoundManager>(GameSoundManager::Instance());
    _musicManager = engine::Ref<MusicManager>(MusicManager::Instance());
    // The scene is searched only when no run was assigned through the described field.
    if (!_gameplayManager) _gameplayManager = engine::Ref<GameplayManager>(engine::Object::FindObjectOfType<GameplayManager>());
    if (GameplayManager* run = _gameplayManager.Get())
        run->GameStateDidChangeEvent.Add(this, &GameSoundController::OnGameStateDidChange);
}

// Mirrors the subscription in Awake, so the event does not keep a handler bound to a destroyed
// object.
void GameSoundController::OnDestroy() {
    if (GameplayManager* run = _gameplayManager.Get())
        run->GameStateDidChangeEvent.Remove(this, &GameSoundController::OnGameStateDidChange);
}

void GameSoundController::OnGameStateDidChange(GameplayManager::GameStateEnum state) {
    // Each manager is checked on its own, so the music still fades when there is no sound manager,
    // and the other way round.
    GameSoundManager* sounds = _gameSoundManager.Get();
    using State = GameplayManager::GameStateEnum;
    switch (state) {
        case State::Playing:
            if (sounds) sounds->ResumeAllSounds();
            break;
        case State::Paused:
            if (sounds) sounds->PauseAllSounds();
            break;
        case State::Finished:
            if (sounds) sounds->PlayFinishSound();
            // Deliberate: finishing also needs the whoosh and the music ended, as in
            // OutTransition.
            [[fallthrough]];
        case State::OutTransition:
            if (sounds) sounds->StopFlyingSound();
            if (MusicManager* music = _musicManager.Get()) music->FadeToNothing();
            break;
        // Other states leave sounds and music as they are.
        default:
            break;
    }
}
