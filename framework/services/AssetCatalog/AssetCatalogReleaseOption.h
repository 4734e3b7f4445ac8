#pragma once
namespace Hearthkit::AssetCatalog {

// What ReleaseAll releases; All is both, assets first.
enum class AssetCatalogReleaseOption { Assets = 1, SceneInstances = 2, All = 3 };

constexpr bool HasFlag(AssetCatalogReleaseOption option, AssetCatalogReleaseOption flag) {
    return (static_cast<int>(option) & static_cast<int>(flag)) != 0;
}

} // namespace Hearthkit::AssetCatalog
