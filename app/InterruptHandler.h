#pragma once
// Ctrl-C (SIGINT) and SIGTERM for the main loop while an InterruptHandler lives; the previous
// handlers come back when it goes. The signal handler only sets a flag and writes a byte to a pipe
// (both async-signal-safe), so a wait for the next real-time step wakes at once instead of sleeping on.
#include <chrono>
#include <csignal>

namespace Tumblewick::App {

class InterruptHandler {
public:
    InterruptHandler();
    ~InterruptHandler();
    InterruptHandler(const InterruptHandler&) = delete;
    InterruptHandler& operator=(const InterruptHandler&) = delete;

    bool Interrupted() const;
    // Returns at `deadline` or as soon as an interrupt arrives (also one that came before the
    // call); true when interrupted.
    bool WaitUntil(std::chrono::steady_clock::time_point deadline) const;

private:
    struct sigaction _previousInt{};
    struct sigaction _previousTerm{};
};

} // namespace Tumblewick::App
