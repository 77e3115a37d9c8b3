#include "game/util/LevelSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Object.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Time.h"
#include "engine/data/Resources.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HeadlessEngine.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/CheckpointManager.h"
#include "game/gameplay/LevelDescription.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerFactory.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/TimeManager.h"
#include "game/input/GameControlsManager.h"

namespace {

// Counts physics steps of the run.
class SimulationStepCounter : public engine::Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct PickupState {
    engine::Vector2 position;
    const char* kind;
    int* counter;
    bool picked = false;
};

class SimulationRun {
public:
    SimulationRun(const LevelSimulation::Options& options, const LevelDescription& level, LevelSimulation::Result& result)
        : _options(options), _level(level), _result(result) {}

    bool Play(std::string& error) {
        engine::HeadlessEngine engine;
        engine::ScriptedInput input;
        std::string physicsError;
        if (!engine::PhysicsSystem::Start(engine::Resources::Root() + "/project.json", &physicsError)) {
            error = physicsError;
            return false;
        }
        if (!engine::SceneManager::LoadScene(_options.sceneName)) {
            error = LevelSceneSource::LastError().empty() ? "level scene '" + _options.sceneName + "' could not be loaded"
                                                          : LevelSceneSource::LastError();
            return false;
        }
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<GameControlsManager>();
        _timeManager = managers->AddComponent<TimeManager>();
        _counter = managers->AddComponent<SimulationStepCounter>();

        _player = PlayerFactory::Build(engine::Vector3(_level.playerStart.x, _level.playerStart.y, 0.0f));
        Subscribe();
        _player.controller->SetPlayerState(PlayerController::PlayerStateEnum::Playing);
        _player.controller->SwitchColorToColor(_level.playerStartColor);
        _timeManager->MarkLevelStartTime();

        for (const auto& c : _level.coins) _pickups.push_back({c.position, "coin", &_result.coinsPicked});
        for (const auto& c : _level.crystals) _pickups.push_back({c.position, "crystal", &_result.crystalsPicked});
        for (const auto& c : _level.extraStars) _pickups.push_back({c.position, "extraStar", &_extraStarsPicked});

        size_t next = 0;
        const auto& entries = _options.script.entries;
        // A pause that is never resumed stops the level clock: real frames bound the run too.
        const int lastScriptFrame = entries.empty() ? 0 : entries.back().frame;
        const double frameLimit = lastScriptFrame + std::ceil(double(_options.maxSeconds) / engine::HeadlessEngine::kDefaultFrameTime);
        for (_frame = 0;; ++_frame) {
            for (; next < entries.size() && entries[next].frame == _frame; ++next) Apply(input, entries[next].action);
            engine.Step(1);
            _result.frames = _frame + 1;
            if (!_ended) CheckPickupsAndFinish();
            if (_ended) break;
            if (_timeManager->LevelElapsedTime() >= _options.maxSeconds || _result.frames >= frameLimit) {
                _result.timeout = true;
                break;
            }
        }
        _result.time = _endTime >= 0 ? _endTime : _timeManager->LevelElapsedTime();
        _result.scoreMs = LevelSimulation::ScoreForTime(_result.time);
        _result.physicsSteps = _counter->steps;
        _result.colorSwitchUsed = _player.controller->ColorSwitchWasUsed();
        _result.extraStar = _extraStarsPicked > 0;
        float span = _level.finish.centre.x - _level.playerStart.x;
        float x = PlayerPosition().x;
        _result.progress = _result.finished ? 1.0f : span > 0 ? std::clamp((x - _level.playerStart.x) / span, 0.0f, 1.0f) : 0.0f;
        return true;
    }

private:
    engine::Vector2 PlayerPosition() const { return _player.body->position(); }

    void Record(const char* name, std::string kind = {}) {
        engine::Vector2 p = PlayerPosition();
        _result.events.push_back({name, std::move(kind), _frame, _counter->steps, _timeManager->LevelElapsedTime(), p.x, p.y});
    }

