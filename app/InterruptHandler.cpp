#include "app/InterruptHandler.h"

#include <semaphore.h>

#include <atomic>
#include <cerrno>
#include <ctime>

namespace Tumblewick::App {
namespace {

std::atomic<bool> g_interrupted{false};
sem_t g_wake;
std::atomic<bool> g_wakeReady{false};

extern "C" void OnInterrupt(int) {
    g_interrupted.store(true);
    sem_post(&g_wake);
}

} // namespace

InterruptHandler::InterruptHandler() {
    if (!g_wakeReady.exchange(true)) sem_init(&g_wake, 0, 0);
    g_interrupted.store(false);
    while (sem_trywait(&g_wake) == 0) {
    }
    struct sigaction action{};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a blocked wait returns with EINTR too
    sigaction(SIGINT, &action, &_previousInt);
    sigaction(SIGTERM, &action, &_previousTerm);
}

InterruptHandler::~InterruptHandler() {
    sigaction(SIGINT, &_previousInt, nullptr);
    sigaction(SIGTERM, &_previousTerm, nullptr);
}

bool InterruptHandler::Interrupted() const { return g_interrupted.load(); }

bool InterruptHandler::WaitUntil(std::chrono::steady_clock::time_point deadline) const {
    // steady_clock is CLOCK_MONOTONIC, which sem_clockwait can wait on.
    const auto since = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    timespec until{};
    until.tv_sec = static_cast<std::time_t>(seconds.count());
    until.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
    while (!g_interrupted.load()) {
        if (sem_clockwait(&g_wake, CLOCK_MONOTONIC, &until) == 0) break;
        if (errno != EINTR) break; // the deadline passed
        // another signal interrupted the wait: look at the flag and wait on
    }
    return g_interrupted.load();
}

} // namespace Tumblewick::App
