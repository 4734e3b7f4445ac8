/*
 * Builds log messages and delivers them, on the thread that wrote them, to stderr, then to the
 * registered sinks, then to the listeners. The shared state sits in one registry: two
 * copy-on-write lists behind a mutex, and atomics for the console settings. The public write
 * functions end in WriteMessage, which takes a snapshot of both lists and calls out with the mutex
 * released. A per-thread depth counter keeps a message written inside a listener from being
 * reported again. LogCapture joins the same path as an ordinary sink, and the escaping functions
 * near the end prepare text for the console.
 */
#include "engine/log/Log.h"

#include "engine/base/Exceptions.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <iostream>

namespace engine {
namespace {

struct Registry {
    // Values are held through shared pointers, so copying a list for an edit copies pointers, and
    // a snapshot keeps its listeners and sinks alive after they are removed.
    template <class T>
    struct Entry {
        Log::Token Token;
        T Value;
    };
    using Listeners = std::vector<Entry<std::shared_ptr<Log::Listener>>>;
    using Sinks = std::vector<Entry<std::shared_ptr<ILogSink>>>;

    std::mutex Mutex;
    // Immutable lists swapped under the mutex: a writer copies the pointer, never the list.
    std::shared_ptr<const Listeners> ListenerList = std::make_shared<Listeners>();
    std::shared_ptr<const Sinks> SinkList = std::make_shared<Sinks>();
    // Listeners and sinks draw from one counter, so a token of one list matches nothing in the
    // other. It starts at 1, which leaves 0, the initial token of LogCapture, unused.
    std::atomic<Log::Token> NextToken{1};
    std::atomic<bool> Console{true};
    std::atomic<int> ConsoleLevel{static_cast<int>(LogSeverity::Verbose)};
};

Registry& Reg() {
    static Registry* registry = new Registry(); // never destroyed: logging may happen during exit
    return *registry;
}

// Per thread, so a listener running on one thread does not stop another thread's messages from
// being reported.
thread_local int t_listenerDepth = 0;

// Verbose is not among the results: the kind Log maps to Info, which is why Log::Verbose builds
// its message itself instead of going through Write.
LogSeverity SeverityOf(LogType type) {
    switch (type) {
        case LogType::Log: return LogSeverity::Info;
        case LogType::Warning: return LogSeverity::Warning;
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception: return LogSeverity::Error;
    }
    // Reached only by a value outside the enumerators, which then counts as an error.
    return LogSeverity::Error;
}

void WriteConsole(const LogMessage& message) {
    // One buffer and one fwrite keep the tag, text and trace of a message together when several
    // threads write.
    std::string line = std::string("[") + Tag(message) + "] " + EscapeControlCharacters(message.Condition) + "\n";
    if (message.Type == LogType::Exception && !message.StackTrace.empty())
        line += EscapeControlCharacters(message.StackTrace) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr); // fputs would stop at an embedded NUL
}

} // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Unknown";
}

const char* ToString(LogSeverity severity) {
    switch (severity) {
        case LogSeverity::Verbose: return "Verbose";
        case LogSeverity::Info: return "Info";
        case LogSeverity::Warning: return "Warning";
        case LogSeverity::Error: return "Error";
    }
    return "Unknown";
}

const char* Tag(const LogMessage& message) {
    return message.Type == LogType::Log ? ToString(message.Severity) : ToString(message.Type);
}

namespace {

void WriteMessage(const LogMessage& message) {
    auto& reg = Reg();
    std::shared_ptr<const Registry::Sinks> sinks;
    std::shared_ptr<const Registry::Listeners> listeners;
    {
        // Only the pointers are copied under the lock. Listeners run after it is released, so one
        // that logs or adds and removes entries does not deadlock on this non-recursive mutex; its
        // changes take effect from the next message.
        std::lock_guard lock(reg.Mutex);
        sinks = reg.SinkList;
        listeners = reg.ListenerList;
    }
    if (reg.Console.load(std::memory_order_relaxed) &&
        static_cast<int>(message.Severity) >= reg.ConsoleLevel.load(std::memory_order_relaxed))
        WriteConsole(message);
    for (const auto& sink : *sinks) sink.Value->Write(message);

    if (t_listenerDepth > 0) return; // written, not reported again
    // A throw from a listener is caught inside the loop, so the matching decrement is still
    // reached and the later listeners still hear the message.
    ++t_listenerDepth;
    for (const auto& listener : *listeners) {
        try {
            (*listener.Value)(message.Condition, message.StackTrace, message.Type);
        } catch (...) {
            // Never back into the log: that could loop.
            std::fputs(("[log listener failed] " + DescribeException(std::current_exception()) + "\n").c_str(), stderr);
        }
    }
    --t_listenerDepth;
}

} // namespace

