// Tutorial: a tutorial level's teacher. It follows the player through the level's
// RangeRegionManager: at the end of every frame, at most every kCheckInterval seconds of real
// time, it looks up the region under the player's x; when that differs from the last one it runs
// the common region change (the time scale eases to the region's `_timeScale`, or to 1 outside
// every region; the HUD's tutorial text becomes the region's LocalizedText, or "" for a region
// without text and outside every region), then HandleRegionChange(region) of the kind of tutorial.
// Tracking starts at the first frame (FirstFrameSetUp) and runs for the life of the level; a death
// reloads the level and starts again with no region.
//
// Fields (scene data): `_rangeRegionManager` (empty: the scene's RangeRegionManager).
#pragma once

#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"

namespace engine {
template <class T> class TypeInfo;
class Transform;
}

class HUDManager;
class RangeRegionManager;
class TimeManager;
class TutorialHUDManager;
class TutorialRegion;

class Tutorial : public engine::Behaviour {
public:
    // Real seconds between two looks at the player's region.
    static constexpr float kCheckInterval = 0.1f;

    static void Describe(engine::TypeInfo<Tutorial>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void Start() override;

    TutorialRegion* LastRegion() const;

    engine::Ref<RangeRegionManager> _rangeRegionManager;

protected:
    // Each kind of tutorial runs the base set-up first, then its own.
    virtual void FirstFrameSetUp();
    virtual void HandleRegionChange(TutorialRegion* region);

    TimeManager* Time() const;
    TutorialHUDManager* TutorialHud() const;
    HUDManager* Hud() const;

private:
    engine::Sequence TrackRegions();
    void ResolveParts();
    void CheckRegion();
    void CommonRegionChange(TutorialRegion* region);

    engine::Ref<engine::Transform> _player;
    engine::Ref<HUDManager> _HUDManager;
    engine::Ref<TutorialHUDManager> _tutorialHUDManager;
    engine::Ref<TimeManager> _timeManager;
    engine::Ref<TutorialRegion> _lastRegion;
    float _lastCheckTime = 0.0f;
    bool _checkedOnce = false;
};
