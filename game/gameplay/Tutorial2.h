// Tutorial2: a tutorial level's teacher with text and slow motion only (the common region change
// of Tutorial.h); at its first frame it hides the HUD's top bar (the clock).
#pragma once

#include "game/gameplay/Tutorial.h"

class Tutorial2 : public Tutorial {
public:
    static void Describe(engine::TypeInfo<Tutorial2>& t);

protected:
    void FirstFrameSetUp() override;
};
