/*
 * Runs arrays of fake installers through the global installer against a real container, and checks
 * which of them ran, in what order, and what reached the engine log. The fakes a test makes append
 * their names to one list shared through the fixture, so the order of that list is the order of
 * the Install calls.
 */
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "framework/core/Installers/GlobalHKInstaller.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Hearthkit::Installers;

namespace {

using Trace = std::shared_ptr<std::vector<std::string>>;

class RecordingInstaller final : public BaseInstaller {
public:
    RecordingInstaller(std::string name, Trace trace, bool onBoot = true) : _name(std::move(name)), _trace(std::move(trace)) {
        InstallOnBoot = onBoot;
    }
    // The name is recorded before the throw, so an installer that fails still shows up in the
    // steps.
    void Install(engine::di::Container&) override {
        _trace->push_back(_name);
        if (Throw) throw std::runtime_error(_name + " failed");
    }
    bool Throw = false;

private:
    std::string _name;
    Trace _trace;
};

struct GlobalInstaller : ::testing::Test {
    void Run(std::vector<std::shared_ptr<BaseInstaller>> installers) {
        GlobalHKInstaller global(std::move(installers));
        global.InstallInto(*Container);
    }
    std::shared_ptr<RecordingInstaller> Make(std::string name, bool onBoot = true) {
        return std::make_shared<RecordingInstaller>(std::move(name), Steps, onBoot);
    }
    engine::LogCapture Log;
    Trace Steps = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<engine::di::Container> Container = engine::di::Container::Create();
};

} // namespace

TEST_F(GlobalInstaller, InstallsTheFlaggedAssetsInArrayOrderDuplicatesIncluded) {
    auto twice = Make("twice");
    // The entry that is not flagged leaves neither a step nor a warning, while the same pointer
    // listed twice gives two steps.
    Run({Make("first"), Make("off", false), Make("third"), twice, twice});
    EXPECT_EQ(*Steps, (std::vector<std::string>{"first", "third", "twice", "twice"}));
    EXPECT_EQ(Log.Count(engine::LogType::Warning), 0u);
}

TEST_F(GlobalInstaller, AnEmptyArrayWarnsOnceOnTheEngineLog) {
    Run({});
    EXPECT_EQ(Log.Conditions(engine::LogType::Warning),
              (std::vector<std::string>{"Something looks off in your GlobalHKInstaller. Please open the asset and press `Refresh Installers`"}));
}

TEST_F(GlobalInstaller, AnEmptyEntryIsSkippedWithAWarningNamingItsIndex) {
    Run({Make("a"), nullptr, Make("c")});
    EXPECT_EQ(*Steps, (std::vector<std::string>{"a", "c"}));
    ASSERT_EQ(Log.Count(engine::LogType::Warning), 1u);
    // The index counts from zero over the whole array, so the null between "a" and "c" is entry 1.
    EXPECT_TRUE(Log.Contains(engine::LogType::Warning, "entry 1"));
}

TEST_F(GlobalInstaller, AFailingInstallerEndsTheInstallation) {
    auto broken = Make("broken");
    broken->Throw = true;
    // The exception leaves InstallInto unchanged in type, and the missing "never" step shows that
    // later entries are not tried.
    EXPECT_THROW(Run({Make("a"), broken, Make("never")}), std::runtime_error);
    EXPECT_EQ(*Steps, (std::vector<std::string>{"a", "broken"}));
}
