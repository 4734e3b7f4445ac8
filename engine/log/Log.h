#pragma once
// The engine's log. Every message goes to the sinks (stderr by default) and is reported, with its
// text, stack trace and type, to the registered listeners on the thread that wrote it.
//
// Re-entrancy: a message written on a thread that is already inside a log listener is written to
// the sinks but not reported again. That is what stops a listener that logs (the framework's
// lifecycle hooks feed engine errors back into its logger) from feeding itself without end.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* ToString(LogType type);

// How much a message matters, for what the console shows: Verbose and Info messages are both of
// the kind Log (listeners see one kind), told apart only here. Errors, asserts and exceptions are
// of Error severity, so no console level hides them.
enum class LogSeverity : int { Verbose = 1, Info = 2, Warning = 3, Error = 4 };

const char* ToString(LogSeverity severity);

struct LogMessage {
    std::string Condition;
    std::string StackTrace;
    LogType Type = LogType::Log;
    LogSeverity Severity = LogSeverity::Info;
};

// The tag the console writes before a message: "Verbose" or "Info" for the kind Log, else the
// kind's own name ("Warning", "Error", "Assert", "Exception").
const char* Tag(const LogMessage& message);

// The stderr sink writes "[Tag] condition", the stack trace under exceptions, with control
// characters and invalid UTF-8 escaped (EscapeControlCharacters), for messages at or above the
// console level.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogMessage& message) = 0;
};

class Log {
public:
    using Listener = std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;
    using Token = std::uint64_t;

    // Both of the kind Log; Verbose is of Verbose severity.
    static void Verbose(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assert(std::string_view message);
    // The exception's "Type: message" text, with the stack captured where it is logged.
    static void Exception(const std::exception_ptr& error);
    template <class E>
        requires(!std::is_same_v<std::decay_t<E>, std::exception_ptr>)
    static void Exception(const E& error) {
        Exception(std::make_exception_ptr(error));
    }

    // Writes one message, of the severity of its type (Info for Log). An empty stack trace is
    // captured here for errors, asserts and exceptions.
    static void Write(LogType type, std::string condition, std::string stackTrace = {});

    // Listeners hear every message from every thread ("threaded" notification).
    static Token AddListener(Listener listener);
    static bool RemoveListener(Token token);

    static Token AddSink(std::shared_ptr<ILogSink> sink);
    static bool RemoveSink(Token token);
    // The stderr sink; on unless switched off (tests that capture switch it off).
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
    // The least severity the stderr sink writes (Verbose, everything, unless set); other sinks
    // and the listeners get every message.
    static void SetConsoleLevel(LogSeverity level);
    static LogSeverity ConsoleLevel();

    // True while the calling thread is inside a log listener.
    static bool InListener();
};

// Records messages for tests while it lives; safe to write from any thread. Silences the
// console sink while installed unless asked not to.
class LogCapture {
public:
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogMessage> Messages() const;
    std::vector<std::string> Conditions(LogType type) const;
    std::size_t Count(LogType type) const;
    bool Contains(std::string_view text) const;
    bool Contains(LogType type, std::string_view text) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> _sink;
    Log::Token _token = 0;
    bool _silenced = false;
};

// The text with every control character other than tab and line feed written as an escape: C0
// controls and DEL as "\x1b", C1 controls (UTF-8 U+0080 to U+009F) as "\u009b", and every byte
// that is not part of well-formed UTF-8 (a stray continuation byte, a cut or overlong sequence, a
// surrogate, a code point past U+10FFFF) as "\xff". Text from content passes through it before it
// reaches a terminal, where an ESC or CSI would start a command and invalid bytes garble the line.
std::string EscapeControlCharacters(std::string_view text);

// The calling thread's stack as text, one frame a line, without source positions.
std::string CaptureStackTrace(int skipFrames = 0);

} // namespace engine
