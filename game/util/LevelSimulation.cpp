#include "game/util/LevelSimulation.h"

#include "game/localization/LocalizationManager.h"

#include <algorithm>
#include <utility>
#include <cmath>

#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Object.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/SceneDocument.h"
#include "engine/data/Resources.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/render/Renderer.h"
#include "game/core/GameDataManager.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/ExtraStarManager.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/Crystal.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/ExtraStar.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/SpeedUpPickup.h"
#include "game/gameplay/LevelDescription.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/TimeManager.h"
#include "game/input/GameControlsManager.h"
#include "game/util/InputScriptPlayer.h"

namespace {

// Room for the events of a long run, taken before the first frame so that recording an event
// during play does not allocate.
constexpr size_t kReservedEvents = 4096;

// Counts physics steps of the run and remembers where the player was when each began.
class SimulationStepCounter : public engine::Behaviour {
public:
    int steps = 0;
    engine::Rigidbody2D* playerBody = nullptr;
    GroundedCheck* groundedCheck = nullptr;
    engine::Vector2 playerPositionAtStepStart;
    float furthestGroundedX = -1e30f;
    void FixedUpdate() override {
        ++steps;
        if (!playerBody) return;
        playerPositionAtStepStart = playerBody->position();
        if (groundedCheck && groundedCheck->IsGrounded())
            furthestGroundedX = std::max(furthestGroundedX, playerPositionAtStepStart.x);
    }
};

class SimulationRun {
public:
    SimulationRun(const LevelSimulation::Options& options, LevelSimulation::Result& result)
        : _options(options), _result(result) {}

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
        _counter->groundedCheck = _player->gameObject().GetComponent<GroundedCheck>();
        _counter->furthestGroundedX = _body->position().x;
        Subscribe();

        _result.events.reserve(kReservedEvents);

        InputScriptPlayer player(_options.script);
        // A pause that is never resumed stops the level clock: frames after the script's last
        // action in which the clock stood still bound the run too (slow motion does not count).
        const int lastScriptFrame = player.LastFrame();
        const double stalledFrameLimit = std::ceil(double(_options.maxSeconds) / engine::HeadlessEngine::kDefaultFrameTime);
        int stalledFrames = 0;
        float clockBefore = _timeManager->LevelElapsedTime();
        for (_frame = 0;; ++_frame) {
            player.FeedFrame(_frame, input);
            engine.Step(1);
            _result.frames = _frame + 1;
            if (_options.afterFrame) _options.afterFrame(_frame);
            if (_ending) {
                End();
                break;
            }
            if (_options.stallSeconds > 0 && Stalled()) {
                _result.timeout = true;
                _result.stalled = true;
                End();
                break;
            }
            const float clock = _timeManager->LevelElapsedTime();
            if (_frame >= lastScriptFrame && clock == clockBefore) ++stalledFrames;
            clockBefore = clock;
            if (clock >= _options.maxSeconds || stalledFrames >= stalledFrameLimit) {
                _result.timeout = true;
                End();
                break;
            }
        }
        _result.scoreMs = LevelSimulation::ScoreForTime(_result.time);
        _result.physicsSteps = _counter->steps;
        // The program quits as the game does: what the run merged into the progress in memory
        // (partial progress after a death) reaches the save file.
        if (_options.quitWhenDone) engine::Application::Quit();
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

    // The character has not moved right by kStallDistance for stallSeconds of level clock.
    bool Stalled() {
        const float x = PlayerPosition().x, now = _timeManager->LevelElapsedTime();
        if (_frame == 0 || x > _stallX + LevelSimulation::kStallDistance) {
            _stallX = x;
            _stallSince = now;
            _result.stallFrame = _frame;
            return false;
        }
        return now - _stallSince >= _options.stallSeconds;
    }

    engine::Vector2 PlayerPosition() const { return _body ? _body->position() : engine::Vector2(); }

