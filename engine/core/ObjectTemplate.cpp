#include "engine/core/ObjectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/detail/TemplateReader.h"

namespace engine {
namespace {

using detail::TemplateComponent;
using detail::TemplatePlacement;

// Builds real objects. The root is made inactive, so nothing wakes while the template is built.
struct ObjectSink : detail::ComponentAttacher {
    using Node = std::shared_ptr<GameObject>;
    std::shared_ptr<Scene> TargetScene;
    std::shared_ptr<Transform> Parent;
    Node Root;
    bool RootActive = true;

    Node Object(const Node* parent, const std::string& name, bool active, const TemplatePlacement& placement) {
        Node go;
        if (parent) {
            go = GameObject::Create(name, (*parent)->GetTransform());
            go->SetActive(active);
        } else {
            go = Parent ? GameObject::Create(name, Parent) : GameObject::Create(name, TargetScene);
            go->SetActive(false);
            Root = go;
            RootActive = active;
        }
        detail::ApplyPlacement(*go, placement);
        return go;
    }
};

const detail::CheckNode* FindCheckNode(const detail::CheckNode& root, std::string_view path) {
    const detail::CheckNode* node = &root;
    for (std::string_view name : detail::SplitTemplatePath(path)) {
        auto next = node->Child(name);
        if (!next) return nullptr;
        node = next.get();
    }
    return node;
}

std::shared_ptr<Transform> FindBelow(const std::shared_ptr<Transform>& root, std::string_view path) {
    std::shared_ptr<Transform> node = root;
    for (std::string_view name : detail::SplitTemplatePath(path)) {
        node = node->Find(name);
        if (!node) return nullptr;
    }
    return node;
}

} // namespace

ObjectTemplate::ObjectTemplate(Token, content::Json json, std::string file, content::ContentDatabase* database)
    : _json(std::move(json)), _file(std::move(file)), _database(database) {}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::FromJson(content::Json json, std::string file,
                                                               content::ContentDatabase* database) {
    auto result = std::make_shared<ObjectTemplate>(Token{}, std::move(json), std::move(file), database);
    result->Check();
    return result;
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Load(content::ContentDatabase& database, std::string_view key) {
    const auto& entry = database.Index().Get(key);
    return FromJson(database.ReadJson(key), entry.RelativePath, &database);
}

void ObjectTemplate::Check() {
    content::ReadContext ctx(_file, _database);
    detail::CheckDocumentType(_json, "ObjectTemplate", ctx);
    detail::CheckSink sink;
    auto root = detail::ReadTemplateObject(_json, ctx, sink, nullptr, true);
    detail::ResolveTemplateRefs(sink.Components, _file, [&](std::string_view path, std::type_index type) -> std::any {
        const detail::CheckNode* node = FindCheckNode(*root, path);
        return node ? ComponentTypes::FindAmong(node->Components, type) : std::any();
    });
    _name = root->Name();
}

std::shared_ptr<GameObject> ObjectTemplate::Instantiate(const std::shared_ptr<Transform>& parent,
                                                        const BeforeWake& beforeWake) const {
    return Build(nullptr, parent, beforeWake);
}

std::shared_ptr<GameObject> ObjectTemplate::Instantiate(const std::shared_ptr<Scene>& scene,
                                                        const BeforeWake& beforeWake) const {
    return Build(scene, nullptr, beforeWake);
}

std::shared_ptr<GameObject> ObjectTemplate::Build(const std::shared_ptr<Scene>& scene,
                                                  const std::shared_ptr<Transform>& parent,
                                                  const BeforeWake& beforeWake) const {
    ObjectSink sink;
    sink.TargetScene = scene;
    sink.Parent = parent;
    content::ReadContext ctx(_file, _database);
    try {
        detail::ReadTemplateObject(_json, ctx, sink, nullptr, true);
        const auto& rootTransform = sink.Root->GetTransform();
        detail::ResolveTemplateRefs(sink.Components, _file, [&](std::string_view path, std::type_index type) -> std::any {
            auto target = FindBelow(rootTransform, path);
            return target ? ComponentTypes::FindOn(*target->GetGameObject(), type) : std::any();
        });
        if (beforeWake) beforeWake(sink.Root);
    } catch (...) {
        // Nothing has woken yet, so the half-made objects go without a hook.
        if (sink.Root) Destroy(sink.Root);
        throw;
    }
    sink.Root->SetActive(sink.RootActive);
    return sink.Root;
}

} // namespace engine
