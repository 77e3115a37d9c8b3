#pragma once
// LevelFinish: the finish-line trigger area of a level.
//
// PlayerDidEnterFinishEvent is raised each time a collision shape on a layer in
// `_playerLayerMask` enters the trigger (the level run counts only the first).
#include "engine/base/Component.h"
#include "engine/base/Event.h"

namespace engine {
template <class T> class TypeInfo;
}

class LevelFinish : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<LevelFinish>& t);

    int PlayerLayerMask() const { return _playerLayerMask; }
    void SetPlayerLayerMask(int mask) { _playerLayerMask = mask; }

    engine::Event<void()> PlayerDidEnterFinishEvent;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    int _playerLayerMask = 0;
};
