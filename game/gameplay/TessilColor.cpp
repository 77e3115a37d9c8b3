#include "game/gameplay/TessilColor.h"

#include "engine/data/Reflection.h"

// Scene data may name the colour ("Red") or give its number (1).
DICHROMA_ENUM(TessilColor, {"Undefined", TessilColor::Undefined}, {"Red", TessilColor::Red},
              {"Blue", TessilColor::Blue})
