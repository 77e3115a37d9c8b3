#include "game/util/GameVersion.h"
