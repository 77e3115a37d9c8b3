/*
 * Turns a game's saved state into an ordered JSON tree and back, and reads JSON text into such a
 * tree. Writing descends from ToJson through one helper per layer of the data. Loading takes two
 * steps, Parse for the text and FromJson for the tree, where a JsonReader checks members, types
 * and ranges before it builds the objects. Null and empty are kept apart both ways, so an absent
 * array, an empty one and a null slot come back as they were. Writer and reader each spell out the
 * key names, and the reader refuses missing or unknown ones, so a key has to change on both sides
 * together.
 */
#include "game/core/SaveJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

// The entries of an ordered JSON object as the vector they are, so entries whose keys are known
// to be new are appended without the object's linear search for an equal key.
using JsonEntries = std::vector<std::pair<const std::string, Json>>;
// Works because the library's ordered object type derives from this vector; get_ref throws if the
// value is not an object. Appending through the result skips the check for an equal key, so the
// caller must know the key is new. Otherwise the object would hold two entries and a lookup would
// find only the first.
JsonEntries& Entries(Json& object) { return static_cast<JsonEntries&>(object.get_ref<Json::object_t&>()); }

Json FloatJson(float value) {
  // JSON has no number for these three values, so they travel as strings that JsonReader::Float
  // turns back.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The shortest digits that read back as this float, carried as the nearest double.
  char text[32];
  // One byte is held back for the terminator, which to_chars does not write and strtod needs. The
  // detour keeps files short: 0.1f gives the text 0.1 and then the double 0.1, while widening the
  // float directly would give 0.10000000149011612.
  const auto result = std::to_chars(text, text + sizeof text - 1, value);
  *result.ptr = '\0';
  return std::strtod(text, nullptr);
}

Json LevelJson(const LevelDynamicData::Ptr& level) {
  if (!level) return nullptr;
  // The object keeps insertion order, so the order of these assignments is the order of the
  // members in the file. The reader accepts any order.
  Json json = Json::object();
  Json flags = Json::array();
  for (bool flag : level->Objectives()) flags.push_back(flag);
  json["_objectives"] = std::move(flags);
  json["_progress"] = FloatJson(level->Progress());
  json["_time"] = FloatJson(level->Time());
  json["_finished"] = level->IsFinished();
  return json;
}

// Writes an optional array with one element per slot, null slots included. Leaving a null out
// would shift the later ones, and a world's or level's number is its position: an empty slot 0
// followed by a filled slot 1 must become [null, {...}].
template <typename T, typename F>
Json SlotsJson(const std::optional<std::vector<T>>& slots, F&& element) {
  if (!slots) return nullptr;
  // Starting from an explicit array makes a present but empty vector come out as []. A default
  // Json would stay null and be read back as an absent array.
  Json json = Json::array();
  for (const T& slot : *slots) json.push_back(element(slot));
  return json;
}

Json WorldJson(const WorldDynamicData::Ptr& world) {
  if (!world) return nullptr;
  Json json = Json::object();
  json["_levelsData"] = SlotsJson(world->LevelsDataSlots(), LevelJson);
  json["_presentedLevelsData"] = SlotsJson(world->PresentedLevelsDataSlots(), LevelJson);
  json["_unlockWasShown"] = world->UnlockWasShown();
  return json;
}

Json PlayerJson(const PlayerDynamicData::Ptr& player) {
  if (!player) return nullptr;
  Json json = Json::object();
  json["_worlds"] = SlotsJson(player->WorldsSlots(), WorldJson);
  json["_lastPlayedLevelNum"] = player->LastPlayedLevelNum();
  json["_lastPlayedWorldNum"] = player->LastPlayedWorldNum();
  json["_speedUpPickupsHintWasShown"] = player->SpeedUpPickupsHintWasShown();
  json["_lateColorSwitchHintWasShown"] = player->LateColorSwitchHintWasShown();
  json["_firstGameStart"] = player->FirstGameStart();
  Json settings = Json::object();
  // The scope is stored as its number, so renumbering the enumerators would change the meaning of
  // files already written.
  settings["LevelSelelectionLeaderboardScope"] =
      static_cast<int32_t>(player->LocalSettings.LevelSelelectionLeaderboardScope);
  settings["MusicVolume"] = FloatJson(player->LocalSettings.MusicVolume);
  settings["SoundVolume"] = FloatJson(player->LocalSettings.SoundVolume);
  settings["FlipControls"] = player->LocalSettings.FlipControls;
  json["LocalSettings"] = std::move(settings);
  return json;
}

