/*
 * Forwards both loads to the engine's static resources, so an absent asset comes back as the
 * engine reports it.
 */
#include "framework/core/Utils/ResourcesLoader.h"

#include "engine/content/Resources.h"

namespace Hearthkit::Utils {

std::optional<std::string> ResourcesLoader::LoadText(std::string_view path) { return engine::Resources::LoadText(path); }

std::optional<engine::content::Json> ResourcesLoader::LoadJson(std::string_view path) {
    return engine::Resources::LoadJson(path);
}

} // namespace Hearthkit::Utils
