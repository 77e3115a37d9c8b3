#pragma once
// ButtonClickSoundEffect: makes the button on its own object click. At its start it adds a call to
// the button's click actions; each click then plays MenuSoundManager's button click (the persistent
// manager is created on the first click if it does not exist yet). An object without a Button logs
// a warning and stays silent.
#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

class ButtonClickSoundEffect : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<ButtonClickSoundEffect>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void Start() override;
    void ButtonWasClicked();
};
