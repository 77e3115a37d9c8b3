#pragma once
// Checkpoint: a trigger area that the player can respawn at.
//
// At its first frame it registers with the scene's CheckpointManager (if there is one).
// When a shape on a layer in _playerLayerMask enters its trigger it raises
// CheckpointWasHitByPlayerEvent(this). TessilColor() is the colour given on respawn here.
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "game/gameplay/TessilColor.h"

namespace engine {
template <class T> class TypeInfo;
}

class Checkpoint : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<Checkpoint>& t);

    ::TessilColor TessilColor() const { return _tessilColor; }
    void SetTessilColor(::TessilColor color) { _tessilColor = color; }
    void SetPlayerLayerMask(int mask) { _playerLayerMask = mask; }

    engine::Event<void(Checkpoint&)> CheckpointWasHitByPlayerEvent;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    int _playerLayerMask = 0;
    ::TessilColor _tessilColor = ::TessilColor::Blue;
};
