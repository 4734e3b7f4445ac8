/*
 * Binds IEventBus to a single EventBus, so senders and listeners that resolve it from this
 * container meet in the same registrations.
 */
#include "framework/core/EventBus/EventBusInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/EventBus.h"

namespace Hearthkit::EventBus {

void EventBusInstaller::Install(engine::di::Container& container) {
    container.Bind<IEventBus>().To<EventBus>().AsSingle();
}

void EventBusInstaller::Describe(engine::content::Fields<EventBusInstaller>& fields) {
    fields.Base<Installers::BaseInstaller>();
}

TW_REGISTER_TYPE(EventBusInstaller);

} // namespace Hearthkit::EventBus
