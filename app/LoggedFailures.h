#pragma once
// Counts the errors and exceptions written to the engine log while it lives (content errors are
// logged as exceptions), so a headless run can report failure in its exit status.
#include <atomic>
#include <cstddef>
#include <memory>

#include "engine/log/Log.h"

namespace Tumblewick::App {

class LoggedFailures {
public:
    LoggedFailures();
    ~LoggedFailures();
    LoggedFailures(const LoggedFailures&) = delete;
    LoggedFailures& operator=(const LoggedFailures&) = delete;

    std::size_t Count() const;

private:
    struct Sink;
    std::shared_ptr<Sink> _sink;
    engine::Log::Token _token = 0;
};

} // namespace Tumblewick::App
