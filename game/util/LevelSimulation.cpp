#include "game/util/LevelSimulation.h"

#include <algorithm>
#include <utility>
#include <cmath>

#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Object.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Time.h"
#include "engine/data/SceneDocument.h"
#include "engine/data/Resources.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HeadlessEngine.h"
#include "game/core/GameDataManager.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Crystal.h"
#include "game/gameplay/ExtraStar.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/SpeedUpPickup.h"
#include "game/gameplay/LevelDescription.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/TimeManager.h"
#include "game/hud/HUDManager.h"
#include "game/hud/PauseManager.h"
#include "game/hud/PauseMenuManager.h"
#include "game/input/GameControlsManager.h"

namespace {

// Counts physics steps of the run and remembers where the player was when each began.
class SimulationStepCounter : public engine::Behaviour {
public:
    int steps = 0;
    engine::Rigidbody2D* playerBody = nullptr;
    engine::Vector2 playerPositionAtStepStart;
    void FixedUpdate() override {
        ++steps;
        if (playerBody) playerPositionAtStepStart = playerBody->position();
    }
};

class SimulationRun {
public:
    SimulationRun(const LevelSimulation::Options& options, const LevelDescription& level, LevelSimulation::Result& result)
        : _options(options), _level(level), _result(result) {}

    bool Play(std::string& error) {
        engine::HeadlessEngine engine;
        engine::ScriptedInput input;
        engine::SceneDocument::Install();
        std::string physicsError;
        if (!engine::PhysicsSystem::Start(engine::Resources::Root() + "/project.json", &physicsError)) {
            error = physicsError;
            return false;
        }
        GameDataManager* data = GameDataManager::Instance();
        int worldNum = _options.worldNum, levelNum = _options.levelNum;
        if (worldNum < 0 && !FindLevelNumbers(data, worldNum, levelNum)) {
            error = "level scene '" + _options.sceneName + "' is not in the static data";
            return false;
        }
        MainGameSetup::Setup(worldNum, levelNum);
        if (!engine::SceneManager::LoadScene(_options.sceneName)) {
            error = LevelSceneSource::LastError().empty() ? "level scene '" + _options.sceneName + "' could not be loaded"
                                                          : LevelSceneSource::LastError();
            return false;
        }
        _run = engine::Object::FindObjectOfType<GameplayManager>();
        MainGameParts* parts = MainGameParts::Instance();
        _player = parts ? parts->PlayerController() : nullptr;
        _body = parts ? parts->PlayerRigidbody2D() : nullptr;
        _timeManager = TimeManager::Instance();
        if (!_run || !_player || !_body || !_timeManager) {
            error = "the game scene \"Main\" did not come with its level run, player and time manager";
            return false;
        }
        _counter = engine::GameObject::Create("SimulationStepCounter")->AddComponent<SimulationStepCounter>();
        _counter->playerBody = _body;
        Subscribe();

        size_t next = 0;
        const auto& entries = _options.script.entries;
        // A pause that is never resumed stops the level clock: real frames bound the run too.
        const int lastScriptFrame = entries.empty() ? 0 : entries.back().frame;
        const double frameLimit =
            lastScriptFrame + std::ceil(double(_options.maxSeconds) / engine::HeadlessEngine::kDefaultFrameTime);
        for (_frame = 0;; ++_frame) {
            for (; next < entries.size() && entries[next].frame == _frame; ++next) Apply(input, entries[next].action);
            engine.Step(1);
            _result.frames = _frame + 1;
            if (_ending) {
                End();
                break;
            }
            if (_timeManager->LevelElapsedTime() >= _options.maxSeconds || _result.frames >= frameLimit) {
                _result.timeout = true;
                End();
                break;
            }
        }
        _result.scoreMs = LevelSimulation::ScoreForTime(_result.time);
        _result.physicsSteps = _counter->steps;
        return true;
    }

private:
    bool FindLevelNumbers(GameDataManager* data, int& worldNum, int& levelNum) const {
        const GameStaticData* statics = data ? data->GameStaticData() : nullptr;
        if (!statics) return false;
        for (size_t w = 0; w < statics->Worlds().size(); ++w) {
            const auto& levels = statics->Worlds()[w].Levels();
            for (size_t l = 0; l < levels.size(); ++l) {
                if (levels[l].SceneName() != _options.sceneName) continue;
                worldNum = static_cast<int>(w);
                levelNum = static_cast<int>(l);
                return true;
            }
        }
        return false;
    }

    engine::Vector2 PlayerPosition() const { return _body ? _body->position() : engine::Vector2(); }

    void Record(const char* name, std::string kind = {}) {
        if (_ended) return;
        engine::Vector2 p = PlayerPosition();
        _result.events.push_back(
            {name, std::move(kind), _frame, _counter->steps, _timeManager->LevelElapsedTime(), p.x, p.y});
    }

