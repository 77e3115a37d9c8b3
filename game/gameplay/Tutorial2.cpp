/*
 * Adds one step to the common tutorial set-up: hiding the top bar.
 */
#include "game/gameplay/Tutorial2.h"

#include "engine/data/Reflection.h"
#include "game/hud/HUDManager.h"

void Tutorial2::Describe(engine::TypeInfo<Tutorial2>& t) { t.Base<Tutorial>(); }

DICHROMA_COMPONENT(Tutorial2)

void Tutorial2::FirstFrameSetUp() {
    // Hud() depends on the lookup made in this call, so it comes first.
    Tutorial::FirstFrameSetUp();
    if (HUDManager* hud = Hud()) hud->SetShowTopBar(false);
}
