/*
 * Holds references to the player, camera and effect components of a game scene and hands them out
 * to other code. The references can be filled in two ways: through the setters, or through the
 * fields registered for reflection under their member names. The getters read the same members
 * either way, so a later setter call replaces whatever was there before.
 */
#include "game/gameplay/MainGameParts.h"

#include "engine/data/Reflection.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/gameplay/GameCameraFollow.h"
#include "game/gameplay/LevelRunCameraTween.h"
#include "game/gameplay/LevelRunDeathEffect.h"
#include "game/gameplay/LevelRunFinishEffect.h"
#include "game/gameplay/LevelRunStartEffect.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Screenshake.h"

::PlayerController* MainGameParts::PlayerController() const { return _playerController.Get(); }
engine::Rigidbody2D* MainGameParts::PlayerRigidbody2D() const { return _playerRigidbody2D.Get(); }
::GameCameraFollow* MainGameParts::GameCameraFollow() const { return _gameCameraFollow.Get(); }
LevelRunCameraTween* MainGameParts::GameCameraTweenPosition() const { return _gameCameraTweenPosition.Get(); }
engine::Camera* MainGameParts::MainCamera() const { return _mainCamera.Get(); }
::Screenshake* MainGameParts::MainCameraScreenshake() const { return _mainCameraScreenshake.Get(); }
// Code using the effects has to allow for their absence: the level run then calls the completion
// itself, after the requested duration for a death or 2 real seconds for a finish.
LevelRunDeathEffect* MainGameParts::DeathEffect() const { return _deathEffect.Get(); }
LevelRunFinishEffect* MainGameParts::FinishEffect() const { return _finishEffect.Get(); }
LevelRunStartEffect* MainGameParts::StartEffect() const { return _startEffect.Get(); }

// The leading :: is needed because inside this class the plain name PlayerController means the
// getter, which hides the global class. Controller and body are replaced together, so a null for
// either one overwrites the reference held before.
void MainGameParts::SetPlayer(::PlayerController* controller, engine::Rigidbody2D* body) {
    _playerController = controller;
    _playerRigidbody2D = body;
}
void MainGameParts::SetGameCameraFollow(::GameCameraFollow* camera) { _gameCameraFollow = camera; }
void MainGameParts::SetGameCameraTweenPosition(LevelRunCameraTween* tween) { _gameCameraTweenPosition = tween; }
void MainGameParts::SetDeathEffect(LevelRunDeathEffect* effect) { _deathEffect = effect; }
void MainGameParts::SetFinishEffect(LevelRunFinishEffect* effect) { _finishEffect = effect; }
void MainGameParts::SetStartEffect(LevelRunStartEffect* effect) { _startEffect = effect; }
// Camera and screenshake are also stored as a pair; to change just one, pass the current value of
// the other.
void MainGameParts::SetMainCamera(engine::Camera* camera, ::Screenshake* screenshake) {
    _mainCamera = camera;
    _mainCameraScreenshake = screenshake;
}

// Each string is the name by which reflection knows the reference, so renaming a member here means
// keeping its string in step with any data that uses it. A new reference needs its own entry in
// this chain to be reachable through reflection; the setters work without one.
void MainGameParts::Describe(engine::TypeInfo<MainGameParts>& t) {
    t.Field("_playerController", &MainGameParts::_playerController)
        .Field("_playerRigidbody2D", &MainGameParts::_playerRigidbody2D)
        .Field("_gameCameraFollow", &MainGameParts::_gameCameraFollow)
        .Field("_gameCameraTweenPosition", &MainGameParts::_gameCameraTweenPosition)
        .Field("_mainCamera", &MainGameParts::_mainCamera)
        .Field("_deathEffect", &MainGameParts::_deathEffect)
        .Field("_finishEffect", &MainGameParts::_finishEffect)
        .Field("_mainCameraScreenshake", &MainGameParts::_mainCameraScreenshake)
        .Field("_startEffect", &MainGameParts::_startEffect);
}

DICHROMA_COMPONENT(MainGameParts)
