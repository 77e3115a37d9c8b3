// NintendoInputModule: the console build's interface input module. In this edition it reports
// itself as supported and its activation, deactivation and per-frame processing do nothing; the
// engine's event system handles keyboard, controller, mouse and touch. The navigation tuning is
// kept for the console build: moves repeat `_inputActionsPerSecond` times a second after a first
// wait of `_waitAfterFirstAction` seconds, with a dead zone of kDeadZone on "Horizontal" and
// "Vertical".
#pragma once

#include <cstdint>

#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

class NintendoInputModule : public engine::Behaviour {
public:
    static constexpr float kDeadZone = 0.6f;

    static void Describe(engine::TypeInfo<NintendoInputModule>& t);
    bool ReceivesFrameCalls() const override { return false; }

    bool IsModuleSupported() const { return true; }
    void ActivateModule() {}
    void DeactivateModule() {}
    void Process() {}

    float _inputActionsPerSecond = 10.0f;
    float _waitAfterFirstAction = 0.2f;
    float _nextActionTime = 0.0f;
    int32_t _successiveMovementActionsCouunt = 0;
};
