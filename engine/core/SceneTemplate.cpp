/*
 * Turns a JSON scene document into a checked prototype once, then builds that prototype into
 * scenes as often as asked. FromJson and Load both end in FromDocument, whose constructor call
 * reads the root objects and resolves their references, so a template that exists has been read
 * whole. Fill then creates the game objects through a callback. Install ties this to a
 * SceneManager: one callback decides whether a key is a scene, the other loads and fills it.
 */
#include "engine/core/SceneTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/detail/TemplatePrototype.h"

namespace engine {

SceneTemplate::SceneTemplate(Token, std::shared_ptr<const content::Json> document, std::string file,
                             content::ContentDatabase* database) {
    // Bound before the shared pointer is moved into the prototype, since the loop below still
    // reads the document.
    const content::Json& json = *document;
    // The file name is copied here because the read context takes the original by move afterwards.
    _prototype = std::make_unique<detail::TemplatePrototype>(std::move(document), file, database,
                                                             detail::TemplatePrototype::Paths::FromRootName);
    content::ReadContext ctx(std::move(file), database);
    detail::CheckDocumentType(json, "Scene", ctx);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "$type" || it.key() == "$key") continue;
        auto scope = ctx.Member(it.key());
        // Objects is the one field accepted besides $type and $key.
        if (it.key() != "Objects") ctx.Fail("unknown field");
        content::detail::ExpectKind(it.value().is_array(), "an array", it.value(), ctx);
        for (std::size_t i = 0; i < it.value().size(); ++i) {
            auto item = ctx.Index(i);
            _prototype->AddRoot(it.value()[i], ctx, false);
        }
    }
    // Waits until every root is added, so a reference in the first object can name a root that
    // comes later in the array.
    _prototype->ResolveRefs();
}

SceneTemplate::~SceneTemplate() = default;

std::shared_ptr<const SceneTemplate> SceneTemplate::FromJson(content::Json json, std::string file,
                                                             content::ContentDatabase* database) {
    return FromDocument(std::make_shared<const content::Json>(std::move(json)), std::move(file), database);
}

std::shared_ptr<const SceneTemplate> SceneTemplate::FromDocument(std::shared_ptr<const content::Json> document,
                                                                 std::string file, content::ContentDatabase* database) {
    return std::make_shared<SceneTemplate>(Token{}, std::move(document), std::move(file), database);
}

std::shared_ptr<const SceneTemplate> SceneTemplate::Load(content::ContentDatabase& database, std::string_view key) {
    const auto& entry = database.Index().Get(key);
    return FromDocument(database.Document(key), entry.RelativePath, &database);
}

void SceneTemplate::Fill(const std::shared_ptr<Scene>& scene) const {
    // A null scene is refused as well, and the test comes before any object is created.
    if (!scene || scene->IsLoaded() || scene->IsUnloaded())
        throw InvalidOperationException("A scene template fills only a scene that is being loaded.");
    std::vector<std::shared_ptr<GameObject>> objects;
    _prototype->Build(objects, [&](const detail::TemplatePrototype::Node& node, GameObject* parent) {
        // A node without a parent becomes a root of the scene; the others are created directly
        // under their parent's transform.
        auto go = parent ? GameObject::Create(node.Name, parent->GetTransform()) : scene->CreateGameObject(node.Name);
        go->SetActive(node.Active);
        return go;
    });
}

void SceneTemplate::Install(SceneManager& scenes, content::ContentDatabase& database) {
    content::ContentDatabase* db = &database;
    scenes.SetFallbackLoader(
        [db](const std::string& key) {
            // Documents typed as something else are not scenes; one that is untyped or does not
            // read is claimed, so loading it reports what is wrong with it.
            const content::ContentEntry* entry = db->Index().Find(key);
            // A key that is not in the index is declined.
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
