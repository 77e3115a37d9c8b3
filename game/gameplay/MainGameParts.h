#pragma once
// MainGameParts: the game scene's record of its main objects (one per game scene,
// MainGameParts::Instance()). Its presence also tells a level scene that "Main" is loaded.
//
//   PlayerController()   PlayerRigidbody2D()   GameCameraFollow()   DeathEffect()
//   FinishEffect()       StartEffect()         (any may be empty; the run copes)
#include "engine/base/Object.h"
#include "game/core/Singleton.h"

class PlayerController;
class LevelRunCamera;
class LevelRunDeathEffect;
class LevelRunFinishEffect;
class LevelRunStartEffect;

namespace engine {
class Rigidbody2D;
template <class T> class TypeInfo;
}

class MainGameParts : public Singleton<MainGameParts> {
public:
    static void Describe(engine::TypeInfo<MainGameParts>& t);

    ::PlayerController* PlayerController() const;
    engine::Rigidbody2D* PlayerRigidbody2D() const;
    LevelRunCamera* GameCameraFollow() const;
    LevelRunDeathEffect* DeathEffect() const;
    LevelRunFinishEffect* FinishEffect() const;
    LevelRunStartEffect* StartEffect() const;

    // Scene-data setters for code-built game scenes.
    void SetPlayer(::PlayerController* controller, engine::Rigidbody2D* body);
    void SetGameCameraFollow(LevelRunCamera* camera);
    void SetDeathEffect(LevelRunDeathEffect* effect);
    void SetFinishEffect(LevelRunFinishEffect* effect);
    void SetStartEffect(LevelRunStartEffect* effect);

private:
    engine::Ref<::PlayerController> _playerController;
    engine::Ref<engine::Rigidbody2D> _playerRigidbody2D;
    engine::Ref<LevelRunCamera> _gameCameraFollow;
    engine::Ref<LevelRunDeathEffect> _deathEffect;
    engine::Ref<LevelRunFinishEffect> _finishEffect;
    engine::Ref<LevelRunStartEffect> _startEffect;
};
