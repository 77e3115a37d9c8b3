#pragma once
// IntroController: the program's first screen ("Intro"). It decides where the program starts: on
// the player's very first start straight into world 0, level 0 after a 2.3 s fade to black
// (the animator's bool "FadeToBlack"), on every later start the main menu at the next frame.
//
//   BuildMode()   always Normal in this edition (demo and beta-test builds open "Demo" and
//                 "Betatest" instead)
// The first-start flag is cleared in memory here and saved with the first finished level.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"

namespace engine {
class Animator;
template <class T> class TypeInfo;
}

class IntroController : public engine::Behaviour {
public:
    enum class BuildModeEnum : int32_t { Normal = 0, FullDemo = 1, AppleDemo = 2, Betatest = 3 };
    static constexpr float kFirstStartDelay = 2.3f;  // game seconds of fade before the first level

    static void Describe(engine::TypeInfo<IntroController>& t);
    BuildModeEnum BuildMode() const { return _buildMode; }

    void Awake() override;
    void Start() override;

private:
    engine::Sequence IntroSequence();

    engine::Ref<engine::Animator> _animator;
    BuildModeEnum _buildMode = BuildModeEnum::Normal;
};
