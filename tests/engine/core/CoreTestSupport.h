/*
 * Lets core tests check the order of lifecycle hooks as plain text. Recorders append "label.hook"
 * entries to the fixture's one Journal, so the hooks of several components form a single sequence,
 * which Take returns and empties. After a hook, a recorder also runs the action a test stored
 * under that hook's name, which is how tests change or destroy objects in the middle of a phase.
 */
#pragma once
// A component that writes its hooks to a journal, and a fixture with a headless Player and one
// open scene.
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace coretest {

struct Journal {
    std::vector<std::string> Entries;
    void Add(std::string entry) { Entries.push_back(std::move(entry)); }
    // The entries since the last Take, space separated.
    std::string Take() {
        std::ostringstream text;
        // The space goes before each entry but the first, so an empty journal gives an empty
        // string.
        for (std::size_t i = 0; i < Entries.size(); ++i) text << (i ? " " : "") << Entries[i];
        Entries.clear();
        return text.str();
    }
};

class Recorder : public engine::Component {
public:
    // Frame hooks (Update, LateUpdate, FixedUpdate) are written only with `frames`.
    Recorder(std::shared_ptr<Journal> journal, std::string label, bool frames = false)
        : _journal(std::move(journal)), _label(std::move(label)), _frames(frames) {}

    // Runs after the hook of that name is written.
    std::map<std::string, std::function<void(Recorder&)>> Then;
    bool PausedWith = false;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Frame("Update"); }
    void LateUpdate() override { Frame("LateUpdate"); }
    void FixedUpdate() override { Frame("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        PausedWith = paused;
        Note(paused ? "Pause" : "Resume");
    }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Frame(const char* hook) {
        // Without frames the entry is left out but the action still runs. Note runs the action
        // itself, hence the else: it must not run twice.
        if (_frames) Note(hook);
        else if (auto it = Then.find(hook); it != Then.end()) it->second(*this);
    }
    void Note(const char* hook) {
        // The entry is written before the action runs, so whatever the action causes appears after
        // it.
        _journal->Add(_label + "." + hook);
        if (auto it = Then.find(hook); it != Then.end()) it->second(*this);
    }
    std::shared_ptr<Journal> _journal;
    std::string _label;
    bool _frames;
};

class CoreTest : public ::testing::Test {
protected:
    static engine::PlayerSettings Headless() {
        engine::PlayerSettings settings;
        settings.Headless = true;
        return settings;
    }

    std::shared_ptr<Recorder> Record(const std::shared_ptr<engine::GameObject>& go, const std::string& label,
                                     bool frames = false) {
        return go->AddComponent<Recorder>(journal, label, frames);
    }

    // Member order matters: the log is built before the player and destroyed after it, and the
    // scene is created from the player, so it has to come last.
    engine::LogCapture log;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    engine::Player player{Headless()};
    std::shared_ptr<engine::Scene> scene = player.Scenes().CreateScene("Test");
};

} // namespace coretest
