#pragma once
// An object template: one object with its components, their authored fields and its children,
// read from JSON (the object format is in detail/TemplateReader.h; the document may carry
// "$type": "ObjectTemplate" and "$key"). A component field of type content::Ref<T> names another
// object of the template by its path from the root ("Body/Hand"; "." is the root itself).
//
// Reading checks everything a later Instantiate relies on: the structure, the component types and
// their fields, and that every Ref finds its target. Errors are ContentErrors naming the file and
// JSON path.
//
// Reading compiles the document once (detail/TemplatePrototype.h); Instantiate makes the objects
// and their components from that, resolves the Refs, calls
// `beforeWake` (where injection goes) and only then activates the root, so the first hooks see
// complete objects.
#include "engine/content/ContentDatabase.h"
#include "engine/content/JsonFwd.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
namespace detail {
class TemplatePrototype;
}

class GameObject;
class Scene;
class Transform;

class ObjectTemplate {
public:
    using BeforeWake = std::function<void(const std::shared_ptr<GameObject>& root)>;

    // `database` serves asset references inside component fields; it must outlive the template.
    static std::shared_ptr<const ObjectTemplate> FromJson(content::Json json, std::string file = "<memory>",
                                                          content::ContentDatabase* database = nullptr);
    // The template stored under `key` (ContentNotFound when the index has no such key).
    static std::shared_ptr<const ObjectTemplate> Load(content::ContentDatabase& database, std::string_view key);

    const std::string& File() const;
    // The root object's name.
    const std::string& Name() const { return _name; }

    // A new instance under `parent`, with the root's authored values as its local values.
    std::shared_ptr<GameObject> Instantiate(const std::shared_ptr<Transform>& parent,
                                            const BeforeWake& beforeWake = {}) const;
    // A new instance at the root of `scene` (the active scene when null).
    std::shared_ptr<GameObject> Instantiate(const std::shared_ptr<Scene>& scene = nullptr,
                                            const BeforeWake& beforeWake = {}) const;

    // The document shared with the content database's cache.
    static std::shared_ptr<const ObjectTemplate> FromDocument(std::shared_ptr<const content::Json> document,
                                                              std::string file, content::ContentDatabase* database);

private:
    struct Token {};

public:
    ObjectTemplate(Token, std::shared_ptr<const content::Json> document, std::string file,
                   content::ContentDatabase* database);
    ~ObjectTemplate();

private:
    std::shared_ptr<GameObject> Build(const std::shared_ptr<Scene>& scene, const std::shared_ptr<Transform>& parent,
                                      const BeforeWake& beforeWake) const;

    std::unique_ptr<detail::TemplatePrototype> _prototype;
    std::string _name;
};

} // namespace engine
