/*
 * Follows registered crystals through their pickup events, keeping a count and one hide flag for
 * them all.
 */
#include "game/gameplay/CrystalManager.h"

#include "engine/data/Reflection.h"

#include "engine/base/GameObject.h"
#include "game/gameplay/Crystal.h"

void CrystalManager::RegisterCrystal(Crystal& crystal) {
    _crystals.emplace_back(&crystal);
    crystal.CrystalWasPickedUpEvent.Add(this, &CrystalManager::OnCrystalWasPickedUp);
    if (_hideCrystals) crystal.gameObject().SetActive(false);
}

void CrystalManager::SetHideCrystals(bool hide) {
    if (hide == _hideCrystals) return;
    // Null references are skipped here but still count in NumberOfCrystals().
    for (engine::Ref<Crystal>& crystal : _crystals)
        if (Crystal* c = crystal.Get()) c->gameObject().SetActive(!hide);
    _hideCrystals = hide;
}

void CrystalManager::OnCrystalWasPickedUp() {
    // With 3 registered crystals, a listener to the third pickup already gets true from
    // AllCrystalsPicked().
    ++_numberOfPickedCrystals;
    CrystalWasPickedUpEvent.Raise();
}

void CrystalManager::Describe(engine::TypeInfo<CrystalManager>&) {}

DICHROMA_COMPONENT(CrystalManager)
