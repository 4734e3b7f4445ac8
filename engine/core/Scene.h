#pragma once
// A set of root objects loaded (and unloaded) together. Scenes are made by the SceneManager: from
// a registered loader by key, empty by name, or the one kept across scene loads.
#include "engine/core/detail/ChildList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class SceneManager;
namespace detail {
class Lifecycle;
}

class Scene : public std::enable_shared_from_this<Scene> {
public:
    // Only the SceneManager can make a Scene.
    class Token {
        Token() = default;
        friend class SceneManager;
    };
    Scene(Token, std::string name, std::string key, int buildIndex, SceneManager* manager);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // The key it was loaded by (empty for scenes made by name).
    const std::string& Key() const { return _key; }
    // Its place in the build list, or -1.
    int BuildIndex() const { return _buildIndex; }
    // Unique per scene instance, so two loads of one key are told apart.
    std::uint64_t Id() const { return _id; }
    // True from the moment its objects start waking until it is unloaded.
    bool IsLoaded() const { return _state == State::Loaded; }
    bool IsUnloaded() const { return _state == State::Unloaded; }

    int RootCount() const;
    std::vector<std::shared_ptr<GameObject>> GetRootGameObjects() const;
    // A new empty object at the root; throws InvalidOperationException once the scene is unloaded.
    std::shared_ptr<GameObject> CreateGameObject(std::string name = "New Game Object");

    SceneManager* Manager() const { return _manager; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class detail::Lifecycle;

    // Building: a loader is filling it and hooks wait; Loaded: hooks run; Unloaded: gone.
    enum class State { Building, Loaded, Unloaded };

    std::string _name;
    std::string _key;
    int _buildIndex;
    std::uint64_t _id;
    SceneManager* _manager;
    State _state = State::Building;
    bool _unloadQueued = false;
    detail::ChildList _roots;
};

} // namespace engine
