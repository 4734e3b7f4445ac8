#pragma once
// Drives the headless UI as a player's finger would, for tests, through the engine's pointer driver
// (ui::PointerDriver: how paths find objects and what a pointer can reach). Clicks, presses and
// releases act on the component when a pointer could reach it; a tap goes through the drawn canvas
// and needs nothing drawn over the widget. Time moves by running the Player's frames (headless: one
// fixed step each).
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/PointerDriver.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::testing {

class UiDriver {
public:
    explicit UiDriver(Player& player) : _player(player), _pointer(player) {}

    std::shared_ptr<GameObject> Find(std::string_view path) const;
    template <class T>
    std::shared_ptr<T> Find(std::string_view path) const {
        auto go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Every live component of type T in the loaded scenes, inactive objects included.
    template <class T>
    std::vector<std::shared_ptr<T>> FindAll() const {
        std::vector<std::shared_ptr<T>> found;
        for (auto& root : Roots())
            for (auto& c : root->GetComponentsInChildren<T>(true)) found.push_back(c);
        return found;
    }

    // Whether a click on the button at `path` would reach it.
    bool CanClick(std::string_view path) const;
    // Clicks the button at `path`; false (and nothing happens) when a pointer could not reach it.
    bool Click(std::string_view path);
    // Pointer down and up on the event trigger at `path`, when a pointer could reach it.
    bool Press(std::string_view path);
    bool Release(std::string_view path);
    // A finger's tap on the widget at `path` through the canvas; false (and nothing happens) when
    // something is drawn over it or it could not be reached otherwise.
    bool Tap(std::string_view path);
    // The text of the label at `path` (on the object or the first below it); empty when none.
    std::string Label(std::string_view path) const;

    // The device back key, then one frame.
    void PressBack();
    void Frames(int count) { _player.RunFrames(count); }
    // Frames until at least `seconds` of real time have passed (the frame time of a headless Player).
    void AdvanceSeconds(double seconds);

private:
    std::vector<std::shared_ptr<GameObject>> Roots() const { return _pointer.Roots(); }
    Player& _player;
    ui::PointerDriver _pointer;
};

} // namespace engine::testing
