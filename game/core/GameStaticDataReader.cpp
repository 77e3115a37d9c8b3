/*
 * Turns a JSON content tree into a GameStaticData, stopping with a StaticDataError at the first
 * broken rule. ReadResource works out the file name for ReadFile, which parses the root and passes
 * it to ReadJson; that builds worlds through ReadWorld and levels through ReadLevel. A Place
 * travels down beside the JSON so that a failure can name its file and field. Real paths for
 * opening files and shown paths for messages are carried separately. One leaderboard map serves
 * the whole walk.
 */
#include "game/core/GameStaticDataReader.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Where a value sits: the file it came from and the field path inside it.
struct Place {
    std::string file;
    std::string field;

    // Each step returns a new Place, so the parent stays usable for its other fields. From an
    // empty field, Field("_worlds"), Index(0) and Field("_levels") build "_worlds[0]._levels"; the
    // dot is left out only at the start.
    Place Field(std::string_view name) const { return {file, field.empty() ? std::string(name) : field + "." + std::string(name)}; }
    Place Index(size_t index) const { return {file, field + "[" + std::to_string(index) + "]"}; }
    std::string Text() const { return field.empty() ? file : file + ": " + field; }
};

// Never returns, which the readers rely on: they dereference a member pointer straight after a
// null check that ends here.
[[noreturn]] void Fail(const Place& place, const std::string& problem) {
    throw StaticDataError(place.Text() + ": " + problem);
}

// Opens path but names displayPath in errors. The library's parse exceptions are converted, so
// callers see bad syntax as a StaticDataError too; an empty file also ends up there.
json ParseFile(const std::filesystem::path& path, const std::string& displayPath) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw StaticDataError(displayPath + ": cannot be opened");
    std::stringstream text;
    text << stream.rdbuf();
    try {
        return json::parse(text.str());
    } catch (const json::exception& error) {
        throw StaticDataError(displayPath + ": not valid JSON (" + error.what() + ")");
    }
}

// Runs before the fields are read, because a misspelt optional field would otherwise silently take
// its default: "_isTutorail" would leave the level a non-tutorial one.
void CheckKnownFields(const json& object, const Place& place, std::initializer_list<std::string_view> known) {
    for (const auto& item : object.items()) {
        bool isKnown = false;
        for (std::string_view name : known) isKnown = isKnown || item.key() == name;
        if (!isKnown) Fail(place.Field(item.key()), "unknown field");
    }
}

