/*
 * Numbers each scene as it is built and answers queries over its root list, leaving out roots that
 * are no longer alive.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_lastSceneId{0};
}

// The counter is incremented before use, so the first scene gets id 1, the next 2.
Scene::Scene(Token, std::string name, std::string key, int buildIndex, SceneManager* manager)
    : _name(std::move(name)), _key(std::move(key)), _buildIndex(buildIndex), _id(++g_lastSceneId), _manager(manager) {}

Scene::~Scene() = default;

int Scene::RootCount() const {
    int count = 0;
    for (const auto& root : _roots.Items())
        if (root->IsAlive()) ++count;
    return count;
}

std::vector<std::shared_ptr<GameObject>> Scene::GetRootGameObjects() const {
    const auto& all = _roots.Items();
    std::vector<std::shared_ptr<GameObject>> roots;
    roots.reserve(all.size());
    for (const auto& root : all)
        if (root->IsAlive()) roots.push_back(root);
    return roots;
}

// shared_from_this needs a shared_ptr owner, which SceneManager::MakeScene provides through
// make_shared.
std::shared_ptr<GameObject> Scene::CreateGameObject(std::string name) {
    return GameObject::Create(std::move(name), shared_from_this());
}

} // namespace engine
