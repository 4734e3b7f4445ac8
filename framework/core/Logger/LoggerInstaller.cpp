/*
 * Hands the authored logger settings to the container as a ready instance and installs them, with
 * the event bus, into the static HKLogger as soon as the container instantiates them. NonLazy
 * makes that happen without any consumer.
 */
#include "framework/core/Logger/LoggerInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/Logger/HKLogger.h"

namespace Hearthkit::Logger {

void LoggerInstaller::Install(engine::di::Container& container) {
    // Nothing else asks for LoggerSettings, so the callback runs once per container start.
    container.Bind<LoggerSettings>().FromInstance(Settings).OnInstantiated(&LoggerInstaller::InitializeLogger).NonLazy();
}

void LoggerInstaller::InitializeLogger(engine::di::InjectContext& context,
                                       const std::shared_ptr<LoggerSettings>& loggerSettings) {
    // The bus is resolved when the settings are instantiated, not while Install makes its
    // bindings, so Install does not need it bound yet.
    auto bus = context.Container->Resolve<EventBus::IEventBus>();
    HKLogger::SetSettings(loggerSettings, std::move(bus));
}

void LoggerInstaller::Describe(engine::content::Fields<LoggerInstaller>& fields) {
    fields.Base<Installers::BaseInstaller>();
    fields.Field("Settings", &LoggerInstaller::Settings);
}

TW_REGISTER_TYPE(LoggerInstaller);

} // namespace Hearthkit::Logger
