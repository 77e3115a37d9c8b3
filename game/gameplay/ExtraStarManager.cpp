/*
 * Records whether a registered star was picked and applies the hide flag to the latest one.
 */
#include "game/gameplay/ExtraStarManager.h"

#include "engine/data/Reflection.h"

#include "engine/base/GameObject.h"
#include "game/gameplay/ExtraStar.h"

ExtraStar* ExtraStarManager::RegisteredExtraStar() const { return _extraStar.Get(); }

void ExtraStarManager::RegisterExtraStar(ExtraStar& star) {
    // Only the reference is replaced; the subscription to an earlier star is kept.
    _extraStar = &star;
    star.ExtraStarWasPickedUpEvent.Add(this, &ExtraStarManager::OnExtraStarWasPickedUp);
    if (_hideExtraStar) star.gameObject().SetActive(false);
}

void ExtraStarManager::SetHideExtraStar(bool hide) {
    if (hide == _hideExtraStar) return;
    // With no star registered only the flag changes, and RegisterExtraStar applies it later.
    if (ExtraStar* star = _extraStar.Get()) star->gameObject().SetActive(!hide);
    _hideExtraStar = hide;
}

void ExtraStarManager::OnExtraStarWasPickedUp() {
    _extraStarWasPicked = true;
    ExtraStarWasPickedUpEvent.Raise();
}

void ExtraStarManager::Describe(engine::TypeInfo<ExtraStarManager>&) {}

DICHROMA_COMPONENT(ExtraStarManager)
