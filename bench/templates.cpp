// Instantiating a compiled three-object template, against building the same objects and components
// by hand: time and heap allocations per instance.
#include "bench/support/AllocationCounter.h"
#include "engine/content/JsonReader.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Player.h"
#include "engine/math/MathCodecs.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class BenchMover : public engine::Component {
public:
    float Speed = 0.f;
    engine::Vector3 Direction;
    // The template names this target by a path, "Body/Hand", which starts from the object that
    // holds the mover; the version built by hand sets it directly.
    engine::content::Ref<engine::Transform> Hand;
    static void Describe(engine::content::Fields<BenchMover>& f) {
        // These strings are the keys that kTemplate uses, so a renamed field has to change in both
        // places.
        f.Field("Speed", &BenchMover::Speed).Field("Direction", &BenchMover::Direction).Field("Hand", &BenchMover::Hand);
    }
};
TW_REGISTER_COMPONENT(BenchMover);

class BenchLight : public engine::Component {
public:
    engine::Color Tint;
    static void Describe(engine::content::Fields<BenchLight>& f) { f.Field("Tint", &BenchLight::Tint); }
};
TW_REGISTER_COMPONENT(BenchLight);

constexpr const char* kTemplate = R"({
  "$type": "ObjectTemplate", "Name": "Hero",
  "Transform": { "Position": [0, 1, 2], "Rotation": [0, 90, 0] },
  "Components": [ { "$type": "BenchMover", "Speed": 5, "Direction": { "X": 1 }, "Hand": "Body/Hand" } ],
  "Children": [ { "Name": "Body", "Children": [
      { "Name": "Hand", "Transform": { "Scale": [2, 2, 2] }, "Components": [ { "$type": "BenchLight", "Tint": [1, 0.5, 0] } ] } ] } ]
})";
// Serves as both the batch size reported to the benchmark and the number of `make` calls in a
// batch; the two must agree for the reported time to be per instance.
constexpr int kBatch = 256;

engine::PlayerSettings Headless() {
    engine::PlayerSettings settings;
    settings.Headless = true;
    return settings;
}

// Runs `make` kBatch times per batch; time and allocations are those of `make` only.
template <class Make>
void Measure(benchmark::State& state, Make make) {
    engine::Player player(Headless());
    auto scene = player.Scenes().CreateScene("Bench");
    std::vector<std::shared_ptr<engine::GameObject>> made;
    // Room for a whole batch up front: the push_back calls run inside the counted window, and a
    // growing vector would add its own allocations to those of `make`. clear() keeps this capacity
    // for later batches.
    made.reserve(kBatch);
    long allocations = 0;
    long instances = 0;
    // Each pass counts as kBatch iterations. A run may overshoot the requested count, 1000
    // becoming four batches or 1024 instances, so the divisor is counted separately in
    // `instances`.
    while (state.KeepRunningBatch(kBatch)) {
        const long before = bench::Allocations();
        for (int i = 0; i < kBatch; ++i) made.push_back(make(scene));
        allocations += bench::Allocations() - before;
        instances += kBatch;
        // The allocation window has already closed, so pausing the clock here keeps the teardown
        // out of both figures.
        state.PauseTiming();
        for (auto& root : made) engine::Destroy(root);
        // Drops the batch's own references before the frame runs, so that this vector keeps no
        // destroyed object alive.
        made.clear();
        player.RunFrame();
        state.ResumeTiming();
    }
    state.counters["allocations_per_instance"] = static_cast<double>(allocations) / static_cast<double>(instances);
}

void BM_TemplateInstantiate(benchmark::State& state) {
    // Parsed and compiled once, before the timed loop, so only Instantiate is measured.
    auto compiled = engine::ObjectTemplate::FromJson(engine::content::JsonReader::Parse(kTemplate), "bench.json");
    Measure(state, [&](const std::shared_ptr<engine::Scene>& scene) { return compiled->Instantiate(scene); });
}
BENCHMARK(BM_TemplateInstantiate)->Unit(benchmark::kMicrosecond);

// The same three objects and two components made directly: what the objects themselves cost.
void BM_SameObjectsByHand(benchmark::State& state) {
    Measure(state, [](const std::shared_ptr<engine::Scene>& scene) {
        auto root = engine::GameObject::Create("Hero", scene);
        // Inactive until both components are added and Hand is set, so that activation meets a
        // finished tree.
        root->SetActive(false);
        auto body = engine::GameObject::Create("Body", root->GetTransform());
        auto hand = engine::GameObject::Create("Hand", body->GetTransform());
        auto mover = std::make_shared<BenchMover>();
        mover->Speed = 5;
        root->AddComponent(mover);
        hand->AddComponent(std::make_shared<BenchLight>());
        mover->Hand.Set(hand->GetTransform());
        root->SetActive(true);
        return root;
    });
}
BENCHMARK(BM_SameObjectsByHand)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
