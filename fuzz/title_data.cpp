// Any bytes as the built-in title-data resource and as a cached version text: a table or the
// deserialising error, never a crash. A table then goes on as the game takes it into a run: the
// title service reads its models for the power-up service, and the built-in gloves and rocket are picked up,
// run, hit, and ended by a death and a finish under the game action service, as in a run. What
// throws is caught as the engine catches a failing step, and the run goes on: a model that cannot
// be read may fail a call, never crash a later one.
#include "app/StandIns/LogAnalyticsService.h"
#include "game/screens/Powerup/PowerupService.h"
#include "game/screens/Title/TitleService.h"
#include "engine/base/Exceptions.h"
#include "engine/content/JsonReader.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/core/EventBus/EventBus.h"
#include "framework/services/TitleData/ITitleDataService.h"
#include "framework/services/TitleData/Loaders/BuiltInTitleDataLoader.h"
#include "framework/services/TitleData/Loaders/CachedTitleDataLoader.h"
#include "game/runner/GameActions/Events/GameActionFinishGameEvent.h"
#include "game/runner/Gameplay/Camera/CameraService.h"
#include "game/runner/Gameplay/CoinCollectedService.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/HitObstacleEvent.h"
#include "game/runner/Gameplay/GameActionService.h"
#include "game/runner/Level/Data/GameAction.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"
#include "game/screens/Audio/AudioService.h"
#include "liveops/GameAnalytics/AnalyticsEventTracker.h"
#include "tests/game/runner/support/FakeLevelService.h"
#include "tests/game/runner/support/RunnerFakes.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

using namespace Hearthkit::TitleData;
using namespace Hearthkit::TitleData::Loaders;

namespace {

// The title-data service over a parsed table, as it answers after its boot action.
class TableTitleData final : public ITitleDataService {
public:
    explicit TableTitleData(TitleDataTable table) : _table(std::move(table)) {}
    std::string GetFromTitleData(const std::string& key) override {
        const std::string* value = _table.Find(key);
        return value ? *value : std::string();
    }
    engine::Task<> InitializeTitleData() override { return engine::Task<>::Completed(); }

private:
    TitleDataTable _table;
};

// The built-in power-up actions' data, read once; each input makes fresh actions from it.
std::string g_gloves;
std::string g_rocket;

std::string ContentFile(const char* relative) {
    auto read = engine::storage::ReadFileWithin(std::string(TW_SOURCE_DIR) + "/content/" + relative,
                                                engine::storage::MaxSaveDocumentBytes);
    if (read.Result != engine::storage::FileRead::Outcome::Read) __builtin_trap();
    return read.Text;
}

// As the engine runs a step: an exception is logged and the game goes on.
void AsAStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

template <class E>
void Dispatch(Hearthkit::EventBus::IEventBus& bus, E event) {
    auto task = bus.Dispatch(std::move(event));
    if (task.IsFaulted()) (void)task.Exception(); // a listener's failure, logged by the engine in a run
}

void PlayPowerUps(const TitleDataTable& table) {
    using namespace Tumblewick;
    auto bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    auto level = std::make_shared<runnertest::FakeLevelService>();
    auto container = engine::di::Container::Create();
    auto service = std::make_shared<Gameplay::GameActionService>(bus, level, container.get());
    auto title = std::make_shared<Title::TitleService>(std::make_shared<TableTitleData>(table));
    auto powerups = std::make_shared<Powerup::PowerupService>(title, std::make_shared<runnertest::FakeUserService>(), bus);
    container->Bind<Hearthkit::EventBus::IEventBus>().FromInstance(bus);
    container->Bind<Gameplay::IGameActionService>().FromInstance(service);
    container->Bind<Gameplay::ICoinCollectedService>().FromInstance(std::make_shared<Gameplay::CoinCollectedService>(bus));
    container->Bind<Gameplay::Camera::ICameraService>().FromInstance(std::make_shared<Gameplay::Camera::CameraService>());
    container->Bind<Powerup::IPowerupService>().FromInstance(powerups);
    container->Bind<Audio::IAudioService>().FromInstance(std::make_shared<Audio::AudioService>());
    container->Bind<Analytics::AnalyticsEventTracker>().FromInstance(
        std::make_shared<Analytics::AnalyticsEventTracker>(std::make_shared<App::LogAnalyticsService>()));
    service->Initialize();
    powerups->Initialize();

    auto& time = engine::Time::Internal();
    time.InFixedStep = true;
    time.TimeScale = 1.f;
    time.FixedDeltaTime = 0.02f;
    auto step = [&] {
        AsAStep([&] {
            service->CheckTriggerableActions();
            service->UpdateActiveActions();
            service->CheckCompletedActions();
        });
        engine::Tweens::Update(engine::TweenClock::Scaled, 0.02f);
    };

    Dispatch(*bus, Level::Events::LevelServiceInitializedEvent{});
    const auto gloves = engine::content::JsonReader::ReadText<std::shared_ptr<Level::Data::GameAction>>(g_gloves, "GlovesAction.json");
    const auto rocket = engine::content::JsonReader::ReadText<std::shared_ptr<Level::Data::GameAction>>(g_rocket, "RocketAction.json");
    for (const auto& action : {gloves, rocket, gloves}) {
        AsAStep([&] { service->StartAction(action); });
        for (int i = 0; i < 150; ++i) {
            step();
            if (i % 40 == 10) Dispatch(*bus, Gameplay::Events::HitObstacleEvent{});
        }
    }
    AsAStep([&] { service->StartAction(rocket); });
    step();
    Dispatch(*bus, Gameplay::Events::CharacterDeathEvent{});
    AsAStep([&] { service->StartAction(gloves); });
    step();
    Dispatch(*bus, GameActions::GameActionFinishGameEvent{});

    powerups->Dispose();
    service->Dispose();
    engine::Tweens::KillAll();
    engine::Time::Reset();
    engine::TaskScheduler::ReportUnobserved();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    g_gloves = ContentFile("Levels/Actions/GlovesAction.json");
    g_rocket = ContentFile("Levels/Actions/RocketAction.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)CachedTitleDataLoader::ParseVersion(text);
    TitleDataTable table;
    try {
        table = BuiltInTitleDataLoader::ParseTable(text);
    } catch (const engine::InvalidOperationException&) {
        return 0;
    }
    for (const auto& [key, value] : table) {
        (void)key;
        if (!value.empty() && (value.front() == '"' || value.back() == '"')) __builtin_trap(); // quotes are trimmed
    }
    PlayPowerUps(table);
    return 0;
}
