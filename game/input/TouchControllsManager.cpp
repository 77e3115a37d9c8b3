/*
 * Answers whether touches lie in the left or right half of the screen, with the answers cached per
 * frame. Both queries first call ForgetOtherFrames, which empties the cache when the frame number
 * has changed, and scan the touches if their own answer is still empty. The component takes no
 * frame calls, so the scan happens on request.
 */
#include "game/input/TouchControllsManager.h"

#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

void TouchControllsManager::Describe(engine::TypeInfo<TouchControllsManager>&) {}

DICHROMA_COMPONENT(TouchControllsManager)

void TouchControllsManager::Start() { engine::Input::SetMultiTouchEnabled(true); }

// The cached answers belong to one frame: a read in a later frame starts empty.
void TouchControllsManager::ForgetOtherFrames() {
    const int frame = engine::Time::frameCount();
    if (frame == _frame) return;
    _frame = frame;
    _leftTouchIsActive.reset();
    _rightTouchIsActive.reset();
}

float TouchControllsManager::HalfWidth() const {
    const float width =
        screenWidthOverride > 0.0f ? screenWidthOverride : static_cast<float>(engine::Renderer::framebufferWidth());
    return width * 0.5f;
}

bool TouchControllsManager::LeftTouchDidBegin() {
    ForgetOtherFrames();
    // An empty optional means not asked yet in this frame; a stored false is a full answer and is
    // not worked out again.
    if (!_leftTouchIsActive) {
        bool began = false;
        const float half = HalfWidth();
        for (int i = 0; i < engine::Input::touchCount(); ++i) {
            const engine::Touch touch = engine::Input::GetTouch(i);
            if (touch.phase == engine::TouchPhase::Began && touch.position.x < half) began = true;
        }
        _leftTouchIsActive = began;
    }
    return *_leftTouchIsActive;
}

bool TouchControllsManager::RightTouchIsActive() {
    ForgetOtherFrames();
    if (!_rightTouchIsActive) {
        bool active = false;
        const float half = HalfWidth();
        for (int i = 0; i < engine::Input::touchCount(); ++i) {
            const engine::Touch touch = engine::Input::GetTouch(i);
            const bool over = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
            // Both queries compare strictly, so on a width of 1000 a touch at exactly 500 counts
            // for neither half.
            if (!over && touch.position.x > half) active = true;
        }
        _rightTouchIsActive = active;
    }
    return *_rightTouchIsActive;
}
