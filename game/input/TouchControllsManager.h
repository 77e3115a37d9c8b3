// TouchControllsManager: reads touches as the two halves of the screen.
//
//   LeftTouchDidBegin()   some touch began this frame left of half the screen width
//   RightTouchIsActive()  some touch that has not ended or been cancelled lies right of half the width
// Each is worked out at its first read in a frame and kept for the rest of that frame (a new
// frame asks again). At start it turns multi-touch input on. Positions are the engine's touch
// pixels; the screen is the framebuffer's width.
#pragma once

#include <optional>

#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

class TouchControllsManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<TouchControllsManager>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void Start() override;

    bool LeftTouchDidBegin();
    bool RightTouchIsActive();

    // The screen width the halves split; 0 (the default) reads the framebuffer's.
    float screenWidthOverride = 0.0f;

private:
    void ForgetOtherFrames();
    float HalfWidth() const;

    std::optional<bool> _leftTouchIsActive;
    std::optional<bool> _rightTouchIsActive;
    int _frame = -1;
};
