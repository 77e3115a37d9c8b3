/*
 * Registers the component, whose event forwarding is written inline in its class.
 */
#include "game/effects/VisibilityChecker.h"

#include "engine/data/Reflection.h"

DICHROMA_COMPONENT(VisibilityChecker)
