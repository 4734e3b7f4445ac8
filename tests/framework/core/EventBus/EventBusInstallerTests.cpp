/*
 * Installs the bus into a fresh container, starts it and resolves the interface twice, expecting
 * an EventBus and the same shared instance both times.
 */
#include "framework/core/EventBus/EventBusInstaller.h"

#include "engine/di/Container.h"
#include "framework/core/EventBus/EventBus.h"

#include <gtest/gtest.h>

using namespace Hearthkit::EventBus;

TEST(EventBusInstaller, BindsOneBusCreatedOnFirstRequest) {
    auto container = engine::di::Container::Create();
    EventBusInstaller().Install(*container);
    container->Start();
    auto first = container->Resolve<IEventBus>();
    ASSERT_NE(std::dynamic_pointer_cast<EventBus>(first), nullptr);
    EXPECT_EQ(container->Resolve<IEventBus>(), first);
}
