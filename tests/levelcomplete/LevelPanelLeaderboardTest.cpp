// The level card's leaderboard face: dropped and cache-only requests, the loading look, and the
// shared scope switching every face at once.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Resources.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Ui.h"
#include "game/core/GameDataManager.h"
#include "game/core/LocalSettings.h"
#include "game/menus/LevelPanelLeaderboard.h"
#include "game/online/GameCenterManager.h"
#include "game/online/LeaderboardsManager.h"
#include "support/HeadlessGameTest.h"

namespace {

using QXiOSKit::LeaderboardItem;
using QXiOSKit::LeaderboardList;

// Builds real faces from the prefab under one canvas. The tests feed them through the shared
// LeaderboardsManager: a record put there by Cache is answered at once, while a fetch that is not
// served from the cache stays open for the whole test. That makes both the waiting and the
// answered state easy to hold.
class PanelLeaderboard : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        if (HasFatalFailure()) return;
        QXiOSKit::GameCenterManager::Instance()->Init();  // signed in: fetches are never answered
        _canvas = engine::GameObject::Create("Canvas");
        _canvas->AddComponent<engine::Canvas>();
    }

    // The shipped face prefab, placed under a card-sized rectangle named `name`.
    LevelPanelLeaderboard* Face(const char* name) {
        // The name is given to the card and not to the face, so two faces in one test hang under
        // differently named parents.
        engine::GameObject* card = engine::GameObject::Create(name);
        card->transform().SetParent(&_canvas->transform(), false);
        auto* rect = card->AddComponent<engine::RectTransform>();
        // With both anchors in the same corner the offsets alone give the size, 360 by 160,
        // whatever the size of the canvas.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetOffsets({0, 0}, {360, 160});
        const engine::GameObject* prefab = engine::Resources::LoadPrefab("LevelPanelLeaderboard");
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the null return below ends the helper.
        EXPECT_NE(prefab, nullptr);
        if (!prefab) return nullptr;
        engine::GameObject* face = engine::Object::Instantiate(*prefab, &card->transform());
        return face->GetComponent<LevelPanelLeaderboard>();
    }
    // Stores one entry for each scope under the leaderboard id. Names and ranks differ, 1 for the
    // friend and 7 for everyone, so the shown text tells which of the two lists a face is using.
    static void Cache(const std::string& id, const char* friendName, const char* everyoneName) {
        auto record = std::make_shared<CombinedLeaderboard>(
            LeaderboardList{LeaderboardItem(friendName, 16000, "0:16.000", false, 1)},
            LeaderboardList{LeaderboardItem(everyoneName, 15000, "0:15.000", false, 7)});
        LeaderboardsManager::Instance()->SetCachedLeaderboardForTesting(id, record);
    }
    // Searches below the given face and not the whole scene, because two faces have children with
    // the same names.
    static engine::UIText* Names(LevelPanelLeaderboard* face) {
        return face->gameObject().transform().Find("Board/Names")->gameObject().GetComponent<engine::UIText>();
    }
    // The look, read from the animator's parameter. It is separate from IsLoading(), which tells
    // whether a fetch is outstanding.
    static bool Loading(LevelPanelLeaderboard* face) {
        return face->gameObject().GetComponent<engine::Animator>()->GetBool("LeaderboardLoading");
    }

    engine::GameObject* _canvas = nullptr;
};

}  // namespace

// The first fetch is never answered and so blocks the next ordinary one. A cache-only request
// passes all the same, and its answer ends the waiting state.
TEST_F(PanelLeaderboard, ASecondFetchWhileOneIsOutstandingIsDropped) {
    LevelPanelLeaderboard* face = Face("A");
    _engine->Step(1);
    // Cached on purpose: if the second request were not dropped, it could be answered from here
    // and the count would no longer be 0.
    Cache("104", "Fran", "Eve");
    int answers = 0;
    face->LoadLeaderboardData("103", 17.0f, false, [&](bool) { ++answers; });  // outstanding for good
    EXPECT_TRUE(face->IsLoading());
    EXPECT_TRUE(Loading(face));
    face->LoadLeaderboardData("104", 17.0f, false, [&](bool) { ++answers; });
    EXPECT_EQ(answers, 0) << "dropped: its cached record is never even asked for";
    // The id changes even though the request was dropped, so it names the leaderboard asked for
    // last and not the one being fetched.
    EXPECT_EQ(face->LeaderdoardID(), "104");

    bool success = false;
    // The answer comes within the call; no frame is stepped before the result is checked.
    face->LoadLeaderboardData("104", 17.0f, true, [&](bool ok) { success = ok; ++answers; });
    EXPECT_EQ(answers, 1) << "a cache-only request is never dropped";
    EXPECT_TRUE(success);
    EXPECT_FALSE(face->IsLoading()) << "and clears the outstanding mark when it answers";
    EXPECT_TRUE(face->LeaderboardWasShown());
}

