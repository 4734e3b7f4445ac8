/*
 * Turns a stored exception into log text by rethrowing it to learn its dynamic type, then
 * recursing through the causes an Exception carries.
 */
#include "engine/base/Exceptions.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

std::string Demangle(const char* mangled) {
    int status = 0;
    // The returned buffer comes from malloc, so std::free has to release it, not delete.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) return "(no exception)";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::string text = Demangle(typeid(e).name()) + ": " + e.what();
        if (const auto* withCause = dynamic_cast<const Exception*>(&e); withCause && withCause->InnerException())
            text += " ---> " + DescribeException(withCause->InnerException());
        return text;
    } catch (...) {
        // catch (...) binds no object, so the ABI supplies the type: a thrown int gives "int: (not
        // a std::exception)".
        const std::type_info* type = abi::__cxa_current_exception_type();
        return (type ? Demangle(type->name()) : std::string("unknown")) + ": (not a std::exception)";
    }
}

} // namespace engine
