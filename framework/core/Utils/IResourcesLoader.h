#pragma once
// Loads assets from the built-in resources (packed with the application, addressed by a path
// relative to the resources root, without extension). Nothing at the path gives none; the caller
// decides what that means.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/Json.h"
#include "engine/content/JsonReader.h"

namespace Hearthkit::Utils {

class IResourcesLoader {
public:
    virtual ~IResourcesLoader() = default;

    // The text asset at the path, or none.
    virtual std::optional<std::string> LoadText(std::string_view path) = 0;
    // The JSON asset at the path, or none.
    virtual std::optional<engine::content::Json> LoadJson(std::string_view path) = 0;

    // The JSON asset at the path read as T (by its "$type" when it has one), or null.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        std::optional<engine::content::Json> json = LoadJson(path);
        if (!json) return nullptr;
        engine::content::ReadContext ctx("Resources/" + std::string(path));
        return engine::content::JsonReader::Read<std::shared_ptr<T>>(*json, ctx);
    }
};

} // namespace Hearthkit::Utils
