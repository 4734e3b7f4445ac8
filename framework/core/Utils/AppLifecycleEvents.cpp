/*
 * Routes engine log reports and unobserved task failures into HKLogger through static handlers.
 * The constructor registers both handlers and keeps their tokens; quitting, destroying and
 * destruction all end in the same Unsubscribe, whichever comes first. Errors and exceptions from
 * the log are forwarded as stack traces, and other known log types are ignored.
 */
#include "framework/core/Utils/AppLifecycleEvents.h"

#include "engine/base/Exceptions.h"
#include "framework/core/Logger/HKLogger.h"

#include <string>

namespace Hearthkit::Utils {
namespace {

// Set while this thread runs LogMessageReceived: a message that arrives meanwhile is its own echo.
thread_local bool t_handlingLogMessage = false;

// Resets the flag on every way out of the handler, including the throw for an unknown log type; a
// flag left set would silence this thread's later reports.
struct HandlingScope {
    HandlingScope() { t_handlingLogMessage = true; }
    ~HandlingScope() { t_handlingLogMessage = false; }
    HandlingScope(const HandlingScope&) = delete;
    HandlingScope& operator=(const HandlingScope&) = delete;
};

} // namespace

AppLifecycleEvents::AppLifecycleEvents() { Subscribe(); }

AppLifecycleEvents::~AppLifecycleEvents() { Unsubscribe(); }

void AppLifecycleEvents::OnApplicationQuit() { Unsubscribe(); }

void AppLifecycleEvents::OnDestroy() { Unsubscribe(); }

void AppLifecycleEvents::Subscribe() {
    _unobservedSubscription = engine::TaskScheduler::AddUnobservedTaskExceptionHandler(&UnobservedTaskException);
    _logSubscription = engine::Log::AddListener(&LogMessageReceived);
}

void AppLifecycleEvents::Unsubscribe() {
    // A token of 0 means not subscribed. Clearing both tokens below makes a repeated call do
    // nothing, as when quit is followed by destroy and then the destructor.
    if (_unobservedSubscription) engine::TaskScheduler::RemoveUnobservedTaskExceptionHandler(_unobservedSubscription);
    if (_logSubscription) engine::Log::RemoveListener(_logSubscription);
    _unobservedSubscription = 0;
    _logSubscription = 0;
}

void AppLifecycleEvents::LogMessageReceived(const std::string& condition, const std::string& stacktrace,
                                            engine::LogType logType) {
    if (t_handlingLogMessage) return;
    HandlingScope scope;
    switch (logType) {
        case engine::LogType::Error:
            LogError(condition, stacktrace);
            return;
        case engine::LogType::Assert:
        case engine::LogType::Warning:
        case engine::LogType::Log:
            return;
        case engine::LogType::Exception:
            LogException(condition, stacktrace);
            return;
    }
    // Raised into the engine's notification, which catches it.
    throw engine::ArgumentOutOfRangeException("logType", std::to_string(static_cast<int>(logType)));
}

// The trace is taken by value so that GetStacktrace can fill it in; the message text itself is not
// passed on.
void AppLifecycleEvents::LogError(const std::string&, std::string stacktrace) {
    GetStacktrace(stacktrace);
    Logger::HKLogger::Error(stacktrace);
}

void AppLifecycleEvents::LogException(const std::string& condition, std::string stacktrace) {
    GetStacktrace(stacktrace);
    // The log delivers only text, so the trace is wrapped in a new engine::Exception to fit the
    // logger's exception path, which ignores the level.
    LogException(condition, std::make_exception_ptr(engine::Exception(stacktrace)));
}

void AppLifecycleEvents::LogException(const std::string&, const std::exception_ptr& exception) {
    Logger::HKLogger::Exception(exception);
}

void AppLifecycleEvents::GetStacktrace(std::string& stacktrace) {
    if (stacktrace.empty()) stacktrace = engine::CaptureStackTrace();
}

// Arguments without an exception are skipped, since the pointer is dereferenced to make the copy
// that is logged.
void AppLifecycleEvents::UnobservedTaskException(const void*, engine::UnobservedTaskExceptionEventArgs& args) {
    if (args.Exception) Logger::HKLogger::Exception(std::make_exception_ptr(*args.Exception));
}

} // namespace Hearthkit::Utils
