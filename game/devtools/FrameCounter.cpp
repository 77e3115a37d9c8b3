/*
 * Logs, on destruction, the number of Update calls the component has received.
 */
#include "game/devtools/FrameCounter.h"

#include "engine/base/Log.h"
#include "engine/data/Reflection.h"

void FrameCounter::Describe(engine::TypeInfo<FrameCounter>&) {}

DICHROMA_COMPONENT(FrameCounter)

void FrameCounter::OnDestroy() { engine::Log::Info("NUMBER OF FRAMES: {}", _numberOfFrames); }
