#include "engine/core/SceneTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/detail/TemplateReader.h"

namespace engine {
namespace {

using detail::TemplateComponent;
using detail::TemplatePlacement;

struct SceneSink : detail::ComponentAttacher {
    using Node = std::shared_ptr<GameObject>;
    std::shared_ptr<Scene> Target;

    Node Object(const Node* parent, const std::string& name, bool active, const TemplatePlacement& placement) {
        Node go = parent ? GameObject::Create(name, (*parent)->GetTransform()) : Target->CreateGameObject(name);
        go->SetActive(active);
        detail::ApplyPlacement(*go, placement);
        return go;
    }
};

// The first path name picks a root (the first of that name), the rest walk down its children.
template <class Node, class Step>
Node FindByPath(const std::vector<Node>& roots, std::string_view path, Step step) {
    auto names = detail::SplitTemplatePath(path);
    if (names.empty()) return Node{}; // a scene has no single root to stand for "."
    Node node{};
    for (const auto& root : roots)
        if (root->Name() == names.front()) {
            node = root;
            break;
        }
    for (std::size_t i = 1; node && i < names.size(); ++i) node = step(node, names[i]);
    return node;
}

template <class Sink>
void ReadObjects(const content::Json& json, content::ReadContext& ctx, Sink& sink) {
    detail::CheckDocumentType(json, "Scene", ctx);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "$type" || it.key() == "$key") continue;
        auto scope = ctx.Member(it.key());
        if (it.key() != "Objects") ctx.Fail("unknown field");
        content::detail::ExpectKind(it.value().is_array(), "an array", it.value(), ctx);
        for (std::size_t i = 0; i < it.value().size(); ++i) {
            auto item = ctx.Index(i);
            detail::ReadTemplateObject(it.value()[i], ctx, sink, nullptr);
        }
    }
}

} // namespace

SceneTemplate::SceneTemplate(Token, content::Json json, std::string file, content::ContentDatabase* database)
    : _json(std::move(json)), _file(std::move(file)), _database(database) {}

std::shared_ptr<const SceneTemplate> SceneTemplate::FromJson(content::Json json, std::string file,
                                                             content::ContentDatabase* database) {
    auto result = std::make_shared<SceneTemplate>(Token{}, std::move(json), std::move(file), database);
    result->Check();
    return result;
}

std::shared_ptr<const SceneTemplate> SceneTemplate::Load(content::ContentDatabase& database, std::string_view key) {
    const auto& entry = database.Index().Get(key);
    return FromJson(database.ReadJson(key), entry.RelativePath, &database);
}

void SceneTemplate::Check() {
    content::ReadContext ctx(_file, _database);
    detail::CheckSink sink;
    ReadObjects(_json, ctx, sink);
    detail::ResolveTemplateRefs(sink.Components, _file, [&](std::string_view path, std::type_index type) -> std::any {
        auto node = FindByPath(sink.Roots, path, [](const std::shared_ptr<detail::CheckNode>& n, std::string_view name) {
            return n->Child(name);
        });
        return node ? ComponentTypes::FindAmong(node->Components, type) : std::any();
    });
}

void SceneTemplate::Fill(const std::shared_ptr<Scene>& scene) const {
    if (!scene || scene->IsLoaded() || scene->IsUnloaded())
        throw InvalidOperationException("A scene template fills only a scene that is being loaded.");
    content::ReadContext ctx(_file, _database);
    SceneSink sink;
    sink.Target = scene;
    ReadObjects(_json, ctx, sink);
    auto roots = scene->GetRootGameObjects();
    detail::ResolveTemplateRefs(sink.Components, _file, [&](std::string_view path, std::type_index type) -> std::any {
        auto node = FindByPath(roots, path, [](const std::shared_ptr<GameObject>& go, std::string_view name) {
            auto child = go->GetTransform()->Find(name);
            return child ? child->GetGameObject() : std::shared_ptr<GameObject>();
        });
        return node ? ComponentTypes::FindOn(*node, type) : std::any();
    });
}

void SceneTemplate::Install(SceneManager& scenes, content::ContentDatabase& database) {
    content::ContentDatabase* db = &database;
    scenes.SetFallbackLoader(
        [db](const std::string& key) {
            // Documents typed as something else are not scenes; one that is untyped or does not
            // read is claimed, so loading it reports what is wrong with it.
            const content::ContentEntry* entry = db->Index().Find(key);
            if (!entry) return false;
            try {
                const std::string type = db->Index().TypeOf(*entry);
                return type.empty() || type == "Scene";
            } catch (const content::ContentError&) {
                return true;
            }
        },
        [db](const std::string& key, const std::shared_ptr<Scene>& scene) { Load(*db, key)->Fill(scene); });
}

} // namespace engine
