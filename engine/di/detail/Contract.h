#pragma once
// One way to ask for a provider's object: as interface I, optionally under an id and limited to a
// receiving class. Contracts of one type are kept in binding order.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/di/InjectContext.h"
#include "engine/di/detail/Provider.h"

namespace engine::di::detail {

struct BindingSettings {
    std::optional<std::string> Id;
    // Empty: any receiver, including a request made directly on the container.
    std::function<bool(const InjectContext& receiver)> Condition;
    std::string ConditionName;
    bool NonLazy = false;
    detail::Scope Lifetime = detail::Scope::Unset;
};

class ContractBase {
public:
    ContractBase(std::shared_ptr<detail::Provider> provider, const BindingSettings& settings, std::size_t order)
        : _provider(std::move(provider)), _id(settings.Id), _condition(settings.Condition), _order(order) {}
    virtual ~ContractBase() = default;

    detail::Provider& Provider() const { return *_provider; }
    const std::optional<std::string>& Id() const { return _id; }
    bool HasCondition() const { return static_cast<bool>(_condition); }
    bool Accepts(const InjectContext& receiver) const { return !_condition || _condition(receiver); }
    std::size_t Order() const { return _order; }

private:
    std::shared_ptr<detail::Provider> _provider;
    std::optional<std::string> _id;
    std::function<bool(const InjectContext&)> _condition;
    std::size_t _order;
};

// The provider's object as I: the upcast from the concrete class is the one typed part.
template <class I>
class Contract final : public ContractBase {
public:
    using Upcast = std::shared_ptr<I> (*)(std::shared_ptr<void> made);

    Contract(std::shared_ptr<detail::Provider> provider, const BindingSettings& settings, std::size_t order, Upcast upcast)
        : ContractBase(std::move(provider), settings, order), _upcast(upcast) {}
    std::shared_ptr<I> Get() { return _upcast(Provider().Get()); }

private:
    Upcast _upcast;
};

// made points to a C (a provider of C made it).
template <class I, class C>
std::shared_ptr<I> UpcastTo(std::shared_ptr<void> made) {
    return std::static_pointer_cast<C>(std::move(made));
}

} // namespace engine::di::detail
