/*
 * Polls the player's horizontal position and turns a change of region into a new time scale and a
 * new HUD text. Start leads to FirstFrameSetUp, which looks up the collaborators and starts the
 * TrackRegions sequence; that sequence then calls CheckRegion at intervals. CheckRegion compares
 * the region it finds with `_lastRegion` and acts only on a difference. Derived tutorials extend
 * the set-up and the region hook.
 */
#include "game/gameplay/Tutorial.h"

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/RangeRegionManager.h"
#include "game/gameplay/TextTutorialRegion.h"
#include "game/gameplay/TimeManager.h"
#include "game/gameplay/TutorialHUDManager.h"
#include "game/hud/HUDManager.h"

void Tutorial::Describe(engine::TypeInfo<Tutorial>& t) { t.Field("_rangeRegionManager", &Tutorial::_rangeRegionManager); }

DICHROMA_COMPONENT(Tutorial)

void Tutorial::Start() { FirstFrameSetUp(); }

TutorialRegion* Tutorial::LastRegion() const { return _lastRegion.Get(); }
TimeManager* Tutorial::Time() const { return _timeManager.Get(); }
TutorialHUDManager* Tutorial::TutorialHud() const { return _tutorialHUDManager.Get(); }
HUDManager* Tutorial::Hud() const { return _HUDManager.Get(); }

// Parts are looked up here, so an override can use Hud(), Time() and TutorialHud() after the base
// call; each may still be null.
void Tutorial::FirstFrameSetUp() {
    ResolveParts();
    StartSequence(TrackRegions(), "TrackRegions");
}

// The game scene may come in after the level scene's first frame: parts not found yet are looked
// up again at the next check.
void Tutorial::ResolveParts() {
    if (!_rangeRegionManager) _rangeRegionManager = engine::Ref<RangeRegionManager>(engine::Object::FindObjectOfType<RangeRegionManager>());
    if (!_tutorialHUDManager) _tutorialHUDManager = engine::Ref<TutorialHUDManager>(TutorialHUDManager::Instance());
    if (!_HUDManager)
        if (CoreManagers* core = CoreManagers::Instance()) _HUDManager = engine::Ref<HUDManager>(dynamic_cast<HUDManager*>(core->HUDManager()));
    if (!_player)
        if (MainGameParts* parts = MainGameParts::Instance())
            if (PlayerController* player = parts->PlayerController()) _player = engine::Ref<engine::Transform>(&player->transform());
    if (!_timeManager) _timeManager = engine::Ref<TimeManager>(TimeManager::Instance());
}

engine::Sequence Tutorial::TrackRegions() {
    for (;;) {
        // The wait comes first because `continue` returns here; without it a skipped check would
        // spin inside one frame.
        co_await engine::EndOfFrame{};
        const float now = engine::Time::unscaledTime();
        // `_checkedOnce` lets the first check through whatever the clock says. With frames of 0.04
        // s, those at 0.04 and 0.08 after a check are skipped and the one at 0.12 checks. Real
        // time keeps this pace in slow motion.
        if (_checkedOnce && now - _lastCheckTime < kCheckInterval) continue;
        CheckRegion();
        _lastCheckTime = now;
        _checkedOnce = true;
    }
}

void Tutorial::CheckRegion() {
    if (!_player || !_timeManager || !_tutorialHUDManager) ResolveParts();
    engine::Transform* player = _player.Get();
    RangeRegionManager* regions = _rangeRegionManager.Get();
    if (player == nullptr || regions == nullptr) return;
    TutorialRegion* region = regions->RangeRegionForPosition(player->position().x);
    if (region == _lastRegion.Get()) return;
    CommonRegionChange(region);
    HandleRegionChange(region);
    // Written last, so LastRegion() still gives the region being left while HandleRegionChange
    // runs.
    _lastRegion = engine::Ref<TutorialRegion>(region);
}

void Tutorial::CommonRegionChange(TutorialRegion* region) {
    if (TimeManager* time = _timeManager.Get()) time->TweenToTimeScale(region != nullptr ? region->_timeScale : 1.0f);
    if (TutorialHUDManager* hud = _tutorialHUDManager.Get()) {
        // The cast gives null both for no region and for a region without text, so either one
        // clears the HUD text.
        const auto* text = dynamic_cast<const TextTutorialRegion*>(region);
        hud->PresentText(text != nullptr ? std::string_view(text->LocalizedText()) : std::string_view());
    }
}

void Tutorial::HandleRegionChange(TutorialRegion*) {}
