#pragma once
// SlowMotionIndicator: the HUD bar of the slow motion boost: it appears when slow motion starts, empties over the
// boost's duration and fades out when slow motion ends (see BoostIndicator.h for the rules).
#include "game/hud/BoostIndicator.h"

class SlowMotionIndicator : public BoostIndicator {
public:
    static void Describe(engine::TypeInfo<SlowMotionIndicator>& t);

protected:
    void Subscribe(SpeedUpPickupPlayerBoost& boost) override;
    void Unsubscribe(SpeedUpPickupPlayerBoost& boost) override;
    float BoostDuration(const SpeedUpPickupPlayerBoost& boost) const override;
};
