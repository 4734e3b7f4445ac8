#include "app/window/WindowSession.h"

#include "engine/core/Player.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace Tumblewick::App::Window {

WindowSession::WindowSession(engine::Player& player, int width, int height) : _player(player), _width(width), _height(height) {
    engine::Screen::SetSize(width, height);
}

void WindowSession::UpdatePause() { _player.SetPaused(Paused()); }

void WindowSession::OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED: _minimized = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: _minimized = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: _unfocused = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: _unfocused = false; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (event.data1 > 0 && event.data2 > 0 && (event.data1 != _width || event.data2 != _height)) {
            _width = event.data1;
            _height = event.data2;
            engine::Screen::SetSize(_width, _height);
        }
        return;
    case SDL_WINDOWEVENT_CLOSE: _closeRequested = true; break;
    default: return;
    }
    UpdatePause();
    if (_closeRequested) _player.Quit();
}

void WindowSession::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        _closeRequested = true;
        _player.Quit();
        break;
    case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
    case SDL_KEYDOWN:
        if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_ESCAPE) engine::Input::PressKey(engine::KeyCode::Escape);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            _pointer.Press(_lastFrame, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            _pointer.Release(_lastFrame, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        break;
    default: break;
    }
}

} // namespace Tumblewick::App::Window
