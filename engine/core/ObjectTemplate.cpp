/*
 * Compiles a JSON document once into a prototype and stamps out object trees from it. The
 * factories end in FromDocument, whose constructor reads and checks the document; both Instantiate
 * overloads end in Build. Build keeps the root inactive until beforeWake has returned, so hooks
 * run only on a finished instance.
 */
#include "engine/core/ObjectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/detail/TemplatePrototype.h"

namespace engine {

ObjectTemplate::ObjectTemplate(Token, std::shared_ptr<const content::Json> document, std::string file,
                               content::ContentDatabase* database) {
    // Bound before the pointer is moved into the prototype; document must not be read after that.
    const content::Json& json = *document;
    _prototype = std::make_unique<detail::TemplatePrototype>(std::move(document), file, database,
                                                             detail::TemplatePrototype::Paths::BelowRoot);
    content::ReadContext ctx(std::move(file), database);
    detail::CheckDocumentType(json, "ObjectTemplate", ctx);
    _prototype->AddRoot(json, ctx, true);
    // Runs once the whole tree has been added, because a Ref may name an object that comes later
    // in the document.
    _prototype->ResolveRefs();
    _name = _prototype->Nodes().front().Name;
}

// Defined here because the header only forward-declares TemplatePrototype, and unique_ptr needs
// the complete type to delete it.
ObjectTemplate::~ObjectTemplate() = default;

std::shared_ptr<const ObjectTemplate> ObjectTemplate::FromJson(content::Json json, std::string file,
                                                               content::ContentDatabase* database) {
    return FromDocument(std::make_shared<const content::Json>(std::move(json)), std::move(file), database);
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::FromDocument(std::shared_ptr<const content::Json> document,
                                                                   std::string file, content::ContentDatabase* database) {
    return std::make_shared<ObjectTemplate>(Token{}, std::move(document), std::move(file), database);
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Load(content::ContentDatabase& database, std::string_view key) {
    const auto& entry = database.Index().Get(key);
    return FromDocument(database.Document(key), entry.RelativePath, &database);
}

const std::string& ObjectTemplate::File() const { return _prototype->File(); }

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
    // Declared outside the try block so that the handler can destroy a partly built instance.
    std::shared_ptr<GameObject> root;
    const bool rootActive = _prototype->Nodes().front().Active;
    try {
        // The root is made inactive, so nothing wakes while the instance is built.
        detail::ScratchBuffer<std::vector<std::shared_ptr<GameObject>>> objects;
        _prototype->Build(*objects, [&](const detail::TemplatePrototype::Node& node, GameObject* parentObject) {
            std::shared_ptr<GameObject> go;
            if (parentObject) {
                go = GameObject::Create(node.Name, parentObject->GetTransform());
                // A child may take its authored flag at once: the inactive root above it keeps it
                // inactive in the hierarchy.
                go->SetActive(node.Active);
            } else {
                // A null parent falls through to the scene form, so Instantiate with a null
                // Transform puts the root in the active scene.
                go = parent ? GameObject::Create(node.Name, parent) : GameObject::Create(node.Name, scene);
                // Create returns an active object, so the root is switched off before it is handed
                // back to receive components.
                go->SetActive(false);
                root = go;
            }
            return go;
        });
        objects->clear(); // holds no object while beforeWake runs
        if (beforeWake) beforeWake(root);
    } catch (...) {
        // Nothing has woken yet, so the half-made objects go without a hook.
        if (root) Destroy(root);
        throw;
    }
    // Stands after the try block, so an exception leaving the activation does not destroy the
    // instance. With an authored flag of false the root stays inactive, and its hooks wait for a
    // later SetActive(true).
    root->SetActive(rootActive);
    return root;
}

} // namespace engine