void Log::Verbose(std::string_view message) {
    WriteMessage(LogMessage{std::string(message), {}, LogType::Log, LogSeverity::Verbose});
}

void Log::Info(std::string_view message) { Write(LogType::Log, std::string(message)); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, std::string(message)); }
void Log::Error(std::string_view message) { Write(LogType::Error, std::string(message)); }
void Log::Assert(std::string_view message) { Write(LogType::Assert, std::string(message)); }

void Log::Exception(const std::exception_ptr& error) { Write(LogType::Exception, DescribeException(error)); }

void Log::Write(LogType type, std::string condition, std::string stackTrace) {
    // A trace given by the caller is kept. The 2 skips this function and a wrapper such as
    // Log::Error: frame 0 is CaptureStackTrace itself, so the text starts at frame 3, the
    // wrapper's caller, when no call was inlined.
    if (stackTrace.empty() && (type == LogType::Error || type == LogType::Exception || type == LogType::Assert))
        stackTrace = CaptureStackTrace(2);
    WriteMessage(LogMessage{std::move(condition), std::move(stackTrace), type, SeverityOf(type)});
}

Log::Token Log::AddListener(Listener listener) {
    auto& reg = Reg();
    Token token = reg.NextToken.fetch_add(1);
    std::lock_guard lock(reg.Mutex);
    // Copy, change and swap happen under one lock, so concurrent writers cannot lose each other's
    // entries, and snapshots already taken stay as they were.
    auto list = std::make_shared<Registry::Listeners>(*reg.ListenerList);
    list->push_back({token, std::make_shared<Listener>(std::move(listener))});
    reg.ListenerList = std::move(list);
    return token;
}

// Returns false for an unknown or already removed token. A thread that took its snapshot earlier
// may still call the listener after this returns.
bool Log::RemoveListener(Token token) {
    auto& reg = Reg();
    std::lock_guard lock(reg.Mutex);
    auto list = std::make_shared<Registry::Listeners>(*reg.ListenerList);
    auto before = list->size();
    std::erase_if(*list, [token](const auto& e) { return e.Token == token; });
    bool removed = list->size() != before;
    reg.ListenerList = std::move(list);
    return removed;
}

Log::Token Log::AddSink(std::shared_ptr<ILogSink> sink) {
    auto& reg = Reg();
    Token token = reg.NextToken.fetch_add(1);
    std::lock_guard lock(reg.Mutex);
    auto list = std::make_shared<Registry::Sinks>(*reg.SinkList);
    list->push_back({token, std::move(sink)});
    reg.SinkList = std::move(list);
    return token;
}

bool Log::RemoveSink(Token token) {
    auto& reg = Reg();
    std::lock_guard lock(reg.Mutex);
    auto list = std::make_shared<Registry::Sinks>(*reg.SinkList);
    auto before = list->size();
    std::erase_if(*list, [token](const auto& e) { return e.Token == token; });
    bool removed = list->size() != before;
    reg.SinkList = std::move(list);
    return removed;
}

void Log::SetConsoleEnabled(bool enabled) { Reg().Console.store(enabled); }
bool Log::ConsoleEnabled() { return Reg().Console.load(); }
void Log::SetConsoleLevel(LogSeverity level) { Reg().ConsoleLevel.store(static_cast<int>(level)); }
LogSeverity Log::ConsoleLevel() { return static_cast<LogSeverity>(Reg().ConsoleLevel.load()); }

bool Log::InListener() { return t_listenerDepth > 0; }

