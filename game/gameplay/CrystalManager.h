#pragma once
// CrystalManager: counts the crystals picked in this run and hides all crystals at once (one
// per level scene, CrystalManager::Instance()). Same rules as CoinManager:
//   RegisterCrystal(c)  NumberOfCrystals()  NumberOfPickedCrystals()  AllCrystalsPicked()
//   HideCrystals() / SetHideCrystals(b)  MarkAllCrystalsPickedHack()  CrystalWasPickedUpEvent
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "game/core/Singleton.h"

class Crystal;

namespace engine {
template <class T> class TypeInfo;
}

class CrystalManager : public Singleton<CrystalManager> {
public:
    static void Describe(engine::TypeInfo<CrystalManager>& t);

    void RegisterCrystal(Crystal& crystal);
    int NumberOfCrystals() const { return static_cast<int>(_crystals.size()); }
    int NumberOfPickedCrystals() const { return _numberOfPickedCrystals; }
    bool AllCrystalsPicked() const { return _numberOfPickedCrystals == NumberOfCrystals(); }
    bool HideCrystals() const { return _hideCrystals; }
    void SetHideCrystals(bool hide);
    void MarkAllCrystalsPickedHack() { _numberOfPickedCrystals = NumberOfCrystals(); }

    engine::Event<void()> CrystalWasPickedUpEvent;

private:
    void OnCrystalWasPickedUp();

    std::vector<engine::Ref<Crystal>> _crystals;
    int _numberOfPickedCrystals = 0;
    bool _hideCrystals = false;
};
