#include "engine/log/Log.h"

#include "engine/base/Exceptions.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <iostream>

namespace engine {
namespace {

struct Registry {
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
    std::atomic<Log::Token> NextToken{1};
    std::atomic<bool> Console{true};
};

Registry& Reg() {
    static Registry* registry = new Registry(); // never destroyed: logging may happen during exit
    return *registry;
}

thread_local int t_listenerDepth = 0;

void WriteConsole(const LogMessage& message) {
    std::string line = std::string("[") + ToString(message.Type) + "] " + EscapeControlCharacters(message.Condition) + "\n";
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

void Log::Info(std::string_view message) { Write(LogType::Log, std::string(message)); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, std::string(message)); }
void Log::Error(std::string_view message) { Write(LogType::Error, std::string(message)); }
void Log::Assert(std::string_view message) { Write(LogType::Assert, std::string(message)); }

void Log::Exception(const std::exception_ptr& error) { Write(LogType::Exception, DescribeException(error)); }

void Log::Write(LogType type, std::string condition, std::string stackTrace) {
    if (stackTrace.empty() && (type == LogType::Error || type == LogType::Exception || type == LogType::Assert))
        stackTrace = CaptureStackTrace(2);
    LogMessage message{std::move(condition), std::move(stackTrace), type};

    auto& reg = Reg();
    std::shared_ptr<const Registry::Sinks> sinks;
    std::shared_ptr<const Registry::Listeners> listeners;
    {
        std::lock_guard lock(reg.Mutex);
        sinks = reg.SinkList;
        listeners = reg.ListenerList;
    }
    if (reg.Console.load(std::memory_order_relaxed)) WriteConsole(message);
    for (const auto& sink : *sinks) sink.Value->Write(message);

    if (t_listenerDepth > 0) return; // written, not reported again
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

Log::Token Log::AddListener(Listener listener) {
    auto& reg = Reg();
    Token token = reg.NextToken.fetch_add(1);
    std::lock_guard lock(reg.Mutex);
    auto list = std::make_shared<Registry::Listeners>(*reg.ListenerList);
    list->push_back({token, std::make_shared<Listener>(std::move(listener))});
    reg.ListenerList = std::move(list);
    return token;
}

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

bool Log::InListener() { return t_listenerDepth > 0; }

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
    if (silenceConsole && Log::ConsoleEnabled()) {
        _silenced = true;
        Log::SetConsoleEnabled(false);
    }
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_token);
    if (_silenced) Log::SetConsoleEnabled(true);
}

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

std::string EscapeControlCharacters(std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            out += "\\u00";
            out += kHex[next >> 4];
            out += kHex[next & 0xF];
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string CaptureStackTrace(int skipFrames) {
    void* frames[64];
    int count = ::backtrace(frames, 64);
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), std::free);
    std::string out;
    for (int i = skipFrames + 1; i < count; ++i) {
        std::string line = symbols ? symbols.get()[i] : "?";
        // "binary(mangled+0x12) [0x...]": keep the demangled function only.
        auto open = line.find('(');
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