    // The share of the way from the start to the finish at x, as the run itself stores it.
    float Progress(float x) const {
        EnvironmentManager* environment = EnvironmentManager::Instance();
        if (!environment || !environment->PlayerStart() || !environment->LevelFinish()) return 0.0f;
        const float progress = GameplayManager::ProgressForPosition(
            x, environment->PlayerStart()->transform().position().x,
            environment->LevelFinish()->transform().position().x);
        return std::isfinite(progress) ? progress : 0.0f;
    }

    // The run's outcome is read when it is decided (in the physics step of the finish or the
    // death), as the run reads it for its result: the effects that follow change the time scale.
    void Decide() {
        _decided = true;
        _result.time = _timeManager->LevelElapsedTime();
        _result.progress = _result.finished ? 1.0f : Progress(PlayerPosition().x);
    }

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
                Decide();
                Record("finish");
                _ending = true;
            } else if (state == GameplayManager::GameStateEnum::Dead) {
                _result.dead = true;
                Decide();
                _ending = true;
            }
        });
        // The run reacts first (it subscribed at creation): a teleport to a checkpoint has
        // already happened when this runs.
        _player->PlayerDidHitDeadlyElementEvent.Add([this](PlayerController&) {
            if (_options.endAtFirstDeath && !_ended) {
                _result.dead = true;
                _ending = true;
            }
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

    // At the end of the frame the outcome was decided in: later events (the death effect, the
    // reload) are not part of this run.
    void End() {
        if (_ended) return;
        _ended = true;
        _result.colorSwitchUsed = _player->ColorSwitchWasUsed();
        _result.pickupsShown = 0;
        if (auto* m = engine::Object::FindObjectOfType<CoinManager>(); m && !m->HideCoins())
            _result.pickupsShown += _result.coinsTotal;
        if (auto* m = engine::Object::FindObjectOfType<CrystalManager>(); m && !m->HideCrystals())
            _result.pickupsShown += _result.crystalsTotal;
        std::vector<ExtraStar*> stars;
        engine::Object::FindObjectsOfType(stars);
        if (auto* m = engine::Object::FindObjectOfType<ExtraStarManager>(); m && !m->HideExtraStar() && !stars.empty())
            ++_result.pickupsShown;
        engine::Vector2 end = PlayerPosition();
        // A death that a checkpoint answered has already moved the character back: the search
        // tools read where the character died.
        if (_options.endAtFirstDeath && _result.dead)
            for (const LevelSimulation::Event& e : _result.events)
                if (e.event == "death") {
                    end = engine::Vector2(e.x, e.y);
                    _result.progress = Progress(e.x);
                    break;
                }
        _result.furthestGroundedX = _counter->furthestGroundedX;
        _result.endX = end.x;
        _result.endY = end.y;
        if (!_decided) {
            _result.time = _timeManager->LevelElapsedTime();
            _result.progress = Progress(end.x);
        }
    }

    const LevelSimulation::Options& _options;
    LevelSimulation::Result& _result;
    GameplayManager* _run = nullptr;
    PlayerController* _player = nullptr;
    engine::Rigidbody2D* _body = nullptr;
    TimeManager* _timeManager = nullptr;
    SimulationStepCounter* _counter = nullptr;
    int _frame = 0;
    float _stallX = 0, _stallSince = 0;
    bool _ending = false;   // finished or dead during this frame
    bool _decided = false;  // time and progress taken at the finish or the death
    bool _ended = false;
};

}  // namespace

int LevelSimulation::ScoreForTime(float time) { return GameplayManager::ScoreForTime(time); }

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
    // Nobody sees a simulated run: what only shows on screen (particles, the trail, the shadow)
    // is not computed (the setting of the caller comes back afterwards).
    const bool wasUnseen = engine::Renderer::unseen();
    engine::Renderer::SetUnseen(true);
    // The language is chosen before play, as the game chooses it at start: a HUD label that first
    // shows in the middle of the run then only looks its text up.
    QXLocalization::LocalizationManager::CurrentLanguageCode();
    SimulationRun run(options, result);
    const bool played = run.Play(error);
    engine::Renderer::SetUnseen(wasUnseen);
    return played;
}
