// The game service manager working locally, the leaderboards with their cache and texts, and the
// cloud sync's Base64 entry point.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/ui/Ui.h"
#include "game/core/GameCenterDynamicData.h"
#include "game/core/LocalSettings.h"
#include "game/online/GameCenterManager.h"
#include "game/online/ICloudSyncManager.h"
#include "game/online/LeaderboardsManager.h"
#include "online/OnlineFixture.h"

using QXiOSKit::GameCenterManager;
using QXiOSKit::LeaderboardItem;
using QXiOSKit::LeaderboardList;

namespace {
// Drives the game service, the leaderboard cache and the cloud entry point through their shared
// instances, with no real service answering behind them. Results are read back from three places:
// the pending scores reached through this function, the captured log lines and the run events
// gathered by the fixture. The cache tests sign the player out first, because a fetch then fails
// at once and can be told apart from an answer taken from the cache. Time moves on by stepping the
// engine, so waits of many seconds cost no real time.
QXiOSKit::GameCenterDynamicData& Book() { return GameDataManager::Instance()->GameDynamicData().GameCenterDynamicData(); }
}  // namespace

TEST_F(OnlineTest, PendingScoresKeepTheBestAndConfirmationsDropOnlyWhatTheyCover) {
    GameCenterManager* service = GameCenterManager::Instance();
    service->ReportScore("103", 40500);
    service->ReportScore("103", 41000);
    // Scores are times in milliseconds and the lower one is better, so the later 41000 does not
    // replace 40500.
    EXPECT_EQ(Book().GetNonSubmittedScoreForLeaderboardID("103"), 40500);
    // -1 stands for a leaderboard with no pending score.
    EXPECT_EQ(Book().GetNonSubmittedScoreForLeaderboardID("104"), -1);

    // A confirmation drops a pending score that it equals or beats: 40500 clears both 40500 and
    // 41000. A pending 39000 is better than the confirmed 40500, so it stays to be sent.
    struct Case { int32_t pending, confirmed; bool pendingKept; } cases[] = {
        {40500, 40500, false}, {39000, 40500, true}, {41000, 40500, false}};
    for (const Case& c : cases) {
        // Without this the 39000 kept by the second case would outlive it, beat the 41000 of the
        // third and fail that case.
        Book().ClearNonSubmittedScores();
        service->ReportScore("105", c.pending);
        service->ReportScoreHandler(false, "105", c.confirmed);
        EXPECT_EQ(Book().GetNonSubmittedScoreForLeaderboardID("105"), c.pendingKept ? c.pending : -1)
            << "pending " << c.pending << ", confirmed " << c.confirmed;
    }
    Book().ClearNonSubmittedScores();
    service->ReportScore("106", 30000);
    service->ReportScoreHandler(true, "106", 30000);  // a failed post confirms nothing
    EXPECT_EQ(Book().GetNonSubmittedScoreForLeaderboardID("106"), 30000);
}

TEST(LeaderboardItem, DisplayNamesLoseTheDirectionalMarks) {
    // U+202A, U+202C and U+200E are removed, and a name made of nothing else comes out empty.
    // U+202B, the right-to-left embedding, stays in front of the Hebrew name, and accented letters
    // pass unchanged.
    struct Case { const char* in; const char* out; } cases[] = {
        {"\u202AAnna Lee\u202C", "Anna Lee"},
        {"\u200EJos\u00e9\u200E", "Jos\u00e9"},
        {"\u202A\u202C", ""},
        {"plain", "plain"},
        {"\u202B\u05e9\u05dc\u05d5\u05dd", "\u202B\u05e9\u05dc\u05d5\u05dd"},  // other marks stay
    };
    for (const Case& c : cases) EXPECT_EQ(LeaderboardItem(c.in, 1, "0:01.000", false, 1).PlayerDisplayName(), c.out);
}

TEST_F(OnlineTest, RetrievalFailsAtOnceWhileSignedOutAndIsNeverAnsweredSignedIn) {
    GameCenterManager* service = GameCenterManager::Instance();
    ASSERT_FALSE(service->IsLocalPlayerAuthenticated());
    // Counts over both retrievals, so a value still at 1 at the end proves that the second one got
    // no answer.
    int answers = 0;
    bool error = false, listsAbsent = false;
    auto completion = [&](bool e, const std::string& id, const LeaderboardList* friends, const LeaderboardList* everyone) {
        ++answers;
        error = e;
        listsAbsent = friends == nullptr && everyone == nullptr;
        EXPECT_EQ(id, "103");
    };
    service->Retrieve3ScoresAroundCurrentPlayerInLeaderboard("103", 17.0f, completion);
    // No step has run since the call, so the completion was invoked from inside it. Callers must
    // be ready for an answer before the call returns.
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(error);
    EXPECT_TRUE(listsAbsent);
    // The failed call leaves the player signed in, yet its own answer was still an error: the
    // request is not repeated after the reconnect, so the caller has to ask again.
    EXPECT_TRUE(service->DidTryConnect()) << "the first failure reconnects";
    EXPECT_TRUE(service->IsLocalPlayerAuthenticated()) << "which signs in at once in this edition";

    service->Retrieve3ScoresAroundCurrentPlayerInLeaderboard("103", 17.0f, completion);
    // Leaves room for a late answer or a timeout to show up.
    _engine->StepSeconds(5);
    EXPECT_EQ(answers, 1) << "signed in, no service answers";
}

