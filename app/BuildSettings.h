#pragma once
// The authored build: the scene list (index 0 is the boot scene) and the fixed physics step.
#include <string>
#include <vector>

namespace engine::content {
template <class T>
class Fields;
class ReadContext;
} // namespace engine::content

namespace Tumblewick::App {

struct BuildSettings {
    // The fixed step's range, in seconds: a step must advance the nanosecond clock and stay sane.
    static constexpr double MinFixedDeltaTime = 0.0001;
    static constexpr double MaxFixedDeltaTime = 3600.0;

    std::vector<std::string> Scenes;
    float FixedDeltaTime = 0.02f;

    static void Describe(engine::content::Fields<BuildSettings>& fields);
    // An empty scene list or a step outside its range is refused at load.
    void Validate(const engine::content::ReadContext& ctx) const;
};

} // namespace Tumblewick::App
