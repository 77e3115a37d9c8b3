/*
 * Answers leaderboard requests from a per-id cache or from the game service, and turns entry lists
 * into two coloured text columns. A service answer is copied into a new time-stamped record, which
 * is stored on success and handed to the completion in either case. A reported score goes to the
 * service first and then clears the record of its id. The text helper works on the lists alone and
 * does not touch the cache.
 */
#include "game/online/LeaderboardsManager.h"

#include <utility>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/platform/RunEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/core/LocalSettings.h"

// The age counts from the moment the record is built, which for a fetch is when the answer
// arrives, not when it was requested.
CombinedLeaderboard::CombinedLeaderboard(std::optional<QXiOSKit::LeaderboardList> friends,
                                         std::optional<QXiOSKit::LeaderboardList> everyone)
    : _friends(std::move(friends)), _everyone(std::move(everyone)), _creationTime(engine::Time::unscaledTime()) {}

float CombinedLeaderboard::TimeSinceCreated() const { return engine::Time::unscaledTime() - _creationTime; }

void LeaderboardsManager::Describe(engine::TypeInfo<LeaderboardsManager>& t) { (void)t; }

void LeaderboardsManager::Load3ScoresAroundCurrentPlayerInLeaderboard(const std::string& leaderboardID, float levelTime,
                                                                      bool onlyFromCache, LoadCompletion completion) {
  auto cached = _leaderboards.find(leaderboardID);
  // An invalidated id stays in the map with a null record, hence the second test. The limit is
  // inclusive: a record aged exactly 3600 seconds is still used.
  if (cached != _leaderboards.end() && cached->second && cached->second->TimeSinceCreated() <= kMaxCacheTime) {
    // This copy keeps the record alive even if the completion invalidates the same id.
    CombinedLeaderboard::Ptr record = cached->second;
    if (completion) completion(false, leaderboardID, record);
    return;
  }
  if (onlyFromCache) return;
  QXiOSKit::GameCenterManager* service = QXiOSKit::GameCenterManager::Instance();
  if (!service) return;
  engine::Ref<LeaderboardsManager> self(this);
  service->Retrieve3ScoresAroundCurrentPlayerInLeaderboard(
      leaderboardID, levelTime,
      [self, leaderboardID, completion = std::move(completion)](bool error, const std::string& /*loadedID*/,
                                                               const QXiOSKit::LeaderboardList* friends,
                                                               const QXiOSKit::LeaderboardList* everyone) {
        // The lists are copied, so the record does not depend on how long the service keeps its
        // own.
        std::optional<QXiOSKit::LeaderboardList> f, e;
        if (!error && friends) f = *friends;
        if (!error && everyone) e = *everyone;
        auto record = std::make_shared<CombinedLeaderboard>(std::move(f), std::move(e));
        // Failures are not stored, so the next request asks the service again. The manager is
        // tested because it may be gone when the answer comes; the completion runs either way.
        if (!error && self) self->_leaderboards[leaderboardID] = record;
        if (completion) completion(error, leaderboardID, record);
      });
}

void LeaderboardsManager::ReportScore(const std::string& leaderboardID, int32_t score) {
  if (engine::RunEventsEnabled()) engine::EmitRunEvent("score", {{"leaderboard", leaderboardID}, {"ms", score}});
  if (QXiOSKit::GameCenterManager* service = QXiOSKit::GameCenterManager::Instance())
    service->ReportScore(leaderboardID, score);
  InvalidateCache(leaderboardID);
}

void LeaderboardsManager::InvalidateCache(const std::string& leaderboardID) { _leaderboards[leaderboardID] = nullptr; }

CombinedLeaderboard::Ptr LeaderboardsManager::CachedLeaderboard(const std::string& leaderboardID) const {
  auto it = _leaderboards.find(leaderboardID);
  return it == _leaderboards.end() ? nullptr : it->second;
}

