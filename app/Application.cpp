#include "app/Application.h"

#include <fmt/format.h>

#include <cstdio>

namespace tumblewick::app {
namespace {
constexpr const char* kHelp =
    "Usage: tumblewick [options]\n"
    "  --help            show this help\n"
    "  --version         print the version\n";
}

int Run(const std::vector<std::string>& args) {
    for (const auto& arg : args) {
        if (arg == "--help") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (arg == "--version") {
            fmt::print("tumblewick {}\n", TW_VERSION);
            return 0;
        }
    }
    std::fputs(kHelp, stdout);
    return 0;
}

int Main(int argc, char** argv) { return Run(std::vector<std::string>(argv + 1, argv + argc)); }

} // namespace tumblewick::app