// A present but empty table becomes {} and an absent one null, a difference that
// JsonReader::Scores restores. The entries are appended directly, which keeps a large table linear
// in its size.
Json ScoresJson(const QXiOSKit::GameCenterDynamicData::Scores& scores) {
  if (!scores) return nullptr;
  Json json = Json::object();
  JsonEntries& entries = Entries(json);
  for (auto& [key, value] : scores->Pairs()) entries.emplace_back(std::move(key), value);  // keys are unique
  return json;
}

// ---------------------------------------------------------------------------------------

class JsonReader {
 public:
  // The first problem found, as path and reason. It stays empty as long as nothing has failed.
  std::string error;

  // Keeps only the first problem, since that is the one nearest the cause. It returns false in
  // every case, so a check can report and leave in a single return statement. An empty path means
  // the root and is shown as a slash.
  bool Fail(const std::string& path, const std::string& problem) {
    if (error.empty()) error = (path.empty() ? std::string("/") : path) + ": " + problem;
    return false;
  }

  // Escapes a key as JSON Pointer does, so that a slash inside a key is not taken for a step in
  // the path: a/b~c becomes a~1b~0c.
  static std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) {
      if (c == '~') out += "~0";
      else if (c == '/') out += "~1";
      else out += c;
    }
    return out;
  }

  // The object at path with exactly these keys (in any order).
  bool Object(const Json& json, const std::string& path, std::initializer_list<const char*> keys) {
    // Callers read members with [] on a const Json afterwards, which is undefined for a missing
    // key. This check therefore has to succeed before any member is touched.
    if (!json.is_object()) return Fail(path, "expected an object");
    for (const char* key : keys)
      if (!json.contains(key)) return Fail(path + "/" + Escape(key), "missing");
    // With every expected key known to be present, whatever else the object holds is refused here,
    // so a misspelt or newer member is reported instead of being silently dropped at the next
    // save.
    for (const auto& item : json.items()) {
      bool known = false;
      for (const char* key : keys) known = known || item.key() == key;
      if (!known) return Fail(path + "/" + Escape(item.key()), "unknown member");
    }
    return true;
  }

  // Accepts whole numbers only; 5.0 is a floating-point value to the parser and is refused. The
  // output is written only on success.
  bool Int32(const Json& json, const std::string& path, int32_t& out) {
    if (!json.is_number_integer()) return Fail(path, "expected an integer");
    // The parser stores non-negative integers as unsigned. Reading 18446744073709551615 straight
    // into int64_t would wrap it to -1 and pass the range check, so anything above INT64_MAX is
    // pinned there and fails below.
    const int64_t value = json.is_number_unsigned() && json.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                              ? INT64_MAX
                              : json.get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
      return Fail(path, "expected a 32-bit integer");
    out = static_cast<int32_t>(value);
    return true;
  }

  bool Bool(const Json& json, const std::string& path, bool& out) {
    if (!json.is_boolean()) return Fail(path, "expected true or false");
    out = json.get<bool>();
    return true;
  }

  // Counterpart of FloatJson: takes the three special strings in exactly that spelling, or any
  // JSON number, integers included.
  bool Float(const Json& json, const std::string& path, float& out) {
    if (json.is_string()) {
      const std::string& text = json.get_ref<const std::string&>();
      if (text == "NaN") out = std::numeric_limits<float>::quiet_NaN();
      else if (text == "Infinity") out = std::numeric_limits<float>::infinity();
      else if (text == "-Infinity") out = -std::numeric_limits<float>::infinity();
      else return Fail(path, "expected a number");
      return true;
    }
    if (!json.is_number()) return Fail(path, "expected a number");
    const double value = json.get<double>();
    // Every number that rounds to a finite float is accepted: up to the largest float plus half
    // a step (2^128 - 2^103, which itself rounds to even, that is to infinity). The shortest
    // printed form of the largest float ("3.4028235e+38") lies just above it.
    constexpr double kFloatRoundingLimit = 0x1.ffffffp127;
    // Written as a negated less-than so that the limit itself is refused, and a NaN would be as
    // well.
    if (!(std::fabs(value) < kFloatRoundingLimit)) return Fail(path, "number out of the 32-bit float range");
    const float largest = std::numeric_limits<float>::max();
    // A value between the largest float and the limit becomes the largest float with its sign
    // kept. This is the path that 3.4028235e+38 takes, so the extreme value survives being saved
    // and loaded.
    out = std::fabs(value) > static_cast<double>(largest) ? std::copysign(largest, static_cast<float>(value))
                                                           : static_cast<float>(value);
    return true;
  }

  template <typename T, typename F>
  bool Slots(const Json& json, const std::string& path, std::optional<std::vector<T>>& out, F&& element) {
    // Null leaves the output as it came in, so callers pass an optional that is still unset, and
    // it stays absent.
    if (json.is_null()) return true;
    if (!json.is_array()) return Fail(path, "expected an array or null");
    // All slots are created first, holding null pointers for the types used here. The element
    // readers leave their slot alone on a JSON null, which is how null slots keep their position.
    // After a failure the array is only partly filled and must not be used.
    out.emplace(json.size());
    for (size_t i = 0; i < json.size(); ++i)
      if (!element(json[i], path + "/" + std::to_string(i), (*out)[i])) return false;
    return true;
  }

  // Reads one level, or leaves the pointer null for a JSON null. The level is built in one go from
  // locals once every member has passed, as it is const from then on.
  bool Level(const Json& json, const std::string& path, LevelDynamicData::Ptr& out) {
    if (json.is_null()) return true;
    if (!Object(json, path, {"_objectives", "_progress", "_time", "_finished"})) return false;
    const Json& flags = json["_objectives"];
    // The size must match exactly, because the loop below takes its bound from the fixed-size
    // flags and not from the JSON array.
    if (!flags.is_array() || flags.size() != LevelDynamicData::kNumberOfObjectives)
      return Fail(path + "/_objectives", "expected an array of 4 booleans");
    LevelDynamicData::ObjectiveFlags objectives{};
    for (size_t i = 0; i < objectives.size(); ++i)
      if (!Bool(flags[i], path + "/_objectives/" + std::to_string(i), objectives[i])) return false;
    // Left uninitialised on purpose of the chain below: each is set by its own check, and they are
    // read only after all checks have succeeded.
    float progress, time;
    bool finished;
    if (!Float(json["_progress"], path + "/_progress", progress) || !Float(json["_time"], path + "/_time", time) ||
        !Bool(json["_finished"], path + "/_finished", finished))
      return false;
    out = std::make_shared<const LevelDynamicData>(objectives, progress, time, finished);
    return true;
  }

  bool World(const Json& json, const std::string& path, WorldDynamicData::Ptr& out) {
    if (json.is_null()) return true;
    if (!Object(json, path, {"_levelsData", "_presentedLevelsData", "_unlockWasShown"})) return false;
    WorldDynamicData::LevelArray levels, presented;
    bool unlockWasShown;
    // Slots calls its element reader as a plain function of three arguments, so the lambda
    // supplies the reader object, and with it the shared error text.
    auto level = [this](const Json& j, const std::string& p, LevelDynamicData::Ptr& o) { return Level(j, p, o); };
    if (!Slots(json["_levelsData"], path + "/_levelsData", levels, level) ||
        !Slots(json["_presentedLevelsData"], path + "/_presentedLevelsData", presented, level) ||
        !Bool(json["_unlockWasShown"], path + "/_unlockWasShown", unlockWasShown))
      return false;
    out = std::make_shared<WorldDynamicData>(std::move(levels), std::move(presented), unlockWasShown);
    return true;
  }

  // Reads one player, or leaves the pointer null for a JSON null. The checks form one chain that
  // stops at the first failure, and the player is created only when it has run to the end.
  bool Player(const Json& json, const std::string& path, PlayerDynamicData::Ptr& out) {
    if (json.is_null()) return true;
    if (!Object(json, path, {"_worlds", "_lastPlayedLevelNum", "_lastPlayedWorldNum", "_speedUpPickupsHintWasShown",
                             "_lateColorSwitchHintWasShown", "_firstGameStart", "LocalSettings"}))
      return false;
    PlayerDynamicData::WorldArray worlds;
    auto world = [this](const Json& j, const std::string& p, WorldDynamicData::Ptr& o) { return World(j, p, o); };
    int32_t lastLevel, lastWorld, scope;
    bool speedUpHint, lateSwitchHint, firstGameStart;
    PlayerDynamicData::LocalSettingsData settings;
    const Json& settingsJson = json["LocalSettings"];
    const std::string settingsPath = path + "/LocalSettings";
    // The order matters for the settings: the Object check has to stand before the reads of its
    // members, which rely on the keys being there.
    if (!Slots(json["_worlds"], path + "/_worlds", worlds, world) ||
        !Int32(json["_lastPlayedLevelNum"], path + "/_lastPlayedLevelNum", lastLevel) ||
        !Int32(json["_lastPlayedWorldNum"], path + "/_lastPlayedWorldNum", lastWorld) ||
        !Bool(json["_speedUpPickupsHintWasShown"], path + "/_speedUpPickupsHintWasShown", speedUpHint) ||
        !Bool(json["_lateColorSwitchHintWasShown"], path + "/_lateColorSwitchHintWasShown", lateSwitchHint) ||
        !Bool(json["_firstGameStart"], path + "/_firstGameStart", firstGameStart) ||
        !Object(settingsJson, settingsPath, {"LevelSelelectionLeaderboardScope", "MusicVolume", "SoundVolume", "FlipControls"}) ||
        !Int32(settingsJson["LevelSelelectionLeaderboardScope"], settingsPath + "/LevelSelelectionLeaderboardScope", scope) ||
        !Float(settingsJson["MusicVolume"], settingsPath + "/MusicVolume", settings.MusicVolume) ||
        !Float(settingsJson["SoundVolume"], settingsPath + "/SoundVolume", settings.SoundVolume) ||
        !Bool(settingsJson["FlipControls"], settingsPath + "/FlipControls", settings.FlipControls))
      return false;
    settings.LevelSelelectionLeaderboardScope = static_cast<LeaderboardScope>(scope);
    // The constructor takes the level before the world and the speed-up hint before the colour
    // hint. Neighbours share a type, so a swap would compile and mix up the saved values.
    out = std::make_shared<PlayerDynamicData>(std::move(worlds), lastLevel, lastWorld, speedUpHint, lateSwitchHint,
                                              firstGameStart, settings);
    return true;
  }

  bool Scores(const Json& json, const std::string& path, QXiOSKit::GameCenterDynamicData::Scores& out) {
    if (json.is_null()) return true;
    if (!json.is_object()) return Fail(path, "expected an object or null");
    // Created even when no entries follow, so {} loads as an empty table and not as an absent one.
    out.emplace();
    for (const auto& item : json.items()) {
      int32_t score;
      if (!Int32(item.value(), path + "/" + Escape(item.key()), score)) return false;
      out->Set(item.key(), score);
    }
    return true;
  }

  // Reads the whole tree and returns null on any failure, with the reason in error. Fail returns a
  // bool and this method a pointer, so the two are separate statements here.
  GameDynamicData::Ptr Game(const Json& json) {
    if (!Object(json, "", {"_players", "_currentPlayerNum", "_languageCode", "_userLanguageUsed",
                           "_gameCenterDynamicData", "<LanguageCode>k__BackingField"}))
      return nullptr;
    GameDynamicData::PlayerArray players;
    auto player = [this](const Json& j, const std::string& p, PlayerDynamicData::Ptr& o) { return Player(j, p, o); };
    int32_t currentPlayerNum, unusedLanguage, language;
    bool userLanguageUsed;
    if (!Slots(json["_players"], "/_players", players, player) ||
        !Int32(json["_currentPlayerNum"], "/_currentPlayerNum", currentPlayerNum) ||
        !Int32(json["_languageCode"], "/_languageCode", unusedLanguage) ||
        !Bool(json["_userLanguageUsed"], "/_userLanguageUsed", userLanguageUsed) ||
        !Int32(json["<LanguageCode>k__BackingField"], "/<LanguageCode>k__BackingField", language))
      return nullptr;
    // Only the range is checked: a number within it may still lie past the last player slot or
    // name a null one.
    if (currentPlayerNum < 0) {
      Fail("/_currentPlayerNum", "must not be negative");
      return nullptr;
    }
    if (currentPlayerNum > GameDynamicData::kMaxPlayerNum) {
      Fail("/_currentPlayerNum", "must not be above " + std::to_string(GameDynamicData::kMaxPlayerNum));
      return nullptr;
    }
    if (players && players->size() > GameDynamicData::kMaxPlayerSlots) {
      Fail("/_players", "more than " + std::to_string(GameDynamicData::kMaxPlayerSlots) + " slots");
      return nullptr;
    }
    QXiOSKit::GameCenterDynamicData::Ptr gameCenter;
    const Json& gameCenterJson = json["_gameCenterDynamicData"];
    if (!gameCenterJson.is_null()) {
      if (!Object(gameCenterJson, "/_gameCenterDynamicData", {"_nonSubmittedScores", "_submittedScores", "_lastLoadedAchievements"}))
        return nullptr;
      QXiOSKit::GameCenterDynamicData::Scores pending, confirmed;
      if (!Scores(gameCenterJson["_nonSubmittedScores"], "/_gameCenterDynamicData/_nonSubmittedScores", pending) ||
          !Scores(gameCenterJson["_submittedScores"], "/_gameCenterDynamicData/_submittedScores", confirmed))
        return nullptr;
      // ToJson writes null here every time. Anything else is refused, because this reader has no
      // place to put it and would lose it.
      if (!gameCenterJson["_lastLoadedAchievements"].is_null()) {
        Fail("/_gameCenterDynamicData/_lastLoadedAchievements", "achievements are never saved; expected null");
        return nullptr;
      }
      gameCenter = std::make_shared<QXiOSKit::GameCenterDynamicData>(std::move(pending), std::move(confirmed));
    }
    // Two language codes of the same type go in: the third argument comes from _languageCode and
    // the last from the backing-field key. ToJson reads them back through UnusedLanguageCode and
    // LanguageCode, so exchanging them would compile but swap the two on each load.
    return std::make_shared<GameDynamicData>(std::move(players), currentPlayerNum,
                                             static_cast<QXLocalization::LanguageCode>(unusedLanguage),
                                             userLanguageUsed, std::move(gameCenter),
                                             static_cast<QXLocalization::LanguageCode>(language));
  }
};

}  // namespace

