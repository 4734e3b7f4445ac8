/*
 * Translates SDL events into calls on the Player, the input system and the UI pointer router.
 * Handle takes one event at a time and passes window events on to OnWindowEvent, which keeps the
 * size and the flags that Paused() is computed from. Events must keep arriving during a pause,
 * since only they can end it. Pointer events are tested against the last composed DrawList, so
 * that list has to be kept up to date by the drawing side.
 */
#include "app/window/WindowSession.h"

#include "engine/core/Player.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Screen.h"

#include <optional>

namespace Tumblewick::App::Window {
namespace {
// The keys the game binds; others are ignored.
std::optional<engine::KeyCode> KeyOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE: return engine::KeyCode::Escape;
    case SDLK_SPACE: return engine::KeyCode::Space;
    case SDLK_a: return engine::KeyCode::A;
    case SDLK_d: return engine::KeyCode::D;
    case SDLK_s: return engine::KeyCode::S;
    case SDLK_w: return engine::KeyCode::W;
    case SDLK_UP: return engine::KeyCode::UpArrow;
    case SDLK_DOWN: return engine::KeyCode::DownArrow;
    case SDLK_RIGHT: return engine::KeyCode::RightArrow;
    case SDLK_LEFT: return engine::KeyCode::LeftArrow;
    default: return std::nullopt;
    }
}
} // namespace

WindowSession::WindowSession(engine::Player& player, int width, int height) : _player(player), _width(width), _height(height) {
    engine::Screen::SetSize(width, height);
}

// With a height of 720, window row 0 becomes 719 and row 719 becomes 0.
engine::Vector2 WindowSession::TouchPoint(int x, int y) const {
    // Touch positions are measured from the bottom-left corner, y up.
    return {static_cast<float>(x), static_cast<float>(_height - 1 - y)};
}

// Minimising and losing focus are separate flags, so a restored window stays paused until it has
// focus as well.
void WindowSession::UpdatePause() { _player.SetPaused(Paused()); }

void WindowSession::OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED: _minimized = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: _minimized = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: _unfocused = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: _unfocused = false; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Empty or unchanged sizes are ignored. This case returns early because a resize affects
        // neither the pause nor closing.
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
    case SDL_KEYUP: {
        const SDL_Keycode sym = event.key.keysym.sym;
        if (auto key = KeyOf(sym)) {
            // A held key sends repeated key-down events; only the first counts as a press, while a
            // release is passed on as it comes.
            if (event.type == SDL_KEYUP) engine::InputSystem::KeyUp(*key);
            else if (event.key.repeat == 0) engine::InputSystem::KeyDown(*key);
        }
        // Space therefore does two things, input key and play key, while Enter only does the
        // second. PlayKey may be unset, and calling an empty std::function would throw.
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_SPACE) && PlayKey)
            PlayKey();
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        // A press on the UI goes to the UI only; elsewhere it is the finger on the screen.
        if (!_pointer.Press(_lastFrame, static_cast<float>(event.button.x), static_cast<float>(event.button.y)))
            engine::InputSystem::TouchPress(TouchPoint(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        // Motion counts only during a touch, so hovering, or dragging after a press the UI took,
        // moves nothing.
        if (engine::InputSystem::IsTouching()) engine::InputSystem::TouchMove(TouchPoint(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        _pointer.Release(_lastFrame, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (engine::InputSystem::IsTouching()) engine::InputSystem::TouchRelease();
        break;
    default: break;
    }
}

} // namespace Tumblewick::App::Window
