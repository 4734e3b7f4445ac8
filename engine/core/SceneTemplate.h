#pragma once
// A scene as JSON: {"$type": "Scene", "Objects": [...root objects]} (object format in
// detail/TemplateReader.h). A Ref path in a scene starts with a root object's name
// ("Level/Container"). Reading checks the whole document as ObjectTemplate does.
//
// Install lets a SceneManager load, by key, every document of a content index whose "$type" is
// "Scene" or that has none; the SceneManager then wakes the objects after its SceneLoading signal
// (injection).
#include "engine/content/ContentDatabase.h"
#include "engine/content/JsonFwd.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Scene;
class SceneManager;

namespace detail {
class TemplatePrototype;
}

class SceneTemplate {
    struct Token {};

public:
    SceneTemplate(Token, std::shared_ptr<const content::Json> document, std::string file,
                  content::ContentDatabase* database);
    ~SceneTemplate();

    static std::shared_ptr<const SceneTemplate> FromJson(content::Json json, std::string file = "<memory>",
                                                         content::ContentDatabase* database = nullptr);
    // The document shared with the content database's cache.
    static std::shared_ptr<const SceneTemplate> FromDocument(std::shared_ptr<const content::Json> document,
                                                             std::string file, content::ContentDatabase* database);
    static std::shared_ptr<const SceneTemplate> Load(content::ContentDatabase& database, std::string_view key);

    // Builds the objects into a scene that is being loaded (InvalidOperationException for a scene
    // that is already loaded or unloaded: its objects would wake half-built).
    void Fill(const std::shared_ptr<Scene>& scene) const;

    // `database` must outlive the manager's use of it.
    static void Install(SceneManager& scenes, content::ContentDatabase& database);

private:
    std::unique_ptr<detail::TemplatePrototype> _prototype;
};

} // namespace engine
