// Scripted runs on two small levels laid over a copy of the built-in content
// (tests/fixtures/levels-platform-and-hole: its files replace the level list). Level 1 runs up a
// ramp onto a platform two lanes wide, with a barrier in the middle lane behind the platform's end;
// level 2 has a long hole in the middle lane. Each level comes with its script.
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/log/Log.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/CharacterMovement/CharacterController.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace Tumblewick;

namespace {

// The built-in content with the two levels laid over it, made once per test program and removed
// at its end.
struct LaidContent {
    fs::path Dir = fs::temp_directory_path() / ("tumblewick-platform-and-hole-" + std::to_string(::getpid()));
    LaidContent() {
        fs::remove_all(Dir);
        fs::copy(fs::path(TW_SOURCE_DIR) / "content", Dir, fs::copy_options::recursive);
        fs::copy(fs::path(TW_SOURCE_DIR) / "tests/fixtures/levels-platform-and-hole", Dir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    ~LaidContent() {
        std::error_code ignored;
        fs::remove_all(Dir, ignored);
    }
};

const fs::path& Content() {
    static const LaidContent content;
    return content.Dir;
}

fs::path TempDir() {
    const fs::path dir = fs::temp_directory_path() / "tumblewick-platform-and-hole-runs";
    fs::create_directories(dir);
    return dir;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Has(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

// The index of the first line at or after `from` that holds `text`; -1 if none.
int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (Has(lines[i], text)) return i;
    return -1;
}

int Count(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const auto& line : lines) n += Has(line, text);
    return n;
}

Tumblewick::App::Options RunOptions(const std::string& script, int level, const fs::path& trace) {
    Tumblewick::App::Options options;
    options.ContentDir = Content().string();
    options.SaveDir = (TempDir() / ("save-" + script)).string();
    fs::remove_all(options.SaveDir);
    tests::AnswerConsent(options.SaveDir);
    options.Script = (Content() / "Scripts" / (script + ".json")).string();
    options.Level = level;
    options.Trace = trace.string();
    return options;
}

struct DeathProbe : Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterDeathEvent> {
    bool Dead = false;
    engine::Task<> OnEvent(Gameplay::Events::CharacterDeathEvent) override {
        Dead = true;
        return engine::Task<>::Completed();
    }
};

} // namespace

// On the platform the hero swipes right and back before the lane changes. The move onto the other
// raised lane had turned falling off; the swipe back gives it back, so past the platform's end he
// falls to the ground and the barrier behind it hits him.
TEST(PlatformAndHoleRuns, ASwipeBackOnAPlatformStillLetsTheHeroFallOntoTheBarrierBehindIt) {
    const fs::path trace = TempDir() / "swipe-back.jsonl";
    fs::remove(trace);
    engine::LogCapture log;
    const auto options = RunOptions("SwipeBackOnAPlatform", 1, trace);
    ASSERT_EQ(Tumblewick::App::Run({"--content", options.ContentDir, "--save-dir", options.SaveDir, "--script", options.Script, "--level", "1",
                                    "--trace", trace.string(), "--frames", "5000"}),
              Tumblewick::App::ExitOk);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0u);
    const auto lines = Lines(trace);
    ASSERT_FALSE(lines.empty());

    // Up the ramp onto the platform, then right and back at once: the lane never changes.
    const int onPlatform = Find(lines, R"("Event":"CharacterMovedYLevelEvent","NewYLevel":1)");
    const int right = Find(lines, R"("Event":"InputMovedEvent","IsMovingRight":true)");
    const int left = Find(lines, R"("Event":"InputMovedEvent","IsMovingRight":false)");
    ASSERT_GE(onPlatform, 0);
    ASSERT_GT(right, onPlatform);
    ASSERT_GT(left, right);
    EXPECT_EQ(Find(lines, R"("PreviousState":"GoingStraightState","NewState":"MovingRightState")"), right + 1);
    EXPECT_EQ(Count(lines, R"("Event":"CharacterMovedLanes","NewLane":2)"), 0);
    EXPECT_EQ(Find(lines, R"("NewState":"MovingLeftState")"), -1);