TEST_F(OnlineTest, SignInRepostsThePendingScoresEveryFifteenSecondsAndLaterOnesWait) {
    // Written straight into the pending scores so that they are there before Init signs in, which
    // is when the list to repost is copied.
    Book().AddNonSubmittedScore("103", 16780);
    Book().AddNonSubmittedScore("104", 20000);
    // With no service to receive a post, the log line is the trace that one was made. The capture
    // has to be in place before the first repost.
    engine::LogCapture log;
    GameCenterManager* service = GameCenterManager::Instance();
    service->Init();
    ASSERT_TRUE(service->IsLocalPlayerAuthenticated());
    Book().AddNonSubmittedScore("105", 30000);  // after the copy was taken
    // 14.9 s and then 0.2 s more bracket the 15 s mark: nothing at 14.9 s, the first score at 15.1
    // s. One score goes out per interval, so 104 follows only at the next mark, 30 s.
    _engine->StepSeconds(14.9f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "report - leaderboardID 103"), 0);
    _engine->StepSeconds(0.2f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "report - leaderboardID 103"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "report - leaderboardID 104"), 0);
    _engine->StepSeconds(15.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "report - leaderboardID 104"), 1);
    // Brings the total to 60.1 s, two more intervals in which 105 would have gone out had the copy
    // picked it up.
    _engine->StepSeconds(30.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "report - leaderboardID 105"), 0) << "waits for the next sign-in";
    // Posting does not remove a score. It stays pending until a confirmation without error reaches
    // ReportScoreHandler, so an unconfirmed score is posted again after the next sign-in.
    EXPECT_EQ(Book().GetNonSubmittedScoreForLeaderboardID("103"), 16780) << "never confirmed";
    EXPECT_EQ(Book().GetNonSubmittedScoreForLeaderboardID("105"), 30000);

    service->Reconnect(false);  // the next sign-in takes all three
    // Three scores at 15 s each put 105 at 45 s; the extra half second is slack.
    _engine->StepSeconds(45.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "report - leaderboardID 105"), 1);
}

namespace {
// A signed-out service that has already tried to reconnect: every fetch fails at once, so a
// test sees whether the manager asked it.
void SignOutForGood() {
    GameCenterManager* service = GameCenterManager::Instance();
    // The order matters: Reconnect signs in at once, so the sign-out has to come after it. The
    // other way round the player would end up signed in, and fetches would stay unanswered instead
    // of failing.
    service->Reconnect(false);
    service->LocalPlayerNotAuthenticatedHandler();
}

// Builds an empty record that looks ageSeconds old on the unscaled clock. The lists may be empty
// because the tests compare the record's pointer and the number of answers, not its contents.
std::shared_ptr<CombinedLeaderboard> Record(float ageSeconds) {
    auto record = std::make_shared<CombinedLeaderboard>(LeaderboardList{}, LeaderboardList{});
    record->SetCreationTimeForTesting(engine::Time::unscaledTime() - ageSeconds);
    return record;
}

// Collects what a load answered: count adds up over several loads, while error and record hold the
// last answer. The completion captures this, so the object must stay in place for as long as an
// answer may still arrive.
struct Answers {
    int count = 0;
    bool error = false;
    CombinedLeaderboard::Ptr record;
    LeaderboardsManager::LoadCompletion Completion() {
        return [this](bool e, const std::string&, const CombinedLeaderboard::Ptr& r) {
            ++count;
            error = e;
            record = r;
        };
    }
};
}  // namespace

