/*
 * Checks how the camera stack service turns cameras and priorities into one base camera with the
 * rest stacked on it, using a headless player. The fixture builds a service by hand from a new
 * model and the UI root; two tests resolve a separate service from a container and drive it by
 * switching objects with registration components on and off. The service rebuilds within each
 * register or unregister call, so results are read straight from the cameras. A camera that leaves
 * the stack or loses the base role keeps settings from earlier rebuilds, and some expectations
 * depend on that.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "framework/core/EventBus/EventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/core/Logger/LoggerSettings.h"
#include "framework/ui/CameraStack/CameraRegistrationComponent.h"
#include "framework/ui/CameraStack/CameraStackInstaller.h"
#include "framework/ui/CameraStack/CameraStackService.h"
#include "framework/ui/UiRoot.h"

#include <gtest/gtest.h>

using namespace Hearthkit::CameraStack;
using engine::Camera;
using engine::CameraRenderType;
using Cameras = std::vector<std::shared_ptr<Camera>>;

namespace {
struct CameraStackFixture : ::testing::Test {
    // Declared first, so the player exists before any camera is created and is destroyed after the
    // other members.
    engine::Player Player{[] {
        engine::PlayerSettings s;
        s.Headless = true;
        return s;
    }()};
    std::shared_ptr<Camera> Ui, A, B, C;
    std::shared_ptr<CameraStackService> Service;

    CameraStackFixture() {
        Player.Scenes().CreateScene("Test");
        auto root = engine::GameObject::Create("UiRoot");
        // The UI camera sits on the same object as the UiRoot. The service receives only the root,
        // yet answers this camera as base while nothing is registered.
        Ui = root->AddComponent<Camera>();
        auto uiRoot = root->AddComponent<Hearthkit::Ui::UiRoot>();
        A = MakeCamera("A");
        B = MakeCamera("B");
        C = MakeCamera("C");
        Service = std::make_shared<CameraStackService>(std::make_shared<CameraStackModel>(), uiRoot);
    }
    static std::shared_ptr<Camera> MakeCamera(const char* name) { return engine::GameObject::Create(name)->AddComponent<Camera>(); }
};
} // namespace

TEST_F(CameraStackFixture, TheLowestPriorityIsBaseAndTheUiCameraIsAlwaysLast) {
    EXPECT_EQ(Service->GetBaseCamera(), Ui);
    Service->RegisterCamera(A, 5);
    EXPECT_EQ(Service->GetBaseCamera(), A);
    EXPECT_EQ(A->RenderType(), CameraRenderType::Base);
    EXPECT_EQ(A->CameraStack(), (Cameras{Ui}));
    EXPECT_EQ(Ui->RenderType(), CameraRenderType::Overlay);

    Service->RegisterCamera(B, 1);
    EXPECT_EQ(Service->GetBaseCamera(), B);
    // The lower number goes first: B at 1 becomes the base, A at 5 follows, and the UI camera
    // closes the stack.
    EXPECT_EQ(B->CameraStack(), (Cameras{A, Ui}));
    EXPECT_EQ(A->RenderType(), CameraRenderType::Overlay);
    EXPECT_EQ(A->CameraStack(), (Cameras{Ui})); // a former base keeps its stack

    Service->RegisterCamera(C, 1); // same priority: registration order
    EXPECT_EQ(B->CameraStack(), (Cameras{C, A, Ui}));
}

TEST_F(CameraStackFixture, UnregisteringTheLastSceneCameraMakesTheUiCameraBaseAgain) {
    Service->RegisterCamera(A, 2);
    Service->RegisterCamera(B, 3);
    Service->UnregisterCamera(A);
    EXPECT_EQ(Service->GetBaseCamera(), B);
    EXPECT_EQ(B->CameraStack(), (Cameras{Ui}));
    EXPECT_EQ(A->RenderType(), CameraRenderType::Base); // keeps what it last had

    Service->UnregisterCamera(C); // never registered: lists unchanged, still rebuilt
    EXPECT_EQ(B->CameraStack(), (Cameras{Ui}));
    Service->UnregisterCamera(B);
    EXPECT_EQ(Service->GetBaseCamera(), Ui);
    EXPECT_EQ(Ui->RenderType(), CameraRenderType::Base);
}

// Before the first removal the lists are 1: A, A; 2: B; 3: B. Each call takes out one entry, so A
// has to be unregistered as often as it was registered.
TEST_F(CameraStackFixture, UnregisterStopsAtThePriorityItEmptiesAndDuplicatesAreKept) {
    Service->RegisterCamera(A, 1);
    Service->RegisterCamera(A, 1);
    Service->RegisterCamera(B, 2);
    Service->RegisterCamera(B, 3);
    Service->UnregisterCamera(A);
    // One A is left as base, and B appears twice because it is registered at both 2 and 3.
    EXPECT_EQ(A->CameraStack(), (Cameras{B, B, Ui}));
    Service->UnregisterCamera(A);
    Service->UnregisterCamera(B); // empties priority 2 and stops: B stays at 3
    EXPECT_EQ(Service->GetBaseCamera(), B);
    EXPECT_EQ(B->CameraStack(), (Cameras{Ui}));
}

TEST_F(CameraStackFixture, RegistrationComponentsFollowEnableAndDisableThroughTheInstaller) {
    auto container = engine::di::Container::Create();
    container->Bind<Hearthkit::Ui::UiRoot>().FromInstance(Ui->GetComponent<Hearthkit::Ui::UiRoot>());
    CameraStackInstaller().Install(*container);
    container->Start();
    auto service = container->Resolve<ICameraStackService>();

    auto go = engine::GameObject::Create("SceneCamera");
    // The object stays inactive until its camera, priority and injected service are in place,
    // since activating it is what registers the camera.
    go->SetActive(false);
    auto camera = go->AddComponent<Camera>();
    auto registration = go->AddComponent<CameraRegistrationComponent>();
    registration->Camera.Set(camera);
    registration->Priority = 4;
    container->InjectGameObject(*go);
    go->SetActive(true);
    EXPECT_EQ(service->GetBaseCamera(), camera);
    EXPECT_EQ(camera->CameraStack(), (Cameras{Ui}));
    go->SetActive(false);
    EXPECT_EQ(service->GetBaseCamera(), Ui);
    container->Dispose();
}

// A registration whose camera is not authored, or whose reference leads to nothing, is skipped with
// a warning naming its object; the stack goes on with the cameras it has.
TEST_F(CameraStackFixture, ARegistrationWithoutACameraIsSkippedWithAWarning) {
    auto bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    Hearthkit::Logger::HKLogger::SetSettings(std::make_shared<Hearthkit::Logger::LoggerSettings>(), bus);
    auto container = engine::di::Container::Create();
    container->Bind<Hearthkit::Ui::UiRoot>().FromInstance(Ui->GetComponent<Hearthkit::Ui::UiRoot>());
    CameraStackInstaller().Install(*container);
    container->Start();
    auto service = container->Resolve<ICameraStackService>();
    // A is at 3 and the empty rigs below use 1, so an entry wrongly accepted from a rig would come
    // before A in the order.
    service->RegisterCamera(A, 3);

    for (const char* path : {"", "Lens"}) {
        SCOPED_TRACE(*path ? "a reference to nothing" : "no camera authored");
        // A new capture for each pass, so the warning of the first pass cannot satisfy the check
        // in the second.
        engine::LogCapture log;
        auto go = engine::GameObject::Create("EmptyCameraRig");
        go->SetActive(false);
        auto registration = go->AddComponent<CameraRegistrationComponent>();
        registration->Camera.SetPath(path);
        registration->Priority = 1;
        container->InjectGameObject(*go);
        go->SetActive(true);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "EmptyCameraRig"));
        EXPECT_EQ(service->GetBaseCamera(), A);
        EXPECT_EQ(A->CameraStack(), (Cameras{Ui}));
        service->RegisterCamera(B, 4); // later rebuilds meet no empty entry
        EXPECT_EQ(A->CameraStack(), (Cameras{B, Ui}));
        // Disabling a rig that was skipped must not disturb the others; A is still the base when B
        // is taken out afterwards.
        go->SetActive(false);
        service->UnregisterCamera(B);
        EXPECT_EQ(A->CameraStack(), (Cameras{Ui}));
    }
    container->Dispose();
    // The settings hold this test's local bus and are static, so they are cleared before the next
    // test.
    Hearthkit::Logger::HKLogger::SetSettings(nullptr, nullptr);
}
