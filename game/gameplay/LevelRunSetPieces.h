#pragma once
// LevelRunSetPieces: level pieces that the run configures at its start from the stored record
// (the locked platform manager, and any piece that depends on the objectives earned). The run
// calls every one found in the loaded scenes, after it has told SpeedUpPickupManager the same
// objective count. Both operations do nothing unless overridden.
//
//   SetNumberOfFinishedObjectives(n)   objectives that count for showing boost pickups (0..4;
//                                      3 when the level shows all of them)
//   UnlockAllPlatforms()               open every locked platform now
#include "engine/base/Component.h"

class LevelRunSetPieces : public engine::Behaviour {
public:
    virtual void SetNumberOfFinishedObjectives(int numberOfFinishedObjectives) { (void)numberOfFinishedObjectives; }
    virtual void UnlockAllPlatforms() {}
};
