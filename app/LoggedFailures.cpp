/*
 * Hooks a counting sink into the engine log from construction to destruction.
 */
#include "app/LoggedFailures.h"

namespace Tumblewick::App {

struct LoggedFailures::Sink : engine::ILogSink {
    // Atomic, so Count can read it while another thread is logging; warnings and plain messages do
    // not raise it.
    std::atomic<std::size_t> Count{0};
    void Write(const engine::LogMessage& message) override {
        if (message.Type == engine::LogType::Error || message.Type == engine::LogType::Exception) ++Count;
    }
};

LoggedFailures::LoggedFailures() : _sink(std::make_shared<Sink>()) { _token = engine::Log::AddSink(_sink); }

LoggedFailures::~LoggedFailures() { engine::Log::RemoveSink(_token); }

std::size_t LoggedFailures::Count() const { return _sink->Count.load(); }

} // namespace Tumblewick::App
