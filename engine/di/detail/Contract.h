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
    ContractBase(ProviderBase& provider, const BindingSettings& settings, std::size_t order)
        : _provider(&provider), _id(settings.Id), _condition(settings.Condition), _order(order) {}
    virtual ~ContractBase() = default;

    ProviderBase& Provider() const { return *_provider; }
    const std::optional<std::string>& Id() const { return _id; }
    bool HasCondition() const { return static_cast<bool>(_condition); }
    bool Accepts(const InjectContext& receiver) const { return !_condition || _condition(receiver); }
    std::size_t Order() const { return _order; }

private:
    ProviderBase* _provider;
    std::optional<std::string> _id;
    std::function<bool(const InjectContext&)> _condition;
    std::size_t _order;
};

template <class I>
class Contract : public ContractBase {
public:
    using ContractBase::ContractBase;
    virtual std::shared_ptr<I> Get() = 0;
};

template <class I, class C>
class TypedContract final : public Contract<I> {
public:
    TypedContract(std::shared_ptr<detail::Provider<C>> provider, const BindingSettings& settings, std::size_t order)
        : Contract<I>(*provider, settings, order), _provider(std::move(provider)) {}
    std::shared_ptr<I> Get() override { return _provider->Get(); }

private:
    std::shared_ptr<detail::Provider<C>> _provider;
};

} // namespace engine::di::detail