// Shared by the capture, the registry and any snapshot in use, so a write under way stays valid
// after the capture is gone. It needs its own mutex because sinks are called outside the
// registry's lock.
struct LogCapture::Sink : ILogSink {
    mutable std::mutex Mutex;
    std::vector<LogMessage> Messages;
    void Write(const LogMessage& message) override {
        std::lock_guard lock(Mutex);
        Messages.push_back(message);
    }
};

LogCapture::LogCapture(bool silenceConsole) : _sink(std::make_shared<Sink>()) {
    _token = Log::AddSink(_sink);
    // Remembers only a switch it made itself. Of two nested captures, the inner one finds the
    // console off and leaves it so; the outer one turns it back on.
    if (silenceConsole && Log::ConsoleEnabled()) {
        _silenced = true;
        Log::SetConsoleEnabled(false);
    }
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_token);
    if (_silenced) Log::SetConsoleEnabled(true);
}

// Returns a copy made under the lock, so the queries below walk a snapshot while new messages may
// still arrive.
std::vector<LogMessage> LogCapture::Messages() const {
    std::lock_guard lock(_sink->Mutex);
    return _sink->Messages;
}

std::vector<std::string> LogCapture::Conditions(LogType type) const {
    std::vector<std::string> out;
    for (const auto& m : Messages())
        if (m.Type == type) out.push_back(m.Condition);
    return out;
}

std::size_t LogCapture::Count(LogType type) const { return Conditions(type).size(); }

// An empty text matches as soon as one message is recorded, since find then returns 0.
bool LogCapture::Contains(std::string_view text) const {
    for (const auto& m : Messages())
        if (m.Condition.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
    for (const auto& m : Messages())
        if (m.Type == type && m.Condition.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(_sink->Mutex);
    _sink->Messages.clear();
}

namespace {

// The length of the well-formed UTF-8 sequence that starts text[i] (2 to 4), or 0 when the bytes
// there are not one (the table of well-formed sequences of the Unicode standard, section 3.9).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
    // Past the end this yields 0, which is no continuation byte, so a sequence cut off by the end
    // of the text is rejected without separate bounds checks.
    const auto at = [&](std::size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // C0 and C1 are left out because they could only start overlong forms; 80 to BF are
    // continuation bytes and cannot lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // no overlong three-byte forms
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;  // no overlong four-byte forms
        if (lead == 0xF4) high = 0x8F; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // For example, E0 80 80 fails here because 80 is below A0, and ED A0 80 because A0 is above
    // 9F.
    if (at(1) < low || at(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (at(k) < 0x80 || at(k) > 0xBF) return 0;
    return length;
}

void AppendHexEscape(std::string& out, const char* prefix, unsigned char byte) {
    constexpr char kHex[] = "0123456789abcdef";
    out += prefix;
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

} // namespace

std::string EscapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F)
                AppendHexEscape(out, "\\x", c);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceAt(text, i);
        if (length == 0) {
            AppendHexEscape(out, "\\x", c); // one invalid byte; what follows is read afresh
            ++i;
        } else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            AppendHexEscape(out, "\\u00", static_cast<unsigned char>(text[i + 1])); // a C1 control
            i += 2;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string CaptureStackTrace(int skipFrames) {
    void* frames[64];
    int count = ::backtrace(frames, 64);
    // backtrace_symbols returns one malloc'd block for the array and its strings, so a single free
    // releases it. If it returns null, each frame is written as "?".
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), std::free);
    std::string out;
    for (int i = skipFrames + 1; i < count; ++i) {
        std::string line = symbols ? symbols.get()[i] : "?";
        // "binary(mangled+0x12) [0x...]": keep the demangled function only.
        auto open = line.find('(');
        // In "app(_Z3foov+0x12)" the name between "(" and "+" goes to Demangle. In "app(+0x12)"
        // nothing lies between them, so only "app" is kept. A line without a parenthesis stays
        // whole.
        auto plus = line.find('+', open == std::string::npos ? 0 : open);
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1)
            line = Demangle(line.substr(open + 1, plus - open - 1).c_str());
        else if (open != std::string::npos)
            line = line.substr(0, open);
        out += line;
        out += '\n';
    }
    return out;
}

} // namespace engine
