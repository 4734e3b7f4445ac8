#pragma once
// IResourcesLoader over the engine's built-in resources, passing every load through unchanged: no
// cache, no log, no checks of its own (the engine refuses paths that would leave the resources folder).
#include "framework/core/Utils/IResourcesLoader.h"

namespace Hearthkit::Utils {

class ResourcesLoader final : public IResourcesLoader {
public:
    ResourcesLoader() = default;

    std::optional<std::string> LoadText(std::string_view path) override;
    std::optional<engine::content::Json> LoadJson(std::string_view path) override;
};

} // namespace Hearthkit::Utils
