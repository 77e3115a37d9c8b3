#pragma once
// CoinManager: counts the coins picked in this run and hides all coins at once (one per level
// scene, CoinManager::Instance(); a level without one has no coins objective to earn).
//
//   RegisterCoin(c)          append, listen to its pickup, deactivate it now if coins are hidden
//   NumberOfCoins()          registered coins;  NumberOfPickedCoins();  AllCoinsPicked()
//   HideCoins() / SetHideCoins(b)
//                            a change (de)activates every registered coin; the same value does
//                            nothing. With the check at registration, coins are hidden whichever
//                            comes first, the switch or the registration.
//   MarkAllCoinsPickedHack() picked count = registered count (developer use)
//   CoinWasPickedUpEvent     once per pickup, after the count grew
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "game/core/Singleton.h"

class Coin;

namespace engine {
template <class T> class TypeInfo;
}

class CoinManager : public Singleton<CoinManager> {
public:
    static void Describe(engine::TypeInfo<CoinManager>& t);

    void RegisterCoin(Coin& coin);
    int NumberOfCoins() const { return static_cast<int>(_coins.size()); }
    int NumberOfPickedCoins() const { return _numberOfPickedCoins; }
    bool AllCoinsPicked() const { return _numberOfPickedCoins == NumberOfCoins(); }
    bool HideCoins() const { return _hideCoins; }
    void SetHideCoins(bool hide);
    void MarkAllCoinsPickedHack() { _numberOfPickedCoins = NumberOfCoins(); }

    engine::Event<void()> CoinWasPickedUpEvent;

private:
    void OnCoinWasPickedUp();

    std::vector<engine::Ref<Coin>> _coins;
    int _numberOfPickedCoins = 0;
    bool _hideCoins = false;
};
