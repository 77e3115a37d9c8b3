#pragma once
// LevelRunSetPieces: level pieces that the run configures at its start from the stored record.
// The boost pickup manager and the locked platform manager derive from it; the run calls every
// one found in the loaded scenes. Both operations do nothing unless overridden.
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
