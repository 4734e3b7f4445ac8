#pragma once
// The device screen as the UI reads it: its size in pixels and its safe area (the part not covered
// by notches and rounded corners), a pixel rectangle from the bottom-left. The front end (or a test)
// sets them; setting the size resets the safe area to the whole screen, and a size that differs
// from the last one raises SizeChanged (main thread only, like every Signal).
#include "engine/core/Signal.h"
#include "engine/render/Rect.h"

namespace engine {
namespace detail {
struct ScreenState {
    int Width = 1080;
    int Height = 1920;
    engine::Rect SafeArea{0.f, 0.f, 1080.f, 1920.f};
};
} // namespace detail

class Screen {
public:
    Screen() = delete;
    static int Width() { return s.Width; }
    static int Height() { return s.Height; }
    static engine::Rect SafeArea() { return s.SafeArea; }
    static void SetSize(int width, int height) {
        const bool changed = width != s.Width || height != s.Height;
        s.Width = width;
        s.Height = height;
        s.SafeArea = engine::Rect(0.f, 0.f, static_cast<float>(width), static_cast<float>(height));
        if (changed) sizeChanged.Raise();
    }
    static Signal<>& SizeChanged() { return sizeChanged; }
    static void SetSafeArea(engine::Rect area) { s.SafeArea = area; }
    static void Reset() { SetSize(1080, 1920); }

private:
    static inline detail::ScreenState s{};
    static inline Signal<> sizeChanged{};
};

} // namespace engine
