#pragma once
// Binds the pools' model for the service alone, the pool service and the pool factory.
#include "framework/core/Installers/BaseInstaller.h"

namespace Hearthkit::Pool {

class PoolInstaller : public Installers::BaseInstaller {
public:
    void Install(engine::di::Container& container) override;
    static void Describe(engine::content::Fields<PoolInstaller>& fields);
};

} // namespace Hearthkit::Pool
