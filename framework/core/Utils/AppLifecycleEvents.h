#pragma once
// Feeds failures that arise outside the framework's own logging calls into HKLogger: errors and
// exceptions reported by the engine's log (from any thread, the logger's own output included) and
// task failures that nobody observed.
//
// Subscribes when created; unsubscribes when the application quits, or when destroyed before that
// (at Destroy, or when freed if it never woke).
// The handlers keep no state and touch no member, so a report already under way on another thread
// while the component goes away uses nothing of it.
//
// Feedback: HKLogger::Error writes to the engine's log, which reports it back here, and the stack
// trace goes to HKLogger::Error again. A message written while a handler runs on the same thread
// is not reported again (the engine's log guarantees it, and a per-thread guard here stands in if
// it did not), so one own error gives exactly two ErrorLoggedEvents: its stack trace, then its text.
#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/tasks/TaskScheduler.h"

#include <exception>
#include <string>

namespace Hearthkit::Utils {

class AppLifecycleEvents : public engine::Component {
public:
    AppLifecycleEvents();
    ~AppLifecycleEvents() override;

protected:
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    friend struct AppLifecycleEventsAccess; // tests reach the handlers directly

    void Subscribe();
    void Unsubscribe();

    static void LogMessageReceived(const std::string& condition, const std::string& stacktrace, engine::LogType logType);
    static void LogError(const std::string& condition, std::string stacktrace);
    static void LogException(const std::string& condition, std::string stacktrace);
    static void LogException(const std::string& condition, const std::exception_ptr& exception);
    // Replaces a null or empty text with the current call stack.
    static void GetStacktrace(std::string& stacktrace);
    static void UnobservedTaskException(const void* sender, engine::UnobservedTaskExceptionEventArgs& args);

    engine::TaskScheduler::Token _unobservedSubscription = 0;
    engine::Log::Token _logSubscription = 0;
};

} // namespace Hearthkit::Utils