    void Subscribe() {
        _run->GameStateDidChangeEvent.Add([this](GameplayManager::GameStateEnum state) {
            if (state == GameplayManager::GameStateEnum::Finished) {
                _result.finished = true;
                Record("finish");
                _ending = true;
            } else if (state == GameplayManager::GameStateEnum::Dead) {
                _result.dead = true;
                _ending = true;
            }
        });
        // The run reacts first (it subscribed at creation): a teleport to a checkpoint has
        // already happened when this runs.
        _player->PlayerDidHitDeadlyElementEvent.Add([this](PlayerController&) {
            ++_result.deaths;
            Record("death");
            // The respawn was recorded first (the run handles the hit before this handler): keep
            // the events in the order they happened.
            // The death's place is then where the step began, not the checkpoint.
            auto& events = _result.events;
            if (events.size() >= 2 && events[events.size() - 2].event == "respawn" &&
                events[events.size() - 2].step == events.back().step) {
                events.back().x = _counter->playerPositionAtStepStart.x;
                events.back().y = _counter->playerPositionAtStepStart.y;
                std::swap(events[events.size() - 2], events.back());
            }
        });
        _player->PlayerDidTeleportEvent.Add([this]() {
            ++_result.respawns;
            Record("respawn");
        });
        if (auto* jump = _player->gameObject().GetComponent<PlayerJump>())
            jump->PlayerDidJumpEvent.Add([this](int count) { Record("jump", count == 0 ? "ground" : "air"); });
        if (auto* color = _player->gameObject().GetComponent<PlayerColor>())
            color->PlayerColorDidChangeEvent.Add([this](TessilColor c, bool initialChange) {
                if (!initialChange) Record("switch", c == TessilColor::Red ? "red" : "blue");
            });
        std::vector<Checkpoint*> checkpoints;
        engine::Object::FindObjectsOfType(checkpoints);
        for (Checkpoint* c : checkpoints) c->CheckpointWasHitByPlayerEvent.Add([this](Checkpoint&) { Record("checkpoint"); });
        std::vector<Coin*> coins;
        engine::Object::FindObjectsOfType(coins);
        for (Coin* c : coins)
            c->CoinWasPickedUpEvent.Add([this]() {
                if (!_ended) ++_result.coinsPicked;
                Record("pickup", "coin");
            });
        std::vector<Crystal*> crystals;
        engine::Object::FindObjectsOfType(crystals);
        for (Crystal* c : crystals)
            c->CrystalWasPickedUpEvent.Add([this]() {
                if (!_ended) ++_result.crystalsPicked;
                Record("pickup", "crystal");
            });
        std::vector<ExtraStar*> stars;
        engine::Object::FindObjectsOfType(stars);
        for (ExtraStar* s : stars)
            s->ExtraStarWasPickedUpEvent.Add([this]() {
                if (!_ended) _result.extraStar = true;
                Record("pickup", "extraStar");
            });
        std::vector<SpeedUpPickup*> boosts;
        engine::Object::FindObjectsOfType(boosts);
        for (SpeedUpPickup* b : boosts)
            b->SpeedUpWasPickedUpEvent.Add([this](SpeedUpPickup::SpeedUpPickupTypeEnum type) {
                const char* kinds[] = {"boost", "bolt", "skate", "slowTime"};
                Record("pickup", kinds[static_cast<int>(type) & 3]);
            });
    }

    void Apply(engine::ScriptedInput& input, InputScript::ActionEnum action) {
        switch (action) {
            case InputScript::ActionEnum::JumpPress: input.Press(engine::KeyCode::Space); break;
            case InputScript::ActionEnum::JumpRelease: input.Release(engine::KeyCode::Space); break;
            case InputScript::ActionEnum::Switch: input.Tap(engine::KeyCode::LeftArrow); break;
            case InputScript::ActionEnum::Pause: PressPause(); break;
            case InputScript::ActionEnum::Resume: PressContinue(); break;
        }
    }

    // The HUD's pause button, as the player presses it (ignored while the HUD is hidden). A game
    // scene without a HUD pauses the time manager instead.
    void PressPause() {
        CoreManagers* core = CoreManagers::Instance();
        if (auto* hud = core ? dynamic_cast<HUDManager*>(core->HUDManager()) : nullptr)
            hud->PauseButtonWasPressed();
        else
            _timeManager->SetPause(true);
    }

    // The pause menu's continue button (ignored unless the menu has been shown for more than
    // 0.5 s of real time; the run plays again 1.2 s later). Without a pause screen: the time
    // manager's pause ends.
    void PressContinue() {
        CoreManagers* core = CoreManagers::Instance();
        if (auto* pause = core ? dynamic_cast<PauseManager*>(core->PauseManager()) : nullptr) {
            if (PauseMenuManager* menu = pause->PauseMenu()) menu->ContinueButtonPressed();
        } else {
            _timeManager->SetPause(false);
        }
    }

    // At the end of the frame the outcome was decided in: later events (the death effect, the
    // reload) are not part of this run.
    void End() {
        if (_ended) return;
        _ended = true;
        _result.time = _timeManager->LevelElapsedTime();
        _result.colorSwitchUsed = _player->ColorSwitchWasUsed();
        const float span = _level.finish.centre.x - _level.playerStart.x;
        const float x = PlayerPosition().x;
        _result.progress = _result.finished ? 1.0f
                           : span > 0       ? std::clamp((x - _level.playerStart.x) / span, 0.0f, 1.0f)
                                            : 0.0f;
    }

    const LevelSimulation::Options& _options;
    const LevelDescription& _level;
    LevelSimulation::Result& _result;
    GameplayManager* _run = nullptr;
    PlayerController* _player = nullptr;
    engine::Rigidbody2D* _body = nullptr;
    TimeManager* _timeManager = nullptr;
    SimulationStepCounter* _counter = nullptr;
    int _frame = 0;
    bool _ending = false;  // finished or dead during this frame
    bool _ended = false;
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
