// The game scene loaded again and again in one process, as every return to the menu does: each load
// builds the level anew, lending its objects from the pools. Prints the live heap (bytes the
// allocator has handed out and not taken back) after load 100 and after the last load, and their
// ratio; the target is a heap that stays flat, within 1 % from load 100 on.
//   scene_reloads [loads]   (2,000 by default)
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "engine/core/Player.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/data/Scenes/SceneDefinitions.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace Tumblewick;

class LevelProbe : public Hearthkit::EventBus::IEventListener<Level::Events::LevelServiceInitializedEvent> {
public:
    int Built = 0;
    engine::Task<> OnEvent(Level::Events::LevelServiceInitializedEvent) override {
        ++Built;
        return engine::Task<>::Completed();
    }
};

std::size_t LiveHeap() { return mallinfo2().uordblks; }

} // namespace

int main(int argc, char** argv) {
    const int loads = argc > 1 ? std::atoi(argv[1]) : 2000;
    engine::LogCapture quiet;
    App::Options options;
    options.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
    options.SaveDir = (std::filesystem::temp_directory_path() / "tumblewick-bench-reloads").string();
    tests::AnswerConsent(options.SaveDir); // the first start's questions answered
    App::Application app(options);
    auto& player = app.GetPlayer();
    auto probe = std::make_shared<LevelProbe>();
    engine::di::ProjectContext::Find(player)->GetContainer()->Resolve<Hearthkit::EventBus::IEventBus>()->AddListener<Level::Events::LevelServiceInitializedEvent>(probe);
    for (int frame = 0; frame < 1000 && probe->Built == 0; ++frame) player.RunFrame();
    auto game = Scenes::SceneDefinitions::GameScene();
    if (probe->Built == 0 || !game) {
        std::fprintf(stderr, "scene reloads: the game scene did not load\n");
        return 1;
    }
    const std::string key = game->AssetAddress().RuntimeKey();
    std::size_t atHundred = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int load = 1; load <= loads; ++load) {
        const int before = probe->Built;
        player.Scenes().LoadScene(key, engine::LoadSceneMode::Single);
        for (int frame = 0; frame < 1000 && probe->Built == before; ++frame) player.RunFrame();
        if (probe->Built == before) {
            std::fprintf(stderr, "scene reloads: load %d built no level\n", load);
            return 1;
        }
        player.RunFrames(5); // the frees of the scene that went, and the environment's street tiles
        quiet.Clear();
        if (load == 100) atHundred = LiveHeap();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::size_t atEnd = LiveHeap();
    std::printf("scene reloads: %d loads in %.1f s; live heap after load 100: %zu bytes, after load %d: %zu bytes (%.4f)\n", loads,
                seconds, atHundred, loads, atEnd, atHundred ? static_cast<double>(atEnd) / static_cast<double>(atHundred) : 0.0);
    return 0;
}
