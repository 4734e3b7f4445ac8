#pragma once
// Direct key queries: whether a key went down in this frame. A front end (or a test) reports a
// press with PressKey, or through InputSystem::KeyDown, which also feeds the input actions; the
// press counts for the next frame the main loop runs.
#include "engine/input/KeyCode.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

namespace detail {
struct InputState {
    std::unordered_map<KeyCode, std::int64_t> Down;
};
} // namespace detail

class Input {
public:
    Input() = delete;
    static bool GetKeyDown(KeyCode key) {
        auto it = s.Down.find(key);
        return it != s.Down.end() && it->second == Time::FrameCount();
    }
    static void PressKey(KeyCode key) { s.Down[key] = Time::FrameCount() + 1; }
    static void Reset() { s.Down.clear(); }

private:
    static inline detail::InputState s{};
};

} // namespace engine
