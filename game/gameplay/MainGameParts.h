#pragma once
// MainGameParts: the game scene's record of its main objects (one per game scene,
// MainGameParts::Instance()). Its presence also tells a level scene that "Main" is loaded.
//
//   PlayerController()   PlayerRigidbody2D()   GameCameraFollow()   GameCameraTweenPosition()
//   MainCamera()         DeathEffect()         FinishEffect()  MainCameraScreenshake()
//   StartEffect()        (any may be empty; the run copes)
#include "engine/base/Object.h"
#include "game/core/Singleton.h"

class PlayerController;
class GameCameraFollow;
class LevelRunCameraTween;
class LevelRunDeathEffect;
class LevelRunFinishEffect;
class LevelRunStartEffect;
class Screenshake;

namespace engine {
class Camera;
class Rigidbody2D;
template <class T> class TypeInfo;
}

class MainGameParts : public Singleton<MainGameParts> {
public:
    static void Describe(engine::TypeInfo<MainGameParts>& t);

    ::PlayerController* PlayerController() const;
    engine::Rigidbody2D* PlayerRigidbody2D() const;
    ::GameCameraFollow* GameCameraFollow() const;
    LevelRunCameraTween* GameCameraTweenPosition() const;
    engine::Camera* MainCamera() const;
    LevelRunDeathEffect* DeathEffect() const;
    LevelRunFinishEffect* FinishEffect() const;
    ::Screenshake* MainCameraScreenshake() const;
    LevelRunStartEffect* StartEffect() const;

    // Scene-data setters for code-built game scenes.
    void SetPlayer(::PlayerController* controller, engine::Rigidbody2D* body);
    void SetGameCameraFollow(::GameCameraFollow* camera);
    void SetGameCameraTweenPosition(LevelRunCameraTween* tween);
    void SetDeathEffect(LevelRunDeathEffect* effect);
    void SetFinishEffect(LevelRunFinishEffect* effect);
    void SetStartEffect(LevelRunStartEffect* effect);
    void SetMainCamera(engine::Camera* camera, ::Screenshake* screenshake);

private:
    engine::Ref<::PlayerController> _playerController;
    engine::Ref<engine::Rigidbody2D> _playerRigidbody2D;
    engine::Ref<::GameCameraFollow> _gameCameraFollow;
    engine::Ref<LevelRunCameraTween> _gameCameraTweenPosition;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<LevelRunDeathEffect> _deathEffect;
    engine::Ref<LevelRunFinishEffect> _finishEffect;
    engine::Ref<::Screenshake> _mainCameraScreenshake;
    engine::Ref<LevelRunStartEffect> _startEffect;
};
