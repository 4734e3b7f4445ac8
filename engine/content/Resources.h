#pragma once
// The built-in resources: text assets packed with the application under <content root>/Resources,
// addressed by a path relative to that folder and without extension ("TitleData/TitleData" finds
// TitleData/TitleData.json). Nothing at the path gives none. A path that is empty, absolute, holds
// ".." or a backslash, or resolves (links followed) outside the folder is refused with an
// ArgumentException: nothing outside the folder can be opened through it.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/JsonReader.h"

namespace engine {

class Resources {
public:
    // Extensions tried in this order.
    static constexpr std::array<std::string_view, 6> TextExtensions = {".txt", ".json", ".csv", ".xml", ".yaml", ".bytes"};

    static void SetRoot(std::filesystem::path root);
    // InvalidOperationException when no root was set.
    static std::filesystem::path Root();

    static std::optional<std::string> LoadText(std::string_view path);
    // The text parsed as JSON (content::ContentError naming the resource when it is not JSON).
    static std::optional<content::Json> LoadJson(std::string_view path);

    // A JSON resource read as T (by "$type" when it has one); nullptr when nothing is at the path.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto json = LoadJson(path);
        if (!json) return nullptr;
        content::ReadContext ctx(std::string(ResourceName(path)));
        return content::JsonReader::Read<std::shared_ptr<T>>(*json, ctx);
    }

    // How content errors name a resource: "Resources/TitleData/TitleData".
    static std::string ResourceName(std::string_view path);
};

} // namespace engine
