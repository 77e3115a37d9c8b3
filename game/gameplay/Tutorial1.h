// Tutorial1: a tutorial level's teacher with text and slow motion only (the common region change
// of Tutorial.h); at its first frame it hides the HUD's top bar (the clock).
#pragma once

#include "game/gameplay/Tutorial.h"

class Tutorial1 : public Tutorial {
public:
    static void Describe(engine::TypeInfo<Tutorial1>& t);

protected:
    void FirstFrameSetUp() override;
};
