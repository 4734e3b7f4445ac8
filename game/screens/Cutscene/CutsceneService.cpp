/*
 * Connects callers who ask for a cutscene by name with the controller that appears once its scene
 * wakes. Load starts the additive scene load; the controller then registers, which stores it
 * weakly and completes the signal of its name. Play takes a live controller from the map or waits
 * on that signal, runs the controller between the two events, and finally clears the name's entry
 * and signal. The two may come in either order, since a registration made before the play is found
 * in the map.
 */
#include "game/screens/Cutscene/CutsceneService.h"

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/Delay.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/services/Scene/ISceneService.h"
#include "framework/services/Scene/SceneDefinition.h"
#include "game/services/Cutscene/Events/CutsceneEndedEvent.h"
#include "game/services/Cutscene/Events/CutsceneStartedEvent.h"

namespace Tumblewick::Cutscene {

using Hearthkit::Logger::HKLogger;

namespace {
// Falls back to the number, so a message can still identify a value that has no name.
std::string NameText(CutsceneNames name) {
    const std::string* text = DescribeEnum(name).NameOf(name);
    return text ? *text : std::to_string(static_cast<int>(name));
}
} // namespace

CutsceneService::CutsceneService(std::shared_ptr<CutsceneConfigurations> configurations,
                                 std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                                 std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus)
    : _sceneService(std::move(sceneService)), _eventBus(std::move(eventBus)) {
    // Without a configurations object the map stays empty, and each lookup then warns and returns
    // null.
    if (configurations)
        for (const auto& configuration : configurations->Items) {
            if (!configuration) continue;
            // The emplace keeps the first entry and reports false for a second one with the same
            // name, which stops construction here.
            if (!_cutsceneConfigurationsByName.emplace(configuration->Name, configuration).second)
                throw engine::ArgumentException("An item with the same key has already been added. Key: " + NameText(configuration->Name));
        }
}

std::shared_ptr<const CutsceneConfiguration> CutsceneService::GetCutsceneConfiguration(CutsceneNames name) const {
    auto found = _cutsceneConfigurationsByName.find(name);
    if (found != _cutsceneConfigurationsByName.end()) return found->second;
    HKLogger::Warning(fmt::format("No cutscene configuration with name {0} exists.", NameText(name)));
    return nullptr;
}

// The static coroutine takes a shared pointer to the service by value, so its frame keeps the
// service alive across the waits. This requires the service to be owned by a shared_ptr.
engine::Task<> CutsceneService::LoadCutscene(CutsceneNames name) { return Load(shared_from_this(), name); }

engine::Task<> CutsceneService::Load(std::shared_ptr<CutsceneService> self, CutsceneNames name) {
    auto configuration = self->GetCutsceneConfiguration(name);
    if (!configuration) throw engine::NullReferenceException("No cutscene configuration with name " + NameText(name) + " exists.");
    // The scene definition is named after the cutscene, while the scene to load comes from the
    // configuration.
    auto definition = std::make_shared<Hearthkit::Scene::SceneDefinition>(NameText(name), configuration->Scene);
    auto load = self->_sceneService->LoadSceneAsync(definition, engine::LoadSceneMode::Additive);
    // Load ends with the scene load and does not look for a registration; that wait belongs to
    // Play.
    co_await load;
}

std::shared_ptr<ICutsceneController> CutsceneService::LiveController(CutsceneNames name) const {
    auto found = _cutsceneControllersByName.find(name);
    if (found == _cutsceneControllersByName.end()) return nullptr;
    // An expired entry locks to null and is returned as null, so callers need not tell it from a
    // missing one.
    auto controller = found->second.lock();
    // A controller is a scene component: destroyed with its scene even while something still holds it.
    if (auto object = std::dynamic_pointer_cast<engine::Object>(controller); object && !object->IsAlive()) return nullptr;
    return controller;
}

void CutsceneService::RegisterCutsceneController(CutsceneNames name, std::shared_ptr<ICutsceneController> controller) {
    if (!controller) return;
    // The same controller may register again. A dead predecessor counts as absent, and its entry
    // is overwritten below.
    if (auto live = LiveController(name); live && live != controller) {
        HKLogger::Error(fmt::format("A cutscene controller for {0} is already registered; the second one is refused.", NameText(name)));
        return;
    }
    // Stored before the signal completes, so that a play woken by the signal finds the controller
    // in the map.
    _cutsceneControllersByName[name] = controller;
    // Completed at most once: later registrations of the name before its play find it complete.
    _controllerRegistered[name].TrySetResult(true);
}

void CutsceneService::Dispose() {
    _controllerRegistered.clear();
    _cutsceneControllersByName.clear();
}

engine::Task<bool> CutsceneService::NextRegistration(CutsceneNames name) {
    // A play may ask before any registration, in which case the map creates a pending signal here.
    // Plays waiting for the same name share it.
    auto& signal = _controllerRegistered[name];
    // Completed by a controller that has gone since: wait for the next one.
    if (signal.GetTask().IsCompleted()) signal = engine::TaskCompletionSource<bool>();
    return signal.GetTask();
}

engine::Task<> CutsceneService::PlayCutscene(CutsceneNames name, CutsceneExtraData extraData) {
    return Play(shared_from_this(), name, std::move(extraData));
}

engine::Task<> CutsceneService::Play(std::shared_ptr<CutsceneService> self, CutsceneNames name, CutsceneExtraData extraData) {
    // This strong reference keeps the controller object in memory until the play is over, even
    // when its scene is unloaded on the way.
    std::shared_ptr<ICutsceneController> controller = self->LiveController(name);
    while (!controller) {
        auto registered = self->NextRegistration(name);
        co_await registered;
        // The registration comes from the controller's wake, while its scene is still loading: the
        // play goes on at the next frame, once the scene has loaded, rather than inside that wake.
        auto loaded = engine::NextFrame();
        co_await loaded;
        // Looked up again because the controller may have been destroyed during that frame; the
        // loop then waits for another registration.
        controller = self->LiveController(name);
    }
    auto started = self->_eventBus->Dispatch(Events::CutsceneStartedEvent(name));
    co_await started;
    auto configuration = self->GetCutsceneConfiguration(name);
    auto play = controller->PlayCutscene(configuration, std::move(extraData));
    co_await play;
    auto ended = self->_eventBus->Dispatch(Events::CutsceneEndedEvent(name));
    co_await ended;
    // Played: the next play of the name waits for a new registration.
    if (auto found = self->_cutsceneControllersByName.find(name);
        found != self->_cutsceneControllersByName.end() && found->second.lock() == controller)
        self->_cutsceneControllersByName.erase(found);
    // If another controller registered while this play was ending, its map entry fails the
    // comparison above and stays. Its signal is reset here all the same, but the next play still
    // finds it, as Play looks in the map before it waits.
    if (auto signal = self->_controllerRegistered.find(name); signal != self->_controllerRegistered.end() && signal->second.GetTask().IsCompleted())
        signal->second = engine::TaskCompletionSource<bool>();
}

} // namespace Tumblewick::Cutscene
