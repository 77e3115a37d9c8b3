/*
 * Tallies the pickups that registered coins report, passes each on through its own event, and
 * applies one hide flag to the whole list.
 */
#include "game/gameplay/CoinManager.h"

#include "engine/data/Reflection.h"

#include "engine/base/GameObject.h"
#include "game/gameplay/Coin.h"

void CoinManager::RegisterCoin(Coin& coin) {
    _coins.emplace_back(&coin);
    coin.CoinWasPickedUpEvent.Add(this, &CoinManager::OnCoinWasPickedUp);
    if (_hideCoins) coin.gameObject().SetActive(false);
}

void CoinManager::SetHideCoins(bool hide) {
    if (hide == _hideCoins) return;
    // A null reference is skipped but stays in the list, so NumberOfCoins() still counts it.
    for (engine::Ref<Coin>& coin : _coins)
        if (Coin* c = coin.Get()) c->gameObject().SetActive(!hide);
    _hideCoins = hide;
}

void CoinManager::OnCoinWasPickedUp() {
    ++_numberOfPickedCoins;
    CoinWasPickedUpEvent.Raise();
}

void CoinManager::Describe(engine::TypeInfo<CoinManager>&) {}

DICHROMA_COMPONENT(CoinManager)
