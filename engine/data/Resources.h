// Resources: content assets loaded by name.
//
//   Resources::SetRoot(path)              the content folder (default: the repository's content/);
//                                         the installed game points it at its own data folder
//   Resources::UseInstalledRootOf(exe)    if exe's folder has ../share/dichroma with the game data,
//                                         make it the root (an installed game); else keep the root
//   Resources::ProgramRoot()              the program's own content (shaders, default project
//                                         settings): the installed folder or the build tree's
//                                         content/; SetRoot (--content-dir, tests) leaves it alone
//   Resources::LoadJson("Sounds/MenuSoundData")        -> std::optional<Json> of content/NAME.json
//   Resources::Load<GameStaticData>("GameStaticData")  -> GameStaticData* (a described struct read
//                                         from content/NAME.json, cached per name), or nullptr
//   Resources::LoadPrefab("Coin")         -> const GameObject* template read from
//                                         content/prefabs/Coin.prefab.json, cached; copy it with
//                                         Object::Instantiate
//   Resources::UnloadAll()                drops every cached asset and prefab template
//
// Names are relative paths without extension, '/'-separated ("LocalizedData/LocalizedKeys"). A name
// that is empty, absolute, contains a backslash, or has an empty, "." or ".." segment is rejected, so
// no name reaches outside the content folder. Every failure returns nothing and logs one error:
//   "Resources: no asset named 'NAME'"                          no such file
//   "Resources: invalid asset name 'NAME'"                      the name breaks the rules above
//   "content/NAME.json: line 3, column 7: syntax error ..."     the file is not valid JSON
//   "content/NAME.json: field '_worlds': element 0: ..."        a field does not fit the type
// Failed loads are not cached, so a fixed file loads on the next call.
//
// Parsed documents: ReadJsonDocument keeps the parsed form of every JSON file it read, for the
// life of the process (a runtime reset and UnloadAll keep it), and gives it again while the file
// keeps its size and modification time; a changed file is parsed anew. Repeated runs in one
// process (the bot, the benchmarks, the tests) then parse the game scene "Main" and the prefabs
// once. ForgetJsonDocuments drops them all.
//
// Prefab templates are GameObject templates: in no loaded scene, never found by the finders, never
// awake; copies made by Instantiate are live objects. Assets stay valid until UnloadAll; a template
// also ends when the engine runtime is reset, after which the next LoadPrefab reads it again (a
// cached asset that refers to a prefab keeps an empty reference then: call UnloadAll with a reset).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/base/Log.h"
#include "engine/data/Reflection.h"

namespace engine {

class GameObject;

class Resources {
public:
    static void SetRoot(std::string path);
    static const std::string& Root();
    // The installed layout: PREFIX/games/dichroma (or PREFIX/bin/dichroma) reads PREFIX/share/dichroma. Returns true and sets the
    // root when that folder holds "GameStaticData.json"; otherwise leaves the root as it is (the
    // build tree's content/, compiled in) and returns false.
    static bool UseInstalledRootOf(const std::string& executablePath);
    static const std::string& ProgramRoot();

    static bool IsValidName(std::string_view name);
    // The file of a resource name with the given extension (".json", ".prefab.json"), or nothing
    // (error set) for an invalid name.
    static std::optional<std::string> FilePath(std::string_view name, std::string_view extension, std::string& error);
    // The file as messages show it: the content folder's own name, then the path inside it.
    static std::string DisplayPath(std::string_view name, std::string_view extension);

    static std::optional<Json> LoadJson(std::string_view name);

    template <class T>
    static T* Load(std::string_view name) {
        std::string error;
        void* asset = LoadAsset(name, DescriptionOf<T>(), error);
        if (asset == nullptr) Log::Error(error);
        return static_cast<T*>(asset);
    }

    static const GameObject* LoadPrefab(std::string_view name);

    static void UnloadAll();

    // The forms behind the public calls: they return the error instead of logging it.
    static std::optional<Json> ReadJsonFile(const std::string& path, const std::string& displayPath, std::string& error);
    // The same file, shared and parsed once while it stays unchanged (see above): null when the
    // file is missing (error empty) or broken (error set, nothing kept).
    static std::shared_ptr<const Json> ReadJsonDocument(const std::string& path, const std::string& displayPath,
                                                        std::string& error);
    static void ForgetJsonDocuments();
    // ReadJsonFile in two steps, for a caller that keeps what it parsed by the file's bytes:
    // ReadFileText is false when the file cannot be opened (error untouched) or read (error set);
    // ParseJsonText reports a text that is not JSON as ReadJsonFile does.
    static bool ReadFileText(const std::string& path, const std::string& displayPath, std::string& text,
                             std::string& error);
    static std::optional<Json> ParseJsonText(const std::string& text, const std::string& displayPath, std::string& error);
    static std::optional<Json> LoadJson(std::string_view name, std::string& error);
    static void* LoadAsset(std::string_view name, const TypeDescription& type, std::string& error);
    static GameObject* LoadPrefab(std::string_view name, std::string& error);
    static std::string NameOfAsset(const void* asset);
    static std::string NameOfPrefab(const GameObject* prefab);
};

}  // namespace engine
