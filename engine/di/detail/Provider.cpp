/*
 * Hands out a provider's object, from its cache or by running its factory, while two per-thread
 * stacks record what is being built. One holds providers and finds cycles by address, the other
 * holds class names for error texts. Scoped guards push and pop both, so an exception unwinds them
 * too.
 */
#include "engine/di/detail/Provider.h"

#include <algorithm>

namespace engine::di::detail {
namespace {
// The providers building on this thread, outermost first; a provider met again is a cycle.
thread_local std::vector<const ProviderBase*> building;
thread_local std::vector<std::string_view> chain;
} // namespace

// Entering A, B, B lists 'A' -> 'B'; _pushed keeps the second B from popping the first one's
// entry. Only a view is stored, so the name must outlive the guard.
BuildChain::BuildChain(std::string_view typeName) : _pushed(chain.empty() || chain.back() != typeName) {
    if (_pushed) chain.push_back(typeName);
}

BuildChain::~BuildChain() {
    if (_pushed) chain.pop_back();
}

std::string BuildChain::Describe() {
    std::string text;
    for (auto name : chain) {
        if (!text.empty()) text += " -> ";
        text += "'";
        text += name;
        text += "'";
    }
    return text;
}

ProviderBase::BuildGuard::BuildGuard(const ProviderBase& provider) {
    if (std::find(building.begin(), building.end(), &provider) != building.end()) {
        auto first = std::find(building.begin(), building.end(), &provider);
        std::string chain;
        // Starts at the first occurrence: with A, B, C building and B asked for again, the text
        // reads B -> C -> B.
        for (auto at = first; at != building.end(); ++at) chain += (*at)->ConcreteName() + " -> ";
        chain += provider.ConcreteName();
        throw InjectionException("Circular dependency detected while building '" + provider.ConcreteName() + "': " + chain);
    }
    building.push_back(&provider);
}

ProviderBase::BuildGuard::~BuildGuard() { building.pop_back(); }

std::shared_ptr<void> Provider::Get() {
    if (GetScope() == Scope::Single && _instance) return _instance;
    if (!_factory) throw InjectionException("The binding of '" + ConcreteName() + "' was released with its container");
    BuildGuard guard(*this);
    BuildChain chain(ConcreteName());
    InjectContext context = _context(Owner());
    std::shared_ptr<void> made = _factory(context);
    if (!made) throw InjectionException("The binding of '" + ConcreteName() + "' produced no instance");
    // Cached before the callbacks run, so a callback that asks for this object again gets it from
    // the early return instead of a cycle error.
    if (GetScope() == Scope::Single) _instance = made;
    for (const auto& callback : _callbacks) callback(context, made);
    return made;
}

} // namespace engine::di::detail
