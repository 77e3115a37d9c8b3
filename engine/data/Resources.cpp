/*
 * Turns content names into files, parsed JSON and cached objects. A name is checked, joined to the
 * root folder and read; the JSON then either goes back to the caller, fills a described struct, or
 * is built into a prefab template. Structs and templates are cached by name in one process-wide
 * state, while parsed prefab documents sit in a separate cache keyed by path and checked against
 * the file on disk. The inner forms hand errors back through a string, where an empty string after
 * a failed read means that the file could not be opened. The free functions at the end give field
 * codecs the same loads and caches.
 */
#include "engine/data/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/data/SceneDocument.h"

#ifndef DICHROMA_CONTENT_DIR
#define DICHROMA_CONTENT_DIR "content"
#endif

namespace engine {

namespace {

// An asset with its static type erased. The type tag is compared before the pointer is handed out
// for a cast, and destroy comes from the same description that created the instance, so the two
// must stay together.
struct LoadedAsset {
    std::type_index type = typeid(void);
    void* instance = nullptr;
    void (*destroy)(void*) = nullptr;
};

// Nothing here is guarded by a lock, unlike the document cache below, so calls that touch this
// state must not overlap between threads.
struct ResourceState {
    std::string root = DICHROMA_CONTENT_DIR;
    std::string programRoot = DICHROMA_CONTENT_DIR;
    std::map<std::string, LoadedAsset, std::less<>> assets;
    // A Ref can turn empty while its entry remains, so readers must check Get() before they use a
    // cached template.
    std::map<std::string, Ref<GameObject>, std::less<>> prefabs;
    std::set<std::string, std::less<>> prefabsLoading;  // guards a prefab that contains itself
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

constexpr std::string_view kPrefabFolder = "prefabs/";

// A parsed file and what identified the file when it was read.
struct ParsedDocument {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    std::shared_ptr<const Json> json;
};

// Enough for every document of the content several times over; past it the oldest reads go
// (all of them: simple, and a full cache means files that change, as in tests).
constexpr size_t kMaxParsedDocuments = 2048;

// The mutex covers the map only. The parsed JSON is const and shared, so a caller can go on using
// a document after its entry is dropped.
struct DocumentCache {
    std::mutex mutex;
    std::map<std::string, ParsedDocument, std::less<>> documents;
};

// Never destroyed: documents may be asked for by other statics' destructors.
DocumentCache& Documents() {
    static auto* cache = new DocumentCache();
    return *cache;
}

// Device and inode catch a file replaced by another under the same path; size and modification
// time, down to the nanosecond, catch one edited in place.
bool SameFile(const ParsedDocument& d, const struct stat& info) {
    return d.device == info.st_dev && d.inode == info.st_ino && d.size == info.st_size &&
           d.modified.tv_sec == info.st_mtim.tv_sec && d.modified.tv_nsec == info.st_mtim.tv_nsec;
}

enum class FileRead { Done, Missing, Unreadable };

// The whole file, read with as few calls as its size allows. Missing: it cannot be opened (as a
// missing asset); Unreadable: opened but not a file or not read to its end.
FileRead ReadWholeFile(const std::string& path, std::string& text, struct stat& info) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FileRead::Missing;
    // Asking the open descriptor rather than the path makes info describe the very file being
    // read, even if the path is replaced meanwhile. A directory can be opened read-only, so the
    // regular-file test is what turns it away.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        text.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        // A file that grows while it is read is read to its end.
        for (;;) {
            // The buffer must have room before each read, since a read of zero bytes would look
            // like the end of the file. For a 10000-byte file the first read can fill the buffer,
            // which then grows to 14096; the next read returns 0 and the text is cut back to
            // 10000.
            if (done == text.size()) text.resize(done + 4096);
            const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        text.resize(done);
    }
    ::close(fd);
    return ok ? FileRead::Done : FileRead::Unreadable;
}

std::optional<Json> ParseText(const std::string& text, const std::string& displayPath, std::string& error) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        std::string what = e.what();
        constexpr std::string_view kPrefix = "parse error at ";
        size_t at = what.find(kPrefix);
        error = displayPath + ": " + (at == std::string::npos ? what : what.substr(at + kPrefix.size()));
        return std::nullopt;
    }
}

}  // namespace

// Trailing separators go because FilePath adds its own slash and DisplayPath needs a last path
// component: "data//" becomes "data". A lone "/" is kept.
void Resources::SetRoot(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    State().root = std::move(path);
}

const std::string& Resources::Root() { return State().root; }