    void Subscribe() {
        _player.controller->PlayerDidHitDeadlyElementEvent.Add([this](PlayerController& controller) {
            if (_ended) return;
            ++_result.deaths;
            Record("death");
            CheckpointManager* manager = CheckpointManager::Instance();
            Checkpoint* checkpoint = manager ? manager->LastCheckpoint() : nullptr;
            if (checkpoint) {
                ++_result.respawns;
                controller.TeleportToPosition(checkpoint->gameObject().transform().position(), checkpoint->TessilColor());
                Record("respawn");
                return;
            }
            _result.dead = true;
            End();
            controller.SetPlayerState(PlayerController::PlayerStateEnum::Dead);
        });
        _player.jump->PlayerDidJumpEvent.Add([this](int count) { Record("jump", count == 0 ? "ground" : "air"); });
        _player.color->PlayerColorDidChangeEvent.Add([this](TessilColor color, bool initialChange) {
            if (!initialChange) Record("switch", color == TessilColor::Red ? "red" : "blue");
        });
        std::vector<Checkpoint*> checkpoints;
        engine::Object::FindObjectsOfType(checkpoints);
        for (Checkpoint* c : checkpoints)
            c->CheckpointWasHitByPlayerEvent.Add([this](Checkpoint&) {
                if (!_ended) Record("checkpoint");
            });
    }

    void Apply(engine::ScriptedInput& input, InputScript::ActionEnum action) {
        switch (action) {
            case InputScript::ActionEnum::JumpPress: input.Press(engine::KeyCode::Space); break;
            case InputScript::ActionEnum::JumpRelease: input.Release(engine::KeyCode::Space); break;
            case InputScript::ActionEnum::Switch: input.Tap(engine::KeyCode::LeftArrow); break;
            case InputScript::ActionEnum::Pause: _timeManager->SetPause(true); break;
            case InputScript::ActionEnum::Resume: _timeManager->SetPause(false); break;
        }
    }

    void CheckPickupsAndFinish() {
        // The character's centre: the body origin is at the feet.
        engine::Vector2 centre = PlayerPosition() + engine::Vector2(0.0f, PlayerFactory::kBodyRadius);
        for (PickupState& p : _pickups) {
            if (p.picked) continue;
            engine::Vector2 d = p.position - centre;
            if (d.x * d.x + d.y * d.y > LevelSimulation::kPickupRadius * LevelSimulation::kPickupRadius) continue;
            p.picked = true;
            ++*p.counter;
            Record("pickup", p.kind);
        }
        const auto& f = _level.finish;
        if (std::fabs(centre.x - f.centre.x) <= f.size.x * 0.5f && std::fabs(centre.y - f.centre.y) <= f.size.y * 0.5f) {
            _result.finished = true;
            Record("finish");
            End();
            _player.controller->SetPlayerState(PlayerController::PlayerStateEnum::Finished);
        }
    }

    void End() {
        _ended = true;
        _endTime = _timeManager->LevelElapsedTime();
    }

    const LevelSimulation::Options& _options;
    const LevelDescription& _level;
    LevelSimulation::Result& _result;
    PlayerParts _player;
    TimeManager* _timeManager = nullptr;
    SimulationStepCounter* _counter = nullptr;
    std::vector<PickupState> _pickups;
    int _extraStarsPicked = 0;
    int _frame = 0;
    bool _ended = false;
    float _endTime = -1.0f;
};

}  // namespace

int LevelSimulation::ScoreForTime(float time) {
    return static_cast<int>(std::nearbyint(time * 1000.0f));
}

bool LevelSimulation::Run(const Options& options, Result& result, std::string& error) {
    LevelSceneSource::Install();
    result = Result{};
    result.level = options.sceneName;
    if (!LevelSceneSource::IsLevelScene(options.sceneName)) {
        error = "unknown level '" + options.sceneName + "' (not a level scene of the static data)";
        return false;
    }
    LevelDescription level;
    if (!LevelDescription::Load(LevelSceneSource::LevelFilePath(options.sceneName), level, error)) return false;
    result.coinsTotal = static_cast<int>(level.coins.size());
    result.crystalsTotal = static_cast<int>(level.crystals.size());
    SimulationRun run(options, level, result);
    return run.Play(error);
}
