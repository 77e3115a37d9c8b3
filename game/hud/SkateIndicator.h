#pragma once
// SkateIndicator: the HUD bar of the skating boost: it appears when skating starts, empties over the
// boost's duration and fades out when skating ends (see BoostIndicator.h for the rules).
#include "game/hud/BoostIndicator.h"

class SkateIndicator : public BoostIndicator {
public:
    static void Describe(engine::TypeInfo<SkateIndicator>& t);

protected:
    void Subscribe(SpeedUpPickupPlayerBoost& boost) override;
    void Unsubscribe(SpeedUpPickupPlayerBoost& boost) override;
    float BoostDuration(const SpeedUpPickupPlayerBoost& boost) const override;
};