// The result points into object and is valid only while that document lives. A field that is
// present with the JSON value null gives a non-null pointer, so it fails the type check instead of
// taking the default.
const json* Member(const json& object, std::string_view name) {
    auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// A null fallback marks the field as required. An empty text in the data is returned as it is, so
// callers that need content check for it themselves.
std::string ReadString(const json& object, const Place& place, std::string_view name, const char* fallback) {
    const json* value = Member(object, name);
    if (value == nullptr) {
        if (fallback == nullptr) Fail(place.Field(name), "missing");
        return fallback;
    }
    if (!value->is_string()) Fail(place.Field(name), "must be a text");
    return value->get<std::string>();
}

bool ReadBool(const json& object, const Place& place, std::string_view name) {
    const json* value = Member(object, name);
    if (value == nullptr) return false;
    if (!value->is_boolean()) Fail(place.Field(name), "must be true or false");
    return value->get<bool>();
}

float ReadSeconds(const json& object, const Place& place, std::string_view name) {
    const json* value = Member(object, name);
    if (value == nullptr) Fail(place.Field(name), "missing");
    if (!value->is_number()) Fail(place.Field(name), "must be a number of seconds");
    const double seconds = value->get<double>();
    // Checked as a double before narrowing, since converting a value beyond float's range is
    // undefined. 1e39, for example, is a finite double but too large for a float. Large negative
    // values pass here and are caught by the next check.
    if (!std::isfinite(seconds) || seconds > std::numeric_limits<float>::max())
        Fail(place.Field(name), "must be a finite number of seconds");
    if (seconds < 0.0) Fail(place.Field(name), "must not be negative (got " + value->dump() + ")");
    return static_cast<float>(seconds);
}

int32_t ReadInt(const json& object, const Place& place, std::string_view name, bool required) {
    const json* value = Member(object, name);
    if (value == nullptr) {
        if (required) Fail(place.Field(name), "missing");
        return 0;
    }
    // The JSON type decides, not the value: 3.0 is stored as a floating-point number and is
    // refused, while 3 is accepted.
    if (!value->is_number_integer()) Fail(place.Field(name), "must be a whole number");
    // Unsigned values are compared as uint64_t because the largest ones would wrap when read as
    // signed: 18446744073709551615 would become -1 and pass the range test.
    if (value->is_number_unsigned()) {
        if (value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            Fail(place.Field(name), "does not fit in 32 bits (got " + value->dump() + ")");
    } else {
        const int64_t number = value->get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            Fail(place.Field(name), "does not fit in 32 bits (got " + value->dump() + ")");
    }
    return static_cast<int32_t>(value->get<int64_t>());
}

bool IsLevelSceneName(const std::string& name) {
    // Level scenes are recognised by these prefixes elsewhere (scene flow, button bar);
    // a prefix alone is not a scene name.
    for (std::string_view prefix : {std::string_view("Level-"), std::string_view("LevelT")}) {
        // The strict size comparison demands at least one character after the prefix: "Level-0-2"
        // passes, "Level-" and "LevelT" alone do not.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

// Tracks leaderboard numbers over the whole game, remembering where each was first used.
using LeaderboardOwners = std::map<int32_t, std::string>;

// Checks one level and registers its leaderboard number in the shared map, so the outcome depends
// on the levels read before it.
LevelStaticData ReadLevel(const json& object, const Place& place, LeaderboardOwners& leaderboards) {
    if (!object.is_object()) Fail(place, "a level must be an object");
    CheckKnownFields(object, place,
                     {"_sceneName", "_levelID", "_isTutorial", "_timeForGoldMedal", "_timeForSilverMedal",
                      "_tessilsToUnlock", "_leaderboardID"});

    std::string sceneName = ReadString(object, place, "_sceneName", nullptr);
    if (!IsLevelSceneName(sceneName))
        Fail(place.Field("_sceneName"), "\"" + sceneName + "\" is not a level scene name (must begin \"Level-\" or \"LevelT\")");
    std::string levelID = ReadString(object, place, "_levelID", nullptr);
    if (levelID.empty()) Fail(place.Field("_levelID"), "must not be empty");
    const bool isTutorial = ReadBool(object, place, "_isTutorial");
    const float gold = ReadSeconds(object, place, "_timeForGoldMedal");
    const float silver = ReadSeconds(object, place, "_timeForSilverMedal");
    // Equal times are allowed: gold 24 with silver 24 passes, gold 24 with silver 23 fails.
    if (silver < gold) Fail(place.Field("_timeForSilverMedal"), "must not be below _timeForGoldMedal");
    const int32_t tessils = ReadInt(object, place, "_tessilsToUnlock", false);
    if (tessils < 0) Fail(place.Field("_tessilsToUnlock"), "must not be negative (got " + std::to_string(tessils) + ")");
    const int32_t leaderboard = ReadInt(object, place, "_leaderboardID", true);
    // emplace leaves an existing entry alone, so on a duplicate owner still holds the place of the
    // first use, and the message names both levels. Negative numbers and 0 are accepted as long as
    // they are unique.
    auto [owner, isNew] = leaderboards.emplace(leaderboard, place.Text());
    if (!isNew) Fail(place.Field("_leaderboardID"), std::to_string(leaderboard) + " is already used by " + owner->second);

    return LevelStaticData(std::move(sceneName), std::move(levelID), isTutorial, gold, silver, tessils, leaderboard);
}

// Serves inline worlds and world files alike. A file must hold the world object itself: a text
// there fails the first check, so one world file cannot refer to another.
WorldStaticData ReadWorld(const json& object, const Place& place, LeaderboardOwners& leaderboards) {
    if (!object.is_object()) Fail(place, "must be a world object or the path of a world file");
    CheckKnownFields(object, place, {"_name", "_isSpecialAndAlwaysUnlock", "_levels"});
    std::string name = ReadString(object, place, "_name", "");
    const bool isSpecial = ReadBool(object, place, "_isSpecialAndAlwaysUnlock");
    const json* levels = Member(object, "_levels");
    if (levels == nullptr) Fail(place.Field("_levels"), "missing");
    if (!levels->is_array()) Fail(place.Field("_levels"), "must be a list of levels");
    if (levels->empty()) Fail(place.Field("_levels"), "a world needs at least one level");
    std::vector<LevelStaticData> result;
    result.reserve(levels->size());
    for (size_t i = 0; i < levels->size(); ++i) result.push_back(ReadLevel((*levels)[i], place.Field("_levels").Index(i), leaderboards));
    return WorldStaticData(std::move(result), std::move(name), isSpecial);
}

// A world reference names a file below the root file's folder; content stays inside it.
std::filesystem::path WorldFilePath(const std::string& reference, const std::filesystem::path& baseDir, const Place& place) {
    const std::filesystem::path relative(reference);
    // Joining paths with / discards the left side when the right one is absolute or names another
    // root, so baseDir would be ignored. The root name test also covers Windows forms such as
    // "C:ocean.json", which are not absolute.
    if (reference.empty() || relative.is_absolute() || relative.has_root_name())
        Fail(place, "\"" + reference + "\" must be a file path relative to the root file's folder");
    for (const auto& step : relative) {
        // Whole path steps are compared, so a name like "a..b.json" is fine, while "a/../b.json"
        // is refused even though it would resolve inside the folder.
        if (step == "..") Fail(place, "\"" + reference + "\" must not leave the content folder (\"..\")");
    }
    return baseDir / relative;
}

} // namespace

GameStaticData GameStaticDataReader::ReadJson(const nlohmann::json& root, std::string_view sourceName,
                                              const std::filesystem::path& baseDir,
                                              const std::filesystem::path& displayDir) {
    const Place place{std::string(sourceName), ""};
    if (!root.is_object()) Fail(place, "the root must be an object");
    CheckKnownFields(root, place, {"_version", "_worlds"});
    std::string version = ReadString(root, place, "_version", "1.0");
    const json* worlds = Member(root, "_worlds");
    if (worlds == nullptr) Fail(place.Field("_worlds"), "missing");
    if (!worlds->is_array()) Fail(place.Field("_worlds"), "must be a list of worlds");
    if (worlds->empty()) Fail(place.Field("_worlds"), "the game needs at least one world");

    // Lives across the loop so that a number used in one world file and again in another, or in an
    // inline world, is still found.
    LeaderboardOwners leaderboards;
    std::vector<WorldStaticData> result;
    result.reserve(worlds->size());
    for (size_t i = 0; i < worlds->size(); ++i) {
        const json& entry = (*worlds)[i];
        const Place entryPlace = place.Field("_worlds").Index(i);
        if (entry.is_string()) {
            const std::string reference = entry.get<std::string>();
            const std::filesystem::path path = WorldFilePath(reference, baseDir, entryPlace);
            // Used in messages only; without a displayDir they show the real location. The Place
            // below starts with an empty field, so paths inside a world file count from that file,
            // as in "_levels[0]".
            const std::string shownPath = (displayDir.empty() ? baseDir / reference : displayDir / reference).string();
            result.push_back(ReadWorld(ParseFile(path, shownPath), Place{shownPath, ""}, leaderboards));
        } else {
            result.push_back(ReadWorld(entry, entryPlace, leaderboards));
        }
    }
    return GameStaticData(std::move(result), std::move(version));
}

GameStaticData GameStaticDataReader::ReadFile(const std::filesystem::path& rootFile, const std::filesystem::path& displayPath) {
    // Both parent folders are passed on: the real one locates world files, the shown one names
    // them.
    const std::filesystem::path& shown = displayPath.empty() ? rootFile : displayPath;
    return ReadJson(ParseFile(rootFile, shown.string()), shown.string(), rootFile.parent_path(), shown.parent_path());
}

GameStaticData GameStaticDataReader::ReadResource(const std::filesystem::path& contentDir, std::string_view resourceName) {
    const std::string fileName = std::string(resourceName) + ".json";
    // Keeps just the last folder for messages: "/app/content" gives "content/GameStaticData.json",
    // wherever the content is installed.
    std::filesystem::path folderName = contentDir.filename();
    if (folderName.empty()) folderName = contentDir.parent_path().filename();  // "content/" ends in a separator
    return ReadFile(contentDir / fileName, folderName / fileName);
}