TEST_F(OnlineTest, CachedLeaderboardsAreServedForAnHourOfUnscaledTime) {
    SignOutForGood();
    LeaderboardsManager* boards = LeaderboardsManager::Instance();
    // The limit is inclusive: a record of exactly 3600 s is still served, one of 3600.1 s is not.
    struct Case { float age; bool onlyFromCache; int answers; bool fromCache; } cases[] = {
        {3600.0f, false, 1, true}, {3600.0f, true, 1, true},
        {3600.1f, false, 1, false},  // fetched again: the signed-out service fails it
        {3600.1f, true, 0, false},   // cache-only: no answer at all
    };
    for (const Case& c : cases) {
        auto record = Record(c.age);
        boards->SetCachedLeaderboardForTesting("103", record);
        Answers a;
        boards->Load3ScoresAroundCurrentPlayerInLeaderboard("103", 17.0f, c.onlyFromCache, a.Completion());
        EXPECT_EQ(a.count, c.answers) << c.age << " s, cache-only " << c.onlyFromCache;
        // With no answer, error and record keep their initial values, and the checks below would
        // compare against those.
        if (a.count == 0) continue;
        // Compares pointers: a hit hands out the very record that was stored.
        EXPECT_EQ(a.record.get() == record.get(), c.fromCache) << c.age << " s";
        EXPECT_EQ(a.error, !c.fromCache) << c.age << " s";
        if (!c.fromCache) {
            EXPECT_EQ(boards->CachedLeaderboard("103"), record) << "a failed fetch leaves the cache";
        }
    }
    // Paused or slowed game time does not age the record.
    boards->SetCachedLeaderboardForTesting("103", Record(3599.0f));
    // At scale 0 game time stands still while the unscaled clock runs on: 3599 + 2 = 3601 s, just
    // over the limit.
    engine::Time::SetTimeScale(0.0f);
    _engine->StepSeconds(2.0f);
    engine::Time::SetTimeScale(1.0f);
    Answers a;
    boards->Load3ScoresAroundCurrentPlayerInLeaderboard("103", 17.0f, true, a.Completion());
    EXPECT_EQ(a.count, 0) << "3601 s of real time have passed";
}

TEST_F(OnlineTest, ReportingAScoreDropsThatLeaderboardsCachedEntries) {
    SignOutForGood();
    LeaderboardsManager* boards = LeaderboardsManager::Instance();
    boards->SetCachedLeaderboardForTesting("103", Record(10));
    boards->SetCachedLeaderboardForTesting("104", Record(10));
    // Reporting through this manager does three things, all checked below: it drops the cached
    // entry of this leaderboard, keeps the score as pending and raises a "score" event.
    boards->ReportScore("103", 16780);
    Answers a, b;
    // Cache-only, so a dropped entry shows as silence; an ordinary load would fetch and answer
    // with an error.
    boards->Load3ScoresAroundCurrentPlayerInLeaderboard("103", 17.0f, true, a.Completion());
    boards->Load3ScoresAroundCurrentPlayerInLeaderboard("104", 17.0f, true, b.Completion());
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(b.count, 1) << "other leaderboards keep theirs";
    EXPECT_EQ(Book().GetNonSubmittedScoreForLeaderboardID("103"), 16780);
    EXPECT_EQ(Events("score", "ms"), std::vector<std::string>{"16780"});
    EXPECT_EQ(Events("score", "leaderboard"), std::vector<std::string>{"103"});
    boards->InvalidateCache("104");
    // b already counts 1 from the load above, so 1 here means that this load went unanswered.
    boards->Load3ScoresAroundCurrentPlayerInLeaderboard("104", 17.0f, true, b.Completion());
    EXPECT_EQ(b.count, 1);
}

TEST(LeaderboardTextHelper, ColoursTheFirstLineAndThePlayersOwn) {
    const LeaderboardList list = {LeaderboardItem("Ann", 16000, "0:16.000", false, 4),
                                  LeaderboardItem("Me", 16780, "0:16.780", true, 5),
                                  LeaderboardItem("Bob", 17100, "0:17.100", false, 6)};
    std::string names, scores;
    LeaderboardTextHelper::CreateNamesAndScores(nullptr, &list, names, scores);
    // The first colour goes by place in the list, not by rank: Ann is fourth but stands on the
    // first line. Both texts break at the same rows and have no trailing newline, so names and
    // scores line up side by side.
    EXPECT_EQ(names, "<color=#C0296EFF>4 - Ann</color>\n<color=#D49911FF>5 - Me</color>\n6 - Bob");
    EXPECT_EQ(scores, "<color=#C0296EFF>0:16.000</color>\n<color=#D49911FF>0:16.780</color>\n0:17.100");

    // When the player's own row is also the first, the player's colour wins.
    const LeaderboardList mineFirst = {LeaderboardItem("Me", 1, "0:01.000", true, 1)};
    LeaderboardTextHelper::CreateNamesAndScores(nullptr, &mineFirst, names, scores);
    EXPECT_EQ(names, "<color=#D49911FF>1 - Me</color>");
    // Both strings still hold the previous row, so this shows that a null list clears them instead
    // of leaving old text.
    LeaderboardTextHelper::CreateNamesAndScores(nullptr, nullptr, names, scores);
    EXPECT_EQ(names, "");
    EXPECT_EQ(scores, "");
}

