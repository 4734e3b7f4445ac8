#pragma once
// What the window's events do to the running game, apart from drawing: closing the window asks the
// Player to quit (the engine's normal quit: the loop ends, then application-quit hooks run);
// minimising it or losing focus pauses the application as a phone pauses a backgrounded app
// (OnApplicationPause(true), no frames run) until it is restored and focused again; Escape is the
// device back key; the arrow keys, WASD and Space go to the input system's keyboard; a resize
// changes the screen size. The left mouse button presses and releases the UI under the pointer on
// the frame last drawn, or, away from the UI, is the primary touch (a drag is a swipe).
#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/ui/PointerRouter.h"

#include <SDL.h>

#include <functional>

namespace engine {
class Player;
}

namespace Tumblewick::App::Window {

class WindowSession {
public:
    WindowSession(engine::Player& player, int width, int height);

    void Handle(const SDL_Event& event);
    // Runs on a press of Enter or Space: the key that presses the menu's play button.
    std::function<void()> PlayKey;

    bool Paused() const { return _minimized || _unfocused; }
    bool CloseRequested() const { return _closeRequested; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // The frame last drawn, which pointer presses are tested against.
    engine::DrawList& LastFrame() { return _lastFrame; }

private:
    engine::Vector2 TouchPoint(int x, int y) const;
    void UpdatePause();
    void OnWindowEvent(const SDL_WindowEvent& event);

    engine::Player& _player;
    engine::DrawList _lastFrame;
    engine::PointerRouter _pointer;
    int _width;
    int _height;
    bool _minimized = false;
    bool _unfocused = false;
    bool _closeRequested = false;
};

} // namespace Tumblewick::App::Window
