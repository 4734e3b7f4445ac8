#pragma once
// Drives the headless UI as a player's finger would, for tests. Objects are found by name in every
// loaded scene (the kept-across-loads one included), depth first; a path "Popup/Buttons/Play" finds
// its first part anywhere and the rest as children below it. Clicks, presses and releases reach only
// what a pointer could reach (ui::PointerCanReach): active, enabled, under an enabled canvas, every
// enclosing canvas group interactable; a click also needs the button to be interactable.
// Time moves by running the Player's frames (headless: one fixed step each).
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::testing {

class UiDriver {
public:
    explicit UiDriver(Player& player) : _player(player) {}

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
    // The text of the label at `path` (on the object or the first below it); empty when none.
    std::string Label(std::string_view path) const;

    // The device back key, then one frame.
    void PressBack();
    void Frames(int count) { _player.RunFrames(count); }
    // Frames until at least `seconds` of real time have passed (the frame time of a headless Player).
    void AdvanceSeconds(double seconds);

private:
    std::vector<std::shared_ptr<GameObject>> Roots() const;
    Player& _player;
};

} // namespace engine::testing
