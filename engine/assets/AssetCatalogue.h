#pragma once
// The resource catalogue: the assets/ folder, read by asset path (the file path without its
// extension, e.g. "UI/Loading") or a whole folder at a time ("Scriptable/Levels/Mode_1/"), in
// file-name order.
//
// Content files are JSON of five kinds:
//   prefab  {"kind": "prefab", "root": NODE}
//   record  {"kind": "record", "type": "Level", "fields": {...}}
//   scene   {"kind": "scene", "objects": [NODE, ...]}
//   build   {"kind": "build", "scenes": ["Scenes/Startup", ...]}   (asset "Scenes/Build")
//   animation {"kind": "animation", ...}   (see engine/anim/AnimationClip.h)
// NODE = {"name", "tag", "layer", "active", "transform": {"position", "rotation" (Euler degrees),
//         "scale"}, "components": [{"type": T, "fields": {...}}], "children": [NODE, ...]}
//   or   {"prefab": "UI/Widgets/Button", plus the optional "name", "active", "transform",
//         "overrides": [{"path": "Label", "type": "Text", "fields": {...}}], "components",
//         "children"}: a nested prefab with overrides.
// Field values: numbers, booleans, strings, [x, y, z(, w)] vectors, {"ref": "A/B"} for an object
// (or the field's component on it) at a path below the declaring prefab's root (in a scene, the
// first name is a root object), {"asset": "UI/Loading"} for another asset, and for events a list
// of {"target": {"ref": ...}, "component": T (optional), "op": "OnPress_Yes", "arg": value}.
//
// A bad file is reported once on the console with the file, the JSON path and what was expected,
// and its asset does not load; the game goes on. Loaded assets are cached and shared.
//
// Event calls are held to the operations they reach: a call that names its component class must
// name an operation of it and give an argument the operation takes, or the file does not load. A
// call that leaves the component to its target is looked for on the components the target has in
// the file, and an animation event (whose object is known only when it plays) on every class;
// what is missing or does not fit there is a warning, since code may add components while playing.
//
// Limits that keep a bad file from taking the game down with it: objects nest at most
// `maxNesting` levels deep, children and nested prefabs counted together; a prefab or scene makes
// at most `maxObjects` objects once its nested prefabs are expanded; a file's JSON nests at most
// `maxJsonDepth` levels. Number fields whose class gives them a range (a mass above 0) refuse
// values outside it.

#include "engine/reflect/ClassDB.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace vq {

class GameObject;
class Transform;
class World;
struct Prefab;
struct SceneAsset;
struct AnimationClip;

/// What went wrong with one content file.
struct ContentProblem {
    std::string file;     // path relative to the catalogue root, e.g. "UI/Loading.json"
    std::string jsonPath; // JSON pointer, e.g. "/root/components/0/fields/timer"
    std::string message;  // what was expected and what was found
    bool fatal = true;    // false: a warning; the asset still loaded
    std::string ToString() const;
};

class AssetCatalogue {
public:
    static constexpr int maxNesting = 64;
    static constexpr size_t maxObjects = 200000;
    static constexpr int maxJsonDepth = 256;

    /// The content under `root`; `classes` names the component and record types it may use.
    AssetCatalogue(std::filesystem::path root, const ClassDB& classes);
    ~AssetCatalogue();
    AssetCatalogue(const AssetCatalogue&) = delete;
    AssetCatalogue& operator=(const AssetCatalogue&) = delete;

    const std::filesystem::path& root() const { return rootDir; }
    const ClassDB& classes() const { return classDB; }

    /// The asset paths in a folder ("UI/", "Scriptable/Vehicles/"), in file-name order; empty when
    /// the folder is missing.
    std::vector<std::string> List(std::string_view folder) const;
    bool Exists(std::string_view path) const;
    /// True when the asset at `path` loads, whatever its kind.
    bool Loads(std::string_view path) { return Load(path) != nullptr; }

    std::shared_ptr<const Prefab> LoadPrefab(std::string_view path);
    /// An animation clip asset (format in engine/anim/AnimationClip.h).
    std::shared_ptr<const AnimationClip> LoadAnimation(std::string_view path);
    /// One entry per asset of List(folder), in that order: entry i is always the folder's i-th
    /// file, and nullptr when that file did not load or is not a prefab.
    std::vector<std::shared_ptr<const Prefab>> LoadAllPrefabs(std::string_view folder);

    /// A record of type T; nullptr when it is missing, broken or of another type.
    template <class T> const T* LoadRecord(std::string_view path);
    /// One entry per asset of List(folder), as LoadAllPrefabs: nullptr for a file that did not
    /// load or holds no record of type T.
    template <class T> std::vector<const T*> LoadAllRecords(std::string_view folder);
    /// A record of any registered record type, with its class.
    std::pair<const void*, const ClassInfo*> LoadRecordOfAnyType(std::string_view path);

    /// A copy of `prefab` in `world` (under `parent`, or a root), with awake and enable run.
    GameObject* Instantiate(const Prefab& prefab, World& world, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view path, World& world, Transform* parent = nullptr);

    /// The scene asset path of a build index ("" when there is none).
    std::string ScenePath(int buildIndex);
    /// True when build index `buildIndex` names a scene that loads.
    bool HasScene(int buildIndex);
    /// Builds the scene of `buildIndex` into `world`; false when it cannot load.
    bool InstantiateScene(int buildIndex, World& world);

    /// Loads every asset under the root and returns every problem found (errors and warnings).
    std::vector<ContentProblem> CheckAll();
    /// The problems met by loads so far.
    const std::vector<ContentProblem>& Problems() const { return problems; }

private:
    struct Entry;
    // A file whose compiling waits on nested prefabs not loaded yet.
    struct Waiting {
        std::string path;
        bool suspended = false; // compiled once, and put back until what it nests has loaded
    };
    Entry* Load(std::string_view path);
    std::unique_ptr<Entry> Compile(const std::string& path, std::vector<std::string>& needs);
    void ReportWrongRecordType(std::string_view path, const ClassInfo& found, std::type_index wanted) const;

    std::filesystem::path rootDir;
    const ClassDB& classDB;
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> cache;
    std::vector<ContentProblem> problems;
    std::vector<Waiting> waiting; // the files of the load in progress, outermost first
};

template <class T> const T* AssetCatalogue::LoadRecord(std::string_view path) {
    auto [record, info] = LoadRecordOfAnyType(path);
    if (!record) return nullptr;
    if (info->type != std::type_index(typeid(T))) {
        ReportWrongRecordType(path, *info, typeid(T));
        return nullptr;
    }
    return static_cast<const T*>(record);
}

template <class T> std::vector<const T*> AssetCatalogue::LoadAllRecords(std::string_view folder) {
    std::vector<const T*> out;
    for (const std::string& path : List(folder)) out.push_back(LoadRecord<T>(path));
    return out;
}

} // namespace vq
