/*
 * Extends the common tutorial set-up by hiding the top bar.
 */
#include "game/gameplay/Tutorial1.h"

#include "engine/data/Reflection.h"
#include "game/hud/HUDManager.h"

void Tutorial1::Describe(engine::TypeInfo<Tutorial1>& t) { t.Base<Tutorial>(); }

DICHROMA_COMPONENT(Tutorial1)

void Tutorial1::FirstFrameSetUp() {
    // Must run first: it looks up the HUD that Hud() returns.
    Tutorial::FirstFrameSetUp();
    if (HUDManager* hud = Hud()) hud->SetShowTopBar(false);
}
