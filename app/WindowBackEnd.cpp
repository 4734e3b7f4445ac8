#include "app/WindowBackEnd.h"

#include <optional>

namespace Tumblewick::App {
namespace {
std::optional<WindowBackEnd>& Registered() {
    static std::optional<WindowBackEnd> backEnd;
    return backEnd;
}
} // namespace

void RegisterWindowBackEnd(WindowBackEnd backEnd) { Registered() = std::move(backEnd); }

const WindowBackEnd* RegisteredWindowBackEnd() { return Registered() ? &*Registered() : nullptr; }

} // namespace Tumblewick::App
