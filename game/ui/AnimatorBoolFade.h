#pragma once
// AnimatorBoolFade: shows or hides an interface branch from an animator parameter, the way scene
// data turns an animation parameter ("HideAll" of the HUD, "ShowMenu" of the pause menu) into
// what the player sees. Every frame (real time, so it works while the game is paused) it reads
// the animator's bool and moves the CanvasGroup's alpha toward shown (1) or hidden (0).
//
//   _animator       the animator read (empty: the one on this object or its parents)
//   _parameter      the bool's name
//   _shownWhen      the value of the bool that shows the branch (true)
//   _hideTrigger    optional trigger name: once it fires, the branch stays hidden until the bool
//                   next leaves its shown value; the trigger is then cleared ("Tutorial" hides the
//                   objectives of a tutorial level's pause menu)
//   _fadeSpeed      alpha per second of real time (6); 0 or less switches at once
//   _canvasGroup    the group faded (empty: the one on this object)
// While hidden or fading out the group is not interactable and blocks no pointer, so a hidden
// button cannot be pressed; it becomes interactable once it is shown. At creation the group
// takes its end state at once (no fade from the document's alpha).
#include <string>

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T> class TypeInfo;
class Animator;
class CanvasGroup;
}

class AnimatorBoolFade : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<AnimatorBoolFade>& t);

    // Whether the parameters ask for the branch to show now.
    bool WantsShown() const;

    void Awake() override;
    void Update() override;

    engine::Ref<engine::Animator> _animator;
    std::string _parameter;
    bool _shownWhen = true;
    std::string _hideTrigger;
    float _fadeSpeed = 6.0f;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

private:
    void Step(float realSeconds);

    int _parameterId = 0;
    int _hideTriggerId = 0;
    bool _hiddenByTrigger = false;
};