void LeaderboardsManager::SetCachedLeaderboardForTesting(const std::string& leaderboardID,
                                                         std::shared_ptr<CombinedLeaderboard> record) {
  _leaderboards[leaderboardID] = std::move(record);
}

void LeaderboardsScoreReceiver::Describe(engine::TypeInfo<LeaderboardsScoreReceiver>& t) { (void)t; }

void LeaderboardsScoreReceiver::ReportScore(const std::string& leaderboardID, int32_t score) {
  if (LeaderboardsManager* manager = LeaderboardsManager::Instance()) manager->ReportScore(leaderboardID, score);
}

namespace {
// Code points in a UTF-8 text (continuation bytes not counted).
size_t CodePoints(const std::string& s) {
  // A UTF-8 continuation byte has 10 as its top two bits, so counting the other bytes counts C3 A9
  // as one.
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
// Drops the last code point.
void DropLastCodePoint(std::string& s) {
  // Continuation bytes are popped until the lead byte has gone too, so no half character is left
  // behind: 61 C3 A9 becomes 61.
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

float LeaderboardTextHelper::BoxWidth(engine::UIText* text) {
  if (!text) return 0;
  engine::Rect rect;
  if (!engine::RectTransform::CanvasRect(text->gameObject(), 1280, 720, rect)) return 0;
  return rect.width;
}

std::string LeaderboardTextHelper::TruncateText(engine::UIText* text, const std::string& prefix, int32_t rank,
                                                const std::string& playerName, const std::string& sufix) {
  const std::string rankText = std::to_string(rank);
  std::string line = prefix + rankText + " - " + playerName + sufix;
  if (!text) return line;
  // A width of 0, as for a box under no canvas, cuts a longer name down to one character and the
  // dots.
  const float width = BoxWidth(text);
  std::string name = playerName;
  // Each pass rebuilds the line from the shortened name, so the dots do not pile up and the colour
  // tags stay whole: "Anna" becomes "Ann...", then "An...".
  while (text->PreferredWidthOf(line) > width && CodePoints(name) > 1) {
    DropLastCodePoint(name);
    line = prefix + rankText + " - " + name + "..." + sufix;
  }
  return line;
}

void LeaderboardTextHelper::CreateNamesAndScores(engine::UIText* text, const QXiOSKit::LeaderboardList* leaderboard,
                                                 std::string& names, std::string& scores) {
  names.clear();
  scores.clear();
  if (!leaderboard) return;
  for (size_t i = 0; i < leaderboard->size(); ++i) {
    const QXiOSKit::LeaderboardItem& entry = (*leaderboard)[i];
    std::string prefix, suffix;
    // Tested first, so a local player at the top keeps the local colour. The other colour goes by
    // place in the list, not by rank: a first entry ranked 7 gets it too.
    if (entry.IsLocalPlayer()) {
      prefix = "<color=#D49911FF>";
      suffix = "</color>";
    } else if (i == 0) {
      prefix = "<color=#C0296EFF>";
      suffix = "</color>";
    }
    if (i > 0) {
      names += "\n";
      scores += "\n";
    }
    names += TruncateText(text, prefix, entry.Rank(), entry.PlayerDisplayName(), suffix);
    scores += prefix + entry.FormattedScore() + suffix;
  }
}

void ChangeLeaderboardScope::Describe(engine::TypeInfo<ChangeLeaderboardScope>& t) {
  t.Method("ChangeScope", &ChangeLeaderboardScope::ChangeScope);
}

void ChangeLeaderboardScope::ChangeScope() {
  // The scope is held in LocalSettings, not here; a value other than Friends switches to Friends.
  LocalSettings::SetLevelSelelectionLeaderboardScope(
      LocalSettings::LevelSelelectionLeaderboardScope() == LeaderboardScope::Friends ? LeaderboardScope::Everyone
                                                                                    : LeaderboardScope::Friends);
}

DICHROMA_COMPONENT(LeaderboardsManager)
DICHROMA_COMPONENT(LeaderboardsScoreReceiver)
DICHROMA_COMPONENT(ChangeLeaderboardScope)
