/*
 * Tests the service that switches camera effects by changing the priorities of virtual cameras.
 * Registering ties an effect type to a camera and a priority; adding the effect gives the camera
 * that priority, and removing it sets 0 again. The service itself does not choose what is shown:
 * the camera brain does, by picking the highest priority when a frame runs. The tests read
 * priorities, the list of active types and the captured warnings.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "framework/core/Logger/HKLogger.h"
#include "game/runner/Gameplay/Camera/CameraService.h"
#include "tests/game/runner/support/RunnerFixture.h"

using Tumblewick::Gameplay::Camera::CameraService;
using Tumblewick::Gameplay::Camera::VirtualCameraData;
using Type = Tumblewick::Gameplay::Camera::VirtualCameraType;

namespace {

struct CameraServiceTest : ::testing::Test {
    CameraServiceTest() { Hearthkit::Logger::HKLogger::SetSettings(std::make_shared<Hearthkit::Logger::LoggerSettings>(), nullptr); }
    // The logger settings are static, so they are cleared here and do not reach the next test.
    ~CameraServiceTest() override { Hearthkit::Logger::HKLogger::SetSettings(nullptr, nullptr); }

    engine::Player player{runnertest::RunnerWorld::Headless()};
    std::shared_ptr<engine::Scene> scene = player.Scenes().CreateScene("Game");
    CameraService service;
    engine::LogCapture log;

    std::shared_ptr<engine::VirtualCamera> Camera(const char* name) {
        auto camera = engine::GameObject::Create(name, scene)->AddComponent<engine::VirtualCamera>();
        // Starts at the value that also means off, so any other priority seen later was set by the
        // service.
        camera->SetPriority(0);
        return camera;
    }
    std::vector<int> Priorities(std::initializer_list<std::shared_ptr<engine::VirtualCamera>> cameras) {
        std::vector<int> priorities;
        for (const auto& c : cameras) priorities.push_back(c->Priority());
        return priorities;
    }
    std::vector<Type> Active() const {
        std::vector<Type> types;
        for (const auto* d : service.ActiveCameras()) types.push_back(d->Type());
        return types;
    }
};

TEST_F(CameraServiceTest, EffectsRaiseAndLowerTheirCamerasPriorities) {
    auto rocket = Camera("Rocket"), booster = Camera("Booster"), spin = Camera("Spin");
    // Nothing is raised yet: registering only stores the entries, which is why the spin camera
    // still has 0 further down.
    service.Register({{rocket, 30, Type::CameraRocket}, {booster, 25, Type::CameraSpeedbooster}, {spin, 40, Type::CameraSpin}});
    service.AddCameraEffect(Type::CameraSpeedbooster);
    service.AddCameraEffect(Type::CameraRocket);
    service.AddCameraEffect(Type::CameraRocket); // already on
    service.RemoveCameraEffect(Type::CameraSpin); // not on
    EXPECT_EQ(Priorities({rocket, booster, spin}), (std::vector{30, 25, 0}));
    // The booster comes first although the rocket was registered first, which matches the order of
    // adding. The repeated add left no second entry.
    EXPECT_EQ(Active(), (std::vector{Type::CameraSpeedbooster, Type::CameraRocket}));

    // Both on: the brain shows the higher one, and the lower one once the higher goes.
    auto brain = engine::GameObject::Create("Main", scene)->AddComponent<engine::CameraBrain>();
    // The brain makes its choice during a frame, so one has to run after each change. Among 30, 25
    // and 0 it takes the rocket; once that is back at 0, the booster's 25 wins.
    player.RunFrame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), rocket);
    service.RemoveCameraEffect(Type::CameraRocket);
    player.RunFrame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), booster);
    EXPECT_EQ(Active(), std::vector{Type::CameraSpeedbooster});

    service.AddCameraEffect(Type::CameraSpin);
    service.RemoveAllCameraEffect();
    EXPECT_EQ(Priorities({rocket, booster, spin}), (std::vector{0, 0, 0}));
    EXPECT_TRUE(Active().empty());

    // A new scene's register forgets the old entries and leaves their cameras as they are.
    service.AddCameraEffect(Type::CameraSpin);
    auto next = Camera("NextSpin");
    service.Register({{next, 45, Type::CameraSpin}});
    EXPECT_TRUE(Active().empty());
    service.AddCameraEffect(Type::CameraSpin);
    // The old spin camera was on when the new register came and keeps its 40, since the service no
    // longer knows it. A camera that outlives its registration therefore stays raised unless its
    // effect is removed first.
    EXPECT_EQ(Priorities({spin, next}), (std::vector{40, 45}));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
}

TEST_F(CameraServiceTest, ASecondEntryOfOneTypeWarnsAndEndsTheRegistration) {
    auto a = Camera("A"), b = Camera("B"), spin = Camera("Spin");
    // Entries are taken in order and the duplicate throws midway without undoing what came before.
    // The first rocket stays usable, and the spin entry behind the duplicate is never reached.
    EXPECT_THROW(service.Register({{a, 30, Type::CameraRocket}, {b, 35, Type::CameraRocket}, {spin, 40, Type::CameraSpin}}),
                 std::invalid_argument);
    // Checked before the effects are added, because asking for a type without a camera logs a
    // warning of its own.
    EXPECT_EQ(log.Conditions(engine::LogType::Warning), std::vector<std::string>{"Camera type CameraRocket is already registered"});
    service.AddCameraEffect(Type::CameraRocket);
    EXPECT_EQ(Priorities({a, b}), (std::vector{30, 0})); // the first entry stands
    service.AddCameraEffect(Type::CameraSpin);           // after the duplicate: never registered
    EXPECT_EQ(spin->Priority(), 0);
}

TEST_F(CameraServiceTest, ATypeWithoutACameraChangesNothingAndWarnsOncePerType) {
    // Before any register, and after one without these types.
    for (bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "after a register" : "before any register");
        if (registered) service.Register({{Camera("Spin"), 40, Type::CameraSpin}});
        // Remove is called between two adds to show that neither call throws or marks the type as
        // active.
        for (Type type : {Type::None, Type::CameraRocket, Type::CameraMotorcycle}) {
            service.AddCameraEffect(type);
            service.RemoveCameraEffect(type);
            service.AddCameraEffect(type);
        }
        service.RemoveAllCameraEffect();
        EXPECT_TRUE(Active().empty());
    }
    // Each type is asked for six times, three calls in each of two passes, yet warns once. The
    // memory of given warnings thus survives a register. None is passed as often and gives no
    // warning.
    EXPECT_EQ(log.Conditions(engine::LogType::Warning),
              (std::vector<std::string>{"No camera is registered for the camera effect CameraRocket",
                                        "No camera is registered for the camera effect CameraMotorcycle"}));
}

} // namespace
