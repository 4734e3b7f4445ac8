#include "app/InterruptHandler.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>

namespace Tumblewick::App {
namespace {

// A self-pipe: the handler writes a byte, the wait polls the read end. (A semaphore would do as well,
// but sem_clockwait is not seen by the thread sanitizer, which then holds the signal back.)
std::atomic<bool> g_interrupted{false};
int g_wakeRead = -1;
int g_wakeWrite = -1;

extern "C" void OnInterrupt(int) {
    const int savedErrno = errno;
    g_interrupted.store(true);
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_wakeWrite, &byte, 1); // full pipe: a wake is pending anyway
    errno = savedErrno;
}

void DrainWakes() {
    char bytes[64];
    while (::read(g_wakeRead, bytes, sizeof bytes) > 0) {
    }
}

} // namespace

InterruptHandler::InterruptHandler() {
    if (g_wakeRead < 0) {
        int fds[2];
        if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
            g_wakeRead = fds[0];
            g_wakeWrite = fds[1];
        }
    }
    g_interrupted.store(false);
    DrainWakes();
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
    while (!g_interrupted.load()) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) break;
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        timespec timeout{};
        timeout.tv_sec = static_cast<std::time_t>(seconds.count());
        timeout.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count());
        pollfd wake{g_wakeRead, POLLIN, 0};
        ::ppoll(&wake, 1, &timeout, nullptr); // returns on a wake byte, a signal (EINTR) or the timeout
    }
    return g_interrupted.load();
}

} // namespace Tumblewick::App
