// Coins, crystals and the extra star with their managers, without a run: counting, the hide
// switch in either order with registration, the pool return of coins, the star replacement.
#include <gtest/gtest.h>

#include "engine/base/GameObject.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/ObjectPool.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/Crystal.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/ExtraStar.h"
#include "game/gameplay/ExtraStarManager.h"

namespace {

// Makes an object with nothing but the pickup on it. The tests call PickUp themselves, so no
// collider or player is needed, and the name is what later lookups use.
template <class T>
T* AddPickup(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

// A coin registers with the manager on its first frame, so the hide switch can be set before or
// after that. Both orders must give the same result, and hidden coins still belong to the total.
TEST(Collectibles, CoinsCountOncePerCoinAndHideWhicheverComesFirst) {
    engine::HeadlessEngine engine;
    auto* manager = engine::GameObject::Create("Managers")->AddComponent<CoinManager>();
    Coin* early = AddPickup<Coin>("Early");
    engine.Step();  // registers at its first frame
    manager->SetHideCoins(true);
    Coin* late = AddPickup<Coin>("Late");
    engine.Step();
    EXPECT_FALSE(early->gameObject().activeSelf());
    EXPECT_FALSE(late->gameObject().activeSelf());  // registered after the switch: hidden at once
    EXPECT_EQ(manager->NumberOfCoins(), 2);

    manager->SetHideCoins(false);
    EXPECT_TRUE(early->gameObject().activeSelf());
    EXPECT_TRUE(late->gameObject().activeSelf());

    // Counts the manager's events, so the handler can compare the picked count with the number of
    // events so far: 1 at the first, 2 at the second.
    int managerEvents = 0;
    manager->CoinWasPickedUpEvent.Add([&] {
        ++managerEvents;
        EXPECT_EQ(manager->NumberOfPickedCoins(), managerEvents);  // raised after the count grew
    });
    early->PickUp();
    early->PickUp();  // touched twice: once
    EXPECT_EQ(manager->NumberOfPickedCoins(), 1);
    EXPECT_FALSE(manager->AllCoinsPicked());
    late->PickUp();
    EXPECT_TRUE(manager->AllCoinsPicked());
    EXPECT_EQ(managerEvents, 2);

    // Coins placed in the scene leave it 1.5 s after their pickup.
    engine.StepSeconds(1.4f);
    // 1.4 s is just short of the delay; the next 0.2 s bring it to 1.6 s and past it.
    EXPECT_FALSE(early->IsDestroyed());
    engine.StepSeconds(0.2f);
    // Looked up by name, because the pointer to the coin must not be used once the coin is
    // destroyed.
    EXPECT_EQ(engine::GameObject::Find("Early"), nullptr);
}

// A coin that came from a pool must be parked after its pickup instead of destroyed, with its
// state reset for the next spawn.
TEST(Collectibles, PooledCoinGoesBackToItsPoolReadyForReuse) {
    engine::HeadlessEngine engine;
    engine::GameObject* templ = engine::GameObject::CreateTemplate("CoinTemplate");
    templ->AddComponent<Coin>();
    // The burst is placed under the template before it is set as the death animation, so it
    // belongs to the coin's own hierarchy.
    engine::GameObject* animation = engine::GameObject::CreateTemplate("Burst");
    animation->transform().SetParent(&templ->transform());
    templ->GetComponent<Coin>()->SetDeathAnimation(animation);

    engine::ObjectPool& pool = engine::ObjectPool::Main();
    engine::GameObject* spawned = pool.Spawn(*templ);
    Coin* coin = spawned->GetComponent<Coin>();
    engine.Step();
    coin->PickUp();
    EXPECT_TRUE(coin->IsPickedUp());
    // Past the 1.5 s after which a picked coin leaves.
    engine.StepSeconds(1.6f);

    // The test never adds this component; it comes with spawning through the pool.
    engine::PooledObject* pooled = spawned->GetComponent<engine::PooledObject>();
    ASSERT_NE(pooled, nullptr);
    EXPECT_TRUE(pooled->IsParked());
    EXPECT_FALSE(coin->IsDestroyed());
    // The reset matters because a coin that is already picked up ignores another PickUp, so a
    // reused one could not be collected.
    EXPECT_FALSE(coin->IsPickedUp());
    // The same object comes back, which shows that the pool reuses the parked coin and does not
    // build a new one.
    EXPECT_EQ(pool.Spawn(*templ), spawned);
}

// Unlike a coin, a crystal has no timer here: it leaves when the end of its animation is reported.
// A second PickUp adds nothing to the count.
TEST(Collectibles, CrystalsCountAndLeaveWhenTheirAnimationEnds) {
    engine::HeadlessEngine engine;
    auto* manager = engine::GameObject::Create("Managers")->AddComponent<CrystalManager>();
    Crystal* a = AddPickup<Crystal>("A");
    Crystal* b = AddPickup<Crystal>("B");
    engine.Step();
    a->PickUp();
    a->PickUp();
    EXPECT_EQ(manager->NumberOfPickedCrystals(), 1);
    EXPECT_EQ(manager->NumberOfCrystals(), 2);
    a->PickUpAnimationDidFinish();
    // The removal is checked only after a further frame.
    engine.Step();
    EXPECT_EQ(engine::GameObject::Find("A"), nullptr);
    // Makes the manager report all crystals as picked without touching the crystals themselves, so
    // the second one stays unpicked.
    manager->MarkAllCrystalsPickedHack();
    EXPECT_TRUE(manager->AllCrystalsPicked());
    EXPECT_FALSE(b->IsPickedUp());
}

// The manager keeps one star, the last to register, and the hide switch acts on that one alone.
// The replaced star stays visible, and picking it up still counts.
TEST(Collectibles, ALaterExtraStarReplacesTheHiddenOneButEitherCounts) {
    engine::HeadlessEngine engine;
    auto* manager = engine::GameObject::Create("Managers")->AddComponent<ExtraStarManager>();
    ExtraStar* first = AddPickup<ExtraStar>("First");
    // Stepping between the two creations fixes the order in which they register.
    engine.Step();
    ExtraStar* second = AddPickup<ExtraStar>("Second");
    engine.Step();
    EXPECT_EQ(manager->RegisteredExtraStar(), second);

    manager->SetHideExtraStar(true);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());

    int events = 0;
    manager->ExtraStarWasPickedUpEvent.Add([&] { ++events; });
    first->PickUp();
    EXPECT_TRUE(manager->ExtraStarWasPicked());
    EXPECT_EQ(events, 1);
}

// The pickups must cope with a missing manager: each is marked as picked even though there is
// nobody to report to.
TEST(Collectibles, ALevelWithoutManagersStillLetsPickupsBePicked) {
    engine::HeadlessEngine engine;
    Coin* coin = AddPickup<Coin>("Coin");
    Crystal* crystal = AddPickup<Crystal>("Crystal");
    engine.Step();
    coin->PickUp();
    crystal->PickUp();
    EXPECT_TRUE(coin->IsPickedUp());
    EXPECT_TRUE(crystal->IsPickedUp());
    EXPECT_EQ(CoinManager::Instance(), nullptr);
}
