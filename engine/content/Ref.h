#pragma once
// A reference from one object of a template (scene or object template) to another object of the same
// template, authored as its path text relative to the template root ("Body/Hand"). Reading stores
// only the path; whoever builds the template's objects resolves every Ref afterwards, once all its
// objects exist (TypeInfo::ForEachRef finds them), through a ReferenceResolver.
//
// The target is held weakly: objects are owned by their scene.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>
#include <utility>

namespace engine::content {

// Finds the object at a path and hands it over as std::shared_ptr<T> for the asked type T, inside
// the std::any (typed, never a void pointer), or an empty std::any when nothing there is a T.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual std::any Resolve(std::string_view path, std::type_index type) const = 0;
};

class RefBase {
public:
    virtual ~RefBase() = default;

    const std::string& Path() const noexcept { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }
    // An authored reference (a path) as opposed to none.
    bool IsSet() const noexcept { return !_path.empty(); }

    virtual std::type_index TargetType() const = 0;
    // Looks the path up; false when a path is set and nothing fits (the target is then empty).
    virtual bool Resolve(const ReferenceResolver& resolver) = 0;

protected:
    RefBase() = default;
    explicit RefBase(std::string path) : _path(std::move(path)) {}
    RefBase(const RefBase&) = default;
    RefBase& operator=(const RefBase&) = default;

    std::string _path;
};

template <class T>
class Ref final : public RefBase {
public:
    Ref() = default;
    explicit Ref(std::string path) : RefBase(std::move(path)) {}

    std::shared_ptr<T> Get() const { return _target.lock(); }
    void Set(const std::shared_ptr<T>& target) { _target = target; }

    std::type_index TargetType() const override { return typeid(T); }

    bool Resolve(const ReferenceResolver& resolver) override {
        _target.reset();
        if (_path.empty()) return true;
        std::any found = resolver.Resolve(_path, typeid(T));
        if (!found.has_value()) return false;
        _target = std::any_cast<std::shared_ptr<T>>(found);
        return true;
    }

private:
    std::weak_ptr<T> _target;
};

// Called for each Ref inside an object, nested records, lists and owned objects included. Remembers
// the objects it has entered so shared objects are visited once and cycles end.
class RefVisitor {
public:
    explicit RefVisitor(std::function<void(RefBase&)> onRef) : _onRef(std::move(onRef)) {}

    void operator()(RefBase& ref) const { _onRef(ref); }
    // False when the object was entered before.
    bool Enter(const void* identity) const {
        if (!_first) {
            _first = identity; // most visits enter one object: no set for it
            return true;
        }
        return identity != _first && _entered.insert(identity).second;
    }

private:
    std::function<void(RefBase&)> _onRef;
    mutable const void* _first = nullptr;
    mutable std::unordered_set<const void*> _entered;
};

} // namespace engine::content
