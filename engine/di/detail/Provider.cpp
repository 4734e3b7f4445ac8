#include "engine/di/detail/Provider.h"

#include <algorithm>

namespace engine::di::detail {
namespace {
// The providers building on this thread, outermost first; a provider met again is a cycle.
thread_local std::vector<const ProviderBase*> building;
} // namespace

ProviderBase::BuildGuard::BuildGuard(const ProviderBase& provider) {
    if (std::find(building.begin(), building.end(), &provider) != building.end()) {
        auto first = std::find(building.begin(), building.end(), &provider);
        std::string chain;
        for (auto at = first; at != building.end(); ++at) chain += (*at)->ConcreteName() + " -> ";
        chain += provider.ConcreteName();
        throw InjectionException("Circular dependency detected while building '" + provider.ConcreteName() + "': " + chain);
    }
    building.push_back(&provider);
}

ProviderBase::BuildGuard::~BuildGuard() { building.pop_back(); }

} // namespace engine::di::detail