bool Resources::UseInstalledRootOf(const std::string& executablePath) {
    namespace fs = std::filesystem;
    if (executablePath.empty()) return false;
    std::error_code ec;
    // Two steps up from the executable: "/opt/x/bin/game" gives "/opt/x/bin", then "/opt/x", and
    // so "/opt/x/share/dichroma".
    const fs::path binDir = fs::path(executablePath).parent_path();
    const fs::path shared = binDir.parent_path() / "share" / "dichroma";
    if (!fs::is_regular_file(shared / "GameStaticData.json", ec)) return false;
    // If the path cannot be normalised, the plain joined path is used, as the data file has
    // already been found there.
    fs::path normal = fs::weakly_canonical(shared, ec);
    SetRoot(ec ? shared.string() : normal.string());
    // Copied after SetRoot so that it holds the trimmed path. Later SetRoot calls change only the
    // content root.
    State().programRoot = State().root;
    return true;
}

const std::string& Resources::ProgramRoot() { return State().programRoot; }

bool Resources::IsValidName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
    size_t start = 0;
    // The bound includes the end so that a trailing slash is caught: for "a/" the second pass
    // starts at 2, the size, and finds an empty segment. For "a/b" start becomes 4 after the last
    // segment and the loop ends.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::FilePath(std::string_view name, std::string_view extension, std::string& error) {
    if (!IsValidName(name)) {
        error = "Resources: invalid asset name '" + std::string(name) + "'";
        return std::nullopt;
    }
    return Root() + "/" + std::string(name) + std::string(extension);
}

// With the root "/srv/content", the name "Coin" shows as "content/Coin.json". The root "/" has no
// last component, so the whole root stands in for it.
std::string Resources::DisplayPath(std::string_view name, std::string_view extension) {
    std::string folder = std::filesystem::path(Root()).filename().string();
    if (folder.empty()) folder = Root();
    return folder + "/" + std::string(name) + std::string(extension);
}

std::optional<Json> Resources::ReadJsonFile(const std::string& path, const std::string& displayPath, std::string& error) {
    std::string text;
    if (!ReadFileText(path, displayPath, text, error)) return std::nullopt;
    return ParseText(text, displayPath, error);
}

// The lock is held for the lookup and for the store, not while reading and parsing. Two threads
// may therefore parse the same file at once; each gets a valid document and the later store stays
// in the cache.
std::shared_ptr<const Json> Resources::ReadJsonDocument(const std::string& path, const std::string& displayPath,
                                                        std::string& error) {
    DocumentCache& cache = Documents();
    struct stat now;
    if (::stat(path.c_str(), &now) == 0) {
        std::lock_guard<std::mutex> lock(cache.mutex);
        if (auto it = cache.documents.find(path); it != cache.documents.end() && SameFile(it->second, now))
            return it->second.json;
    }
    std::string text;
    struct stat info;
    const FileRead read = ReadWholeFile(path, text, info);
    if (read != FileRead::Done) {
        if (read == FileRead::Unreadable) error = displayPath + ": could not be read";
        return nullptr;
    }
    std::optional<Json> parsed = ParseText(text, displayPath, error);
    if (!parsed) return nullptr;
    auto json = std::make_shared<const Json>(std::move(*parsed));
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (cache.documents.size() >= kMaxParsedDocuments) cache.documents.clear();
    // The identity stored is the one taken from the opened file, not the earlier stat, so it
    // belongs to the bytes that were parsed.
    cache.documents[path] = ParsedDocument{info.st_dev, info.st_ino, info.st_size, info.st_mtim, json};
    return json;
}

void Resources::ForgetJsonDocuments() {
    DocumentCache& cache = Documents();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.documents.clear();
}

bool Resources::ReadFileText(const std::string& path, const std::string& displayPath, std::string& text,
                             std::string& error) {
    struct stat info;
    const FileRead read = ReadWholeFile(path, text, info);
    if (read == FileRead::Unreadable) error = displayPath + ": could not be read";
    return read == FileRead::Done;
}

std::optional<Json> Resources::ParseJsonText(const std::string& text, const std::string& displayPath, std::string& error) {
    return ParseText(text, displayPath, error);
}

std::optional<Json> Resources::LoadJson(std::string_view name, std::string& error) {
    std::optional<std::string> path = FilePath(name, ".json", error);
    if (!path) return std::nullopt;
    // Cleared so that an error still empty after the failed read can only mean a missing file; old
    // text from the caller would hide that case.
    error.clear();
    std::optional<Json> json = ReadJsonFile(*path, DisplayPath(name, ".json"), error);
    if (!json && error.empty()) error = "Resources: no asset named '" + std::string(name) + "'";
    return json;
}

std::optional<Json> Resources::LoadJson(std::string_view name) {
    std::string error;
    std::optional<Json> json = LoadJson(name, error);
    if (!json) Log::Error(error);
    return json;
}