Json SaveJson::ToJson(const GameDynamicData& game) {
  Json json = Json::object();
  json["_players"] = SlotsJson(game.PlayersSlots(), PlayerJson);
  json["_currentPlayerNum"] = game.CurrentPlayerNum();
  json["_languageCode"] = static_cast<int32_t>(game.UnusedLanguageCode());
  json["_userLanguageUsed"] = game.UserLanguageUsed();
  const auto& gameCenter = game.GameCenterDynamicDataSlot();
  // Null stands for a game without this data, which differs from an object whose two score tables
  // are null.
  if (gameCenter) {
    Json scores = Json::object();
    scores["_nonSubmittedScores"] = ScoresJson(gameCenter->NonSubmittedScores());
    scores["_submittedScores"] = ScoresJson(gameCenter->SubmittedScores());
    scores["_lastLoadedAchievements"] = nullptr;
    json["_gameCenterDynamicData"] = std::move(scores);
  } else {
    json["_gameCenterDynamicData"] = nullptr;
  }
  json["<LanguageCode>k__BackingField"] = static_cast<int32_t>(game.LanguageCode());
  return json;
}

// Returns null and sets the error if the tree does not fit; on success the error is left
// untouched. A JSON null as the root fails as well, with "/: expected an object".
GameDynamicData::Ptr SaveJson::FromJson(const Json& json, std::string& error) {
  JsonReader reader;
  GameDynamicData::Ptr game = reader.Game(json);
  if (!game) error = reader.error;
  return game;
}