    // Past the platform's end (row 19) he falls, lands, and the barrier at row 24 kills him.
    const int fall = Find(lines, R"("PreviousState":"RunningState","NewState":"FallingState")", left);
    ASSERT_GT(fall, Find(lines, R"("Event":"CharacterReachedNewRow","Z":18,)")) << "ran on on air past the platform's end";
    EXPECT_GT(Find(lines, R"("Event":"CharacterMovedYLevelEvent","NewYLevel":0)", fall), fall);
    const int hit = Find(lines, R"x("Event":"HitObstacleEvent","Obstacle":"PlatformBlock (1, 0, 24)")x");
    ASSERT_GT(hit, fall) << "ran on over the barrier";
    EXPECT_TRUE(Has(lines[hit + 1], R"("Event":"CharacterDeathEvent")")) << lines[hit + 1];
    EXPECT_TRUE(Has(lines[hit + 1], R"("BlockId":"PlatformBlock","ObstacleId":"barrierData","Row":24)")) << lines[hit + 1];
    EXPECT_EQ(Count(lines, R"("Event":"StartOutroEvent")"), 0);
}

// The hero jumps so that the jump's end is over the hole: he falls into it from the jump and dies
// there, and stays in it: no push back out (which would announce his lane again), and from the
// death on his height only goes down.
TEST(PlatformAndHoleRuns, AHeroWhoJumpsIntoAHoleDiesInItAndSinks) {
    const fs::path trace = TempDir() / "jump-into-a-hole.jsonl";
    fs::remove(trace);
    engine::LogCapture log;
    std::vector<float> heights; // each step from the death on
    {
        App::Application app(RunOptions("JumpIntoAHole", 2, trace));
        auto& player = app.GetPlayer();
        auto project = engine::di::ProjectContext::Find(player);
        auto probe = std::make_shared<DeathProbe>();
        project->GetContainer()->Resolve<Hearthkit::EventBus::IEventBus>()->AddListener<Gameplay::Events::CharacterDeathEvent>(probe);
        std::shared_ptr<CharacterMovement::CharacterController> hero;
        for (int frame = 0; frame < 5000 && !player.QuitRequested(); ++frame) {
            player.RunFrame();
            if (!hero)
                if (auto scene = project->SceneContexts()->Find("Game"))
                    hero = scene->GetContainer()->TryResolve<CharacterMovement::CharacterController>();
            if (probe->Dead && hero) heights.push_back(hero->GetTransform()->Position().Y);
        }
        EXPECT_TRUE(player.QuitRequested()) << "the scripted run did not end";
    }
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0u);

    ASSERT_GT(heights.size(), 50u);
    EXPECT_LT(heights.front(), 0.1f);
    for (std::size_t k = 1; k < heights.size(); ++k)
        if (heights[k] > heights[k - 1]) {
            ADD_FAILURE() << "rose from " << heights[k - 1] << " to " << heights[k] << ", " << k << " steps after the death";
            break;
        }
    EXPECT_LT(heights.back(), -1.f) << "sinks on into the hole";

    const auto lines = Lines(trace);
    const int jumpFall = Find(lines, R"("PreviousState":"JumpingState","NewState":"JumpFallingState")");
    const int hit = Find(lines, R"x("Event":"HitObstacleEvent","Obstacle":"HoleBlock (1, -1, 12)")x");
    ASSERT_GE(jumpFall, 0);
    ASSERT_GT(hit, jumpFall);
    EXPECT_EQ(Find(lines, R"("NewState":"RunningState")", jumpFall), -1) << "he never landed";
    EXPECT_TRUE(Has(lines[hit - 1], R"("Event":"CharacterMovedYLevelEvent","NewYLevel":-1)")) << lines[hit - 1];
    EXPECT_TRUE(Has(lines[hit + 1], R"("BlockId":"HoleBlock","ObstacleId":"longHoleData","Row":12)")) << lines[hit + 1];
    EXPECT_EQ(Find(lines, R"("Event":"CharacterMovedLanes")", hit), -1) << "pushed back out of the hole";
}