void* Resources::LoadAsset(std::string_view name, const TypeDescription& type, std::string& error) {
    ResourceState& state = State();
    // One name holds one instance. Asking for it again as another type is an error, not a second
    // load.
    if (auto it = state.assets.find(name); it != state.assets.end()) {
        if (it->second.type == type.type) return it->second.instance;
        error = "Resources: asset '" + std::string(name) + "' is a " + TypeDisplayName(it->second.type) +
                ", not a " + type.name;
        return nullptr;
    }
    if (type.create == nullptr) {
        error = "Resources: type " + type.name + " cannot be loaded as an asset";
        return nullptr;
    }
    std::optional<Json> json = LoadJson(name, error);
    if (!json) return nullptr;
    void* instance = type.create();
    ReadContext context;
    context.where = DisplayPath(name, ".json");
    // A failed read may leave the instance partly filled, so it is destroyed and never reaches the
    // cache.
    if (!ReadDescribed(type, instance, *json, context)) {
        type.destroy(instance);
        error = context.error;
        return nullptr;
    }
    state.assets.emplace(std::string(name), LoadedAsset{type.type, instance, type.destroy});
    return instance;
}

// Searches by address through all cached assets, so the cost grows with their number. An unknown
// pointer gives an empty name.
std::string Resources::NameOfAsset(const void* asset) {
    for (const auto& [name, loaded] : State().assets) {
        if (loaded.instance == asset) return name;
    }
    return {};
}

GameObject* Resources::LoadPrefab(std::string_view name, std::string& error) {
    ResourceState& state = State();
    if (auto it = state.prefabs.find(name); it != state.prefabs.end()) {
        if (GameObject* cached = it->second.Get()) return cached;
        // The template was destroyed elsewhere. The dead entry must go, because the emplace at the
        // end would not replace it.
        state.prefabs.erase(it);
    }
    // The bare name is checked before the folder is put in front, which would hide a drive letter:
    // "C:x" fails here, but "prefabs/C:x" would pass.
    if (!IsValidName(name)) {
        error = "Resources: invalid asset name '" + std::string(name) + "'";
        return nullptr;
    }
    std::string file = std::string(kPrefabFolder) + std::string(name);
    std::optional<std::string> path = FilePath(file, ".prefab.json", error);
    if (!path) return nullptr;
    // A template is cached only once built, so a nested load of the same name misses the cache.
    // This set stops it: if A holds B and B holds A, the second request for A fails here instead
    // of recursing without end.
    if (state.prefabsLoading.count(name) != 0) {
        error = DisplayPath(file, ".prefab.json") + ": the prefab contains itself";
        return nullptr;
    }
    std::string display = DisplayPath(file, ".prefab.json");
    error.clear();
    std::shared_ptr<const Json> json = ReadJsonDocument(*path, display, error);
    if (!json) {
        if (error.empty()) error = "Resources: no prefab named '" + std::string(name) + "'";
        return nullptr;
    }
    state.prefabsLoading.emplace(name);
    GameObject* prefab = SceneDocument::BuildPrefab(*json, display, error);
    // Unmarked before the result is checked, so a failed build does not block the next attempt.
    state.prefabsLoading.erase(state.prefabsLoading.find(name));
    if (prefab == nullptr) return nullptr;
    state.prefabs.emplace(std::string(name), Ref<GameObject>(prefab));
    return prefab;
}

const GameObject* Resources::LoadPrefab(std::string_view name) {
    std::string error;
    GameObject* prefab = LoadPrefab(name, error);
    if (prefab == nullptr) Log::Error(error);
    return prefab;
}

std::string Resources::NameOfPrefab(const GameObject* prefab) {
    for (const auto& [name, ref] : State().prefabs) {
        if (ref.Get() == prefab) return name;
    }
    return {};
}

void Resources::UnloadAll() {
    ResourceState& state = State();
    for (auto& [name, loaded] : state.assets) loaded.destroy(loaded.instance);
    state.assets.clear();
    for (auto& [name, prefab] : state.prefabs) {
        // A template may already be gone, in which case only its entry is left to clear.
        if (GameObject* templ = prefab.Get()) Object::DestroyImmediate(templ);
    }
    state.prefabs.clear();
}

// ---- hooks the field codecs call ---------------------------------------------------------------

GameObject* LoadPrefabForField(std::string_view name, std::string& error) {
    // The prefix is checked and cut off because LoadPrefab adds it again: "prefabs/Coin" is loaded
    // as "Coin". A name shorter than the prefix just compares unequal.
    if (name.substr(0, kPrefabFolder.size()) != kPrefabFolder) {
        error = "asset '" + std::string(name) + "' is not a prefab (prefabs are named \"prefabs/Name\")";
        return nullptr;
    }
    return Resources::LoadPrefab(name.substr(kPrefabFolder.size()), error);
}

// Goes through the shared cache, so two fields that name the same asset with the same type receive
// the same pointer; neither owns it.
void* LoadAssetForField(std::string_view name, const TypeDescription& type, std::string& error) {
    return Resources::LoadAsset(name, type, error);
}

std::string AssetNameOf(const void* asset) { return Resources::NameOfAsset(asset); }

std::optional<Json> LoadAssetJsonForField(std::string_view name, std::string& error) {
    return Resources::LoadJson(name, error);
}

std::string AssetDisplayPath(std::string_view name) { return Resources::DisplayPath(name, ".json"); }

}  // namespace engine
