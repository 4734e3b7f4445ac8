#pragma once
// The installer of a back end that can run beside others of the same service.
#include "framework/core/Installers/BaseAdapterInstaller.h"

#include <string_view>

namespace Hearthkit::Installers {

class MultipleAdapterInstaller : public BaseAdapterInstaller {
public:
    // A fixed upper-case text naming the service and back end, e.g. "ANALYTICS_DEBUG". Nothing reads
    // it: adapter installers bind their back ends under ids of their own.
    virtual std::string_view Id() const = 0;

    static void Describe(engine::content::Fields<MultipleAdapterInstaller>& fields);

protected:
    MultipleAdapterInstaller() = default;
};

} // namespace Hearthkit::Installers