// A cache-only request that finds nothing leaves the face as it was: no loading look, no names and
// nothing marked as shown.
TEST_F(PanelLeaderboard, CacheOnlyRequestsLeaveTheLoadingLookAlone) {
    LevelPanelLeaderboard* face = Face("A");
    _engine->Step(1);
    int answers = 0;
    face->LoadLeaderboardData("103", 17.0f, true, [&](bool) { ++answers; });  // a miss
    // A miss is not reported as a failure. The callback is simply not called, so a caller must not
    // wait for it.
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(Loading(face));
    EXPECT_FALSE(face->LeaderboardWasShown());
    EXPECT_EQ(Names(face)->text, "");
}

// The scope lives in LocalSettings and not in a face, so a press on one has to reach the other.
// The last part presses on the second face and looks at the first, which covers the opposite
// direction.
TEST_F(PanelLeaderboard, TheEveryoneButtonOfOneFaceSwitchesEveryFace) {
    // Set explicitly, so the first expectations do not depend on the default scope.
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Friends);
    LevelPanelLeaderboard* a = Face("A");
    LevelPanelLeaderboard* b = Face("B");
    _engine->Step(1);
    Cache("103", "Fran", "Eve");
    Cache("104", "Fred", "Evan");
    // Cache-only requests fill both faces at once, and a null callback is allowed.
    a->LoadLeaderboardData("103", 17.0f, true, nullptr);
    b->LoadLeaderboardData("104", 17.0f, true, nullptr);
    EXPECT_EQ(Names(a)->text, "<color=#C0296EFF>1 - Fran</color>");
    EXPECT_EQ(Names(b)->text, "<color=#C0296EFF>1 - Fred</color>");

    // Neither face is asked to load again: each must switch to the everyone list of the record it
    // was given, and do so within this call.
    a->EveryoneButtonPressed();
    EXPECT_EQ(LocalSettings::LevelSelelectionLeaderboardScope(), LeaderboardScope::Everyone);
    EXPECT_EQ(Names(a)->text, "<color=#C0296EFF>7 - Eve</color>");
    EXPECT_EQ(Names(b)->text, "<color=#C0296EFF>7 - Evan</color>");
    auto button = [](LevelPanelLeaderboard* face, const char* name) {
        return face->gameObject().transform().Find(std::string("Board/") + name)->gameObject().GetComponent<engine::Button>();
    };
    for (LevelPanelLeaderboard* face : {a, b}) {
        // The button of the scope not in use is dimmed in its normal, highlighted and disabled
        // colours alike, so its look does not change back when its state does.
        EXPECT_FLOAT_EQ(button(face, "FriendsButton")->colors.normalColor.a, 0.3f);
        EXPECT_FLOAT_EQ(button(face, "FriendsButton")->colors.highlightedColor.a, 0.3f);
        EXPECT_FLOAT_EQ(button(face, "FriendsButton")->colors.disabledColor.a, 0.3f);
        EXPECT_FLOAT_EQ(button(face, "EveryoneButton")->colors.normalColor.a, 1.0f);
    }
    b->FriendsButtonPressed();
    EXPECT_EQ(Names(a)->text, "<color=#C0296EFF>1 - Fran</color>");
    EXPECT_FLOAT_EQ(button(a, "EveryoneButton")->colors.normalColor.a, 0.3f);
}

// Covers two unrelated duties of the face: passing its button press on as an event, and switching
// its animator off once the show animation has ended.
TEST_F(PanelLeaderboard, TheFullLeaderboardButtonRaisesItsEventAndTheShowEndStopsTheAnimator) {
    LevelPanelLeaderboard* face = Face("A");
    _engine->Step(1);
    int raised = 0;
    face->LeaderboardButtonPressedEvent.Add([&] { ++raised; });
    face->LeaderboardButtonPressed();
    EXPECT_EQ(raised, 1);
    // Starts an ordinary fetch, after which the animator must be running; otherwise the check that
    // it is stopped later would prove nothing.
    face->LoadLeaderboardData("103", 17.0f, false, nullptr);
    auto* animator = face->gameObject().GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->enabled());
    // Called directly, so the test does not have to play the animation to its end.
    face->ShowAnimationDidFinish();
    EXPECT_FALSE(animator->enabled());
    // Set after the animator has stopped; the value must arrive unchanged in the face's
    // CanvasGroup.
    face->SetAlpha(0.4f);
    EXPECT_FLOAT_EQ(face->gameObject().GetComponent<engine::CanvasGroup>()->alpha, 0.4f);
}
