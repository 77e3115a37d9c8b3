#pragma once
// FrameCounter: counts the frames it lived through and logs "NUMBER OF FRAMES: N" when destroyed
// (how many frames a scripted run or a benchmark scene took).
#include <cstdint>

#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

class FrameCounter : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<FrameCounter>& t);

    void Update() override { ++_numberOfFrames; }
    void OnDestroy() override;

    int32_t _numberOfFrames = 0;
};