TEST(LeaderboardTextHelper, LongNamesAreShortenedToFitTheTextBox) {
    engine::HeadlessEngine engine;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* box = engine::GameObject::Create("Names");
    box->transform().SetParent(&canvas->transform(), false);
    auto* rect = box->AddComponent<engine::RectTransform>();
    // With both anchors on one corner the offsets give the size directly: (0, 0) to (c.width, 40)
    // is a box c.width wide.
    rect->SetAnchors({0, 0}, {0, 0});
    auto* text = box->AddComponent<engine::UIText>();
    text->fontSize = 30;
    text->richText = true;

    const std::string name = "Bartholomew Wintersmith";
    struct Case { float width; } cases[] = {{200}, {320}, {2000}};
    for (const Case& c : cases) {
        rect->SetOffsets({0, 0}, {c.width, 40});
        const std::string line = LeaderboardTextHelper::TruncateText(text, "<color=#D49911FF>", 12, name, "</color>");
        EXPECT_LE(text->PreferredWidthOf(line), c.width) << line;
        if (c.width >= 2000) {
            EXPECT_EQ(line, "<color=#D49911FF>12 - " + name + "</color>");
            continue;
        }
        // The cutting below relies on this ending; without it, kept would be a wrong piece of the
        // line.
        ASSERT_NE(line.find("...</color>"), std::string::npos) << line;
        // Strips the tag, the rank and the ending, so "<color=#D49911FF>12 - Barth...</color>"
        // leaves "Barth".
        const std::string kept = line.substr(std::string("<color=#D49911FF>12 - ").size(),
                                             line.size() - std::string("<color=#D49911FF>12 - ").size() -
                                                 std::string("...</color>").size());
        EXPECT_EQ(name.substr(0, kept.size()), kept);
        // One letter more has to overflow, which proves the cut is the longest that fits. Taking
        // one byte more is right only because this name is plain ASCII.
        const std::string oneMore = "<color=#D49911FF>12 - " + name.substr(0, kept.size() + 1) + "...</color>";
        EXPECT_GT(text->PreferredWidthOf(oneMore), c.width) << "as long as fits, no shorter";
    }
    rect->SetOffsets({0, 0}, {10, 40});  // nothing fits: one character stays
    EXPECT_EQ(LeaderboardTextHelper::TruncateText(text, "", 3, name, ""), "3 - B...");
    // The first letter takes two bytes in UTF-8; keeping a single byte would leave half a
    // character.
    EXPECT_EQ(LeaderboardTextHelper::TruncateText(text, "", 3, "\u00c9mile", ""), "3 - \u00c9...") << "by character, not byte";
}

TEST_F(OnlineTest, ChangeLeaderboardScopeFlipsTheSharedSetting) {
    engine::GameObject* go = engine::GameObject::Create("ScopeButton");
    auto* button = go->AddComponent<ChangeLeaderboardScope>();
    // Fixes the starting value, since the setting is shared, and comes before the listener so that
    // this change is not recorded in told.
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Friends);
    std::vector<LeaderboardScope> told;
    auto token = LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent.Add([&](LeaderboardScope s) { told.push_back(s); });
    button->ChangeScope();
    button->ChangeScope();
    // The event is static and the handler refers to the local told, so it must be removed before
    // the test returns.
    LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent.Remove(token);
    EXPECT_EQ(told, (std::vector<LeaderboardScope>{LeaderboardScope::Everyone, LeaderboardScope::Friends}));
}

TEST_F(OnlineTest, CloudSyncDecodesBase64AndRefusesAnythingElse) {
    QXiOSKit::ICloudSyncManager* cloud = QXiOSKit::ICloudSyncManager::Instance();
    std::vector<std::vector<uint8_t>> received;
    cloud->ICloudSyncManagerDidReceiveNewDataEvent.Add([&](const std::vector<uint8_t>& b) { received.push_back(b); });
    // "AAEC" gives the bytes 0, 1, 2; "/w==" carries one more byte, 255, and two padding signs.
    cloud->NewDataLoadedHandler("AAEC/w==");
    // Empty text is valid: it raises the event with no bytes rather than being ignored.
    cloud->NewDataLoadedHandler("");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (std::vector<uint8_t>{0, 1, 2, 255}));
    EXPECT_TRUE(received[1].empty());
    // In turn: a length that is not a multiple of four, padding before a letter, a sign outside
    // the alphabet, a single letter whose six bits cannot fill a byte, and a trailing newline.
    for (const char* bad : {"AAE", "AA=C", "AA*=", "A===", "AAEC\n"}) {
        EXPECT_THROW(cloud->NewDataLoadedHandler(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(received.size(), 2u) << "a bad text raises no event";
    EXPECT_EQ(QXiOSKit::ICloudSyncManager::DecodeBase64("TWFu"), (std::vector<uint8_t>{'M', 'a', 'n'}));
}
