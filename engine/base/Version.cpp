/*
 * Returns the build's DICHROMA_VERSION text, keeping its definition behind one function.
 */
#include "engine/base/Version.h"

namespace engine {
const char* VersionString() { return DICHROMA_VERSION; }
}