namespace {

// Builds an ordered JSON document from parser events in linear time: each open object keeps a
// key -> entry table, so an object of many keys costs no search per key. A key given twice keeps
// its first place and takes the later value, as the plain parser does.
class LinearJsonBuilder : public nlohmann::json_sax<Json> {
 public:
  explicit LinearJsonBuilder(Json& root) : _root(root) {}

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(value); }
  bool number_unsigned(number_unsigned_t value) override { return Put(value); }
  bool number_float(number_float_t value, const string_t&) override { return Put(value); }
  bool string(string_t& value) override { return Put(std::move(value)); }
  // JSON text has no binary values; the override is there because the event interface asks for it.
  bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  // Only remembers the name. The parser sends a key before each value of an object, and Place
  // picks it up when that value arrives.
  bool key(string_t& value) override {
    _frames.back().key = std::move(value);
    return true;
  }
  // Once the inner frame is gone, nothing points into the closed container any more, so the parent
  // may grow and move its entries again.
  bool end_object() override {
    _frames.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override {
    _frames.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    _error = error.what();
    return false;
  }
  const std::string& error() const { return _error; }

 private:
  // One open container, with the outermost first in _frames. The pointer leads into the tree under
  // _root, so that tree must not be moved or changed from outside while parsing runs.
  struct Frame {
    Json* container;
    std::string key;                              // objects: the key of the next value
    std::unordered_map<std::string, size_t> keys;  // objects: key -> entry
  };

  // Places a value in the open container (or as the root) and returns where it landed. A
  // container's place never moves while it is open: only the innermost open one grows.
  Json* Place(Json&& value) {
    // No open frame means this is the document's single top-level value, which may also be a bare
    // number or string.
    if (_frames.empty()) {
      _root = std::move(value);
      return &_root;
    }
    Frame& frame = _frames.back();
    if (frame.container->is_array()) {
      frame.container->get_ref<Json::array_t&>().push_back(std::move(value));
      return &frame.container->get_ref<Json::array_t&>().back();
    }
    JsonEntries& entries = Entries(*frame.container);
    // The entry count is the index the new entry will get, and emplace changes nothing if the key
    // is known. For {"a":1,"b":2,"a":3} the table holds a at 0 and b at 1; the third value finds
    // index 0 and overwrites it, giving a 3, b 2.
    auto [known, added] = frame.keys.emplace(frame.key, entries.size());
    if (!added) {
      entries[known->second].second = std::move(value);
      return &entries[known->second].second;
    }
    // The table above took a copy of the key, so the frame's own string can be moved out; the next
    // key event fills it again.
    entries.emplace_back(std::move(frame.key), std::move(value));
    return &entries.back().second;
  }
  bool Put(Json&& value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json&& container) {
    // Placed before its frame is pushed, because Place puts a value into the last frame, which
    // must still be the parent at this point. The frame then points at the placed container, so
    // children are added there and not to a copy.
    Json* placed = Place(std::move(container));
    _frames.push_back({placed, {}, {}});
    return true;
  }

  Json& _root;
  std::vector<Frame> _frames;
  std::string _error;
};

}  // namespace

// Reads one JSON value from the stream and checks syntax only; whether it describes a game is left
// to FromJson. The error is written only on failure.
bool SaveJson::Parse(std::istream& input, Json& json, std::string& error) {
  json = Json();
  LinearJsonBuilder builder(json);
  // The parser stops when a callback returns false, which here only parse_error does. It also
  // demands the end of the input after the value, so "{} x" fails although the root was already
  // built.
  if (Json::sax_parse(input, &builder)) return true;
  error = builder.error().empty() ? "not JSON" : builder.error();
  // Drops the partly built tree, so a caller sees null after a failure and not half a document.
  json = Json();
  return false;
}
