#pragma once
// Binds the authored settings, the title-data service, the resources loader and the built-in and
// cached loaders under their ids. A remote loader would be bound under "RemoteTitleDataLoader".
#include <memory>

#include "framework/core/Installers/BaseInstaller.h"
#include "framework/services/TitleData/TitleDataSettings.h"

namespace Hearthkit::TitleData {

class TitleDataInstaller : public Installers::BaseInstaller {
public:
    std::shared_ptr<TitleDataSettings> Settings = std::make_shared<TitleDataSettings>();

    void Install(engine::di::Container& container) override;
    static void Describe(engine::content::Fields<TitleDataInstaller>& fields);
};

} // namespace Hearthkit::TitleData
