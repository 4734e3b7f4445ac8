/*
 * Finds a shared object in the directory of the running executable, through /proc/self/exe, and
 * maps it into the process.
 */
#include "app/BackEndModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace Tumblewick::App {

bool LoadBackEndModule(const std::string& fileName, const std::string& what, std::string& why) {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        why = "cannot find the executable for " + what + ": " + error.message();
        return false;
    }
    const auto path = executable.parent_path() / fileName;
    if (!std::filesystem::exists(path, error)) {
        why = what + " " + path.string() + " is missing";
        return false;
    }
    // RTLD_NOW resolves the functions here, so a missing one fails this call and not a later use.
    // The handle is not kept or closed, which leaves the module mapped.
    if (!dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        const char* failure = dlerror();
        why = "cannot load " + what + ": " + std::string(failure ? failure : path.string());
        return false;
    }
    return true;
}

} // namespace Tumblewick::App
