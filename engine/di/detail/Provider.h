#pragma once
// A provider makes the object behind one or more bindings: it holds the factory, the scope (one
// instance or a new one per request), the cached instance and the OnInstantiated callbacks. It is not
// typed, so a binding compiles little code of its own: the object is held as a shared_ptr<void> to
// its concrete class, and only a contract, which knows both classes, turns it into its interface.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/di/InjectContext.h"
#include "engine/di/InjectionException.h"

namespace engine::di::detail {

enum class Scope { Unset, Single, Transient };

// The classes being built on this thread, outermost first, so that an error can name the whole chain.
// One entry per object: a class entered twice in a row (a provider and the construction it runs)
// is listed once.
class BuildChain {
public:
    explicit BuildChain(std::string_view typeName);
    ~BuildChain();
    BuildChain(const BuildChain&) = delete;
    BuildChain& operator=(const BuildChain&) = delete;

    // "'A' -> 'B' -> 'C'", or empty when nothing is being built.
    static std::string Describe();

private:
    bool _pushed;
};

class ProviderBase {
public:
    ProviderBase(engine::di::Container* owner, std::string concreteName, Scope scope)
        : _owner(owner), _concreteName(std::move(concreteName)), _scope(scope) {}
    virtual ~ProviderBase() = default;
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;

    const std::string& ConcreteName() const { return _concreteName; }
    Scope GetScope() const { return _scope; }
    engine::di::Container* Owner() const { return _owner; }

    virtual bool HasInstance() const = 0;
    // Makes the object now (non-lazy bindings at start-up).
    virtual void Create() = 0;
    // Drops the cached instance and everything the provider holds (container teardown).
    virtual void Release() = 0;

protected:
    // Marks the provider as building for the current thread; a second entry is a cycle.
    class BuildGuard {
    public:
        explicit BuildGuard(const ProviderBase& provider);
        ~BuildGuard();
        BuildGuard(const BuildGuard&) = delete;
        BuildGuard& operator=(const BuildGuard&) = delete;
    };

private:
    engine::di::Container* _owner;
    std::string _concreteName;
    Scope _scope;
};

// Makes and keeps the object of one concrete class without naming it: the object travels as a
// shared_ptr<void> to the concrete class, and each contract upcasts it to its interface.
class Provider final : public ProviderBase {
public:
    using Factory = std::function<std::shared_ptr<void>(InjectContext&)>;
    using Callback = std::function<void(InjectContext&, const std::shared_ptr<void>&)>;
    // The context of the object being handed out (InjectContext::For<C>).
    using ContextMaker = InjectContext (*)(engine::di::Container*);

    Provider(engine::di::Container* owner, std::string concreteName, Scope scope, ContextMaker context, Factory factory)
        : ProviderBase(owner, std::move(concreteName), scope), _context(context), _factory(std::move(factory)) {}

    void AddCallbacks(const std::vector<Callback>& callbacks) {
        _callbacks.insert(_callbacks.end(), callbacks.begin(), callbacks.end());
    }

    std::shared_ptr<void> Get();

    bool HasInstance() const override { return _instance != nullptr; }
    void Create() override { (void)Get(); }
    void Release() override {
        _instance.reset();
        _factory = nullptr;
        _callbacks.clear();
    }

private:
    ContextMaker _context;
    Factory _factory;
    std::vector<Callback> _callbacks;
    std::shared_ptr<void> _instance;
};

} // namespace engine::di::detail
