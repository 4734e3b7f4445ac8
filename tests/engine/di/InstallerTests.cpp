/*
 * Checks that an installer given to a container is itself created with injection, then runs to its
 * end before Install returns. One installer may run another halfway through its own bindings, and
 * both write to a shared list that shows the nesting.
 */
#include "engine/di/Installer.h"

#include <gtest/gtest.h>

#include "engine/di/Container.h"

using engine::di::Container;
using engine::di::Deps;

namespace {

struct IPause {
    virtual ~IPause() = default;
};
struct Pause : IPause {};
struct Audio {};
struct InstallerSettings {
    bool WithAudio = true;
};

std::vector<std::string> order;

class AudioInstaller : public engine::di::Installer {
public:
    void InstallBindings() override {
        order.push_back("audio");
        GetContainer().Bind<Audio>().AsSingle();
    }
};

class PauseInstaller : public engine::di::Installer {
public:
    using Inject = Deps<InstallerSettings>;
    explicit PauseInstaller(std::shared_ptr<InstallerSettings> settings) : _settings(std::move(settings)) {}
    void InstallBindings() override {
        order.push_back("pause");
        GetContainer().Bind<IPause>().To<Pause>().AsSingle();
        // The settings arrive through the constructor, so they must be bound before this installer
        // is installed. The nested install finishes before the next line, hence "pause", "audio",
        // "pause done".
        if (_settings->WithAudio) GetContainer().Install<AudioInstaller>();
        order.push_back("pause done");
    }

private:
    std::shared_ptr<InstallerSettings> _settings;
};

TEST(DiInstaller, PlainInstallerIsCreatedWithInjectionAndRunsAtOnceWithTheContainer) {
    order.clear();
    auto container = Container::Create();
    container->Bind<InstallerSettings>().FromInstance(std::make_shared<InstallerSettings>());
    container->Install<PauseInstaller>();
    EXPECT_EQ(order, (std::vector<std::string>{"pause", "audio", "pause done"}));
    EXPECT_NE(container->TryResolve<IPause>(), nullptr);
    EXPECT_NE(container->TryResolve<Audio>(), nullptr);
    container->Dispose();
}

TEST(DiInstaller, InstallerOutsideAContainerSaysSo) {
    // Made directly and not by a container, so it has none to bind into and GetContainer has to
    // throw.
    AudioInstaller installer;
    EXPECT_THROW(installer.InstallBindings(), engine::InvalidOperationException);
}

} // namespace
