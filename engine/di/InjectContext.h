#pragma once
// What the container knows about one request while it builds an object: which container builds it
// and which class receives the dependency. Bindings limited by WhenInjectedInto test the receiver;
// OnInstantiated and FromMethod callbacks receive the context of the object being handed out.
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/base/TypeName.h"

namespace engine::di {

class Container;

namespace detail {
template <class T>
[[noreturn]] void ThrowTypedNull() {
    throw static_cast<T*>(nullptr);
}
} // namespace detail

struct InjectContext {
    // The container that builds the object (for a bound instance: the container that holds the binding).
    engine::di::Container* Container = nullptr;
    // The class being built or injected; typeid(void) for a request made directly on the container.
    std::type_index ObjectType = typeid(void);
    std::string_view ObjectTypeName;

    template <class T>
    static InjectContext For(engine::di::Container* container) {
        InjectContext context;
        context.Container = container;
        context.ObjectType = typeid(T);
        context.ObjectTypeName = TypeName<T>();
        context._throwObjectPointer = &detail::ThrowTypedNull<T>;
        return context;
    }

    bool HasObject() const { return _throwObjectPointer != nullptr; }

    // True when the receiving class is X or derives publicly from it.
    template <class X>
    bool ObjectIs() const {
        if (ObjectType == typeid(X)) return true;
        if (!_throwObjectPointer) return false;
        // The receiving class is only known as a type_index here and X only as a template argument,
        // and C++ has no run-time "derives from" between the two. A handler for X* catches a thrown
        // T* exactly when T publicly and unambiguously derives from X, so the receiver's null pointer
        // is thrown and caught. It costs an exception per test, and only bindings limited to a
        // receiver take it, only when the receiver is not X itself. (A base-class list declared on
        // every class was the alternative; it would have to be kept by hand.)
        try {
            _throwObjectPointer();
        } catch (const X*) {
            return true;
        } catch (...) {
        }
        return false;
    }

private:
    void (*_throwObjectPointer)() = nullptr;
};

} // namespace engine::di
