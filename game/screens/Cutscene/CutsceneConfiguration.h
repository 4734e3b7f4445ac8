#pragma once
// Which scene plays a cutscene: authored, one per cutscene name.
#include <memory>
#include <vector>

#include "engine/content/Fields.h"
#include "framework/services/AssetCatalog/AssetAddress.h"
#include "game/services/Cutscene/CutsceneNames.h"

namespace Tumblewick::Cutscene {

class CutsceneConfiguration {
public:
    CutsceneConfiguration() = default;
    CutsceneConfiguration(CutsceneNames name, Hearthkit::AssetCatalog::AssetAddress scene) : Name(name), Scene(std::move(scene)) {}
    virtual ~CutsceneConfiguration() = default;

    CutsceneNames Name{};
    Hearthkit::AssetCatalog::AssetAddress Scene;

    static void Describe(engine::content::Fields<CutsceneConfiguration>& fields) {
        fields.Field("Name", &CutsceneConfiguration::Name);
        fields.Field("Scene", &CutsceneConfiguration::Scene);
    }
};

// The authored configurations, in their order; bound for the cutscene service alone.
struct CutsceneConfigurations {
    std::vector<std::shared_ptr<const CutsceneConfiguration>> Items;
};

} // namespace Tumblewick::Cutscene
