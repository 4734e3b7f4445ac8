/*
 * Lets consent code run without a real UI and swaps the process-wide state it uses for the length
 * of a test. Opens and closes by view class name reach the journal, while the other UI calls do
 * nothing or complete at once. A test creates one ConsentWorld, hands its UI service to the code
 * under test and reads the journal afterwards.
 */
#pragma once
// A UI service that writes down which consent popups open and close, and the preference store,
// logger and advertising-id device of a consent test.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/AdvertisingIdClient.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/core/Logger/LoggerSettings.h"
#include "framework/ui/IUiService.h"
#include "tests/support/TaskTestContext.h"

namespace consenttest {

// The tasks it returns are already finished or failed when the call returns, so awaiting code goes
// on without a frame. No popup ever answers by itself; the test has to give the answer.
class RecordingUiService final : public Hearthkit::Ui::IUiService {
public:
    // Entries stand in call order and read like "open LegalTermsPopupView on Popups", with " with
    // data" added when data was passed. Tests compare whole entries and LastOpened parses them, so
    // a change of format affects both.
    std::vector<std::string> Journal;
    // The view class whose opening fails (none when empty).
    std::string FailOpenOf;

    // All six events are one object, and nothing in this class raises it. If a test raised it,
    // listeners of every kind would be called.
    Hearthkit::Ui::UiEvent& OnUiClosedEvent() override { return _event; }
    Hearthkit::Ui::UiEvent& OnUiClosingEvent() override { return _event; }
    Hearthkit::Ui::UiEvent& OnUiLoadedEvent() override { return _event; }
    Hearthkit::Ui::UiEvent& OnUiLoadingStartedEvent() override { return _event; }
    Hearthkit::Ui::UiEvent& OnUiOpenedEvent() override { return _event; }
    Hearthkit::Ui::UiEvent& OnUiOpeningEvent() override { return _event; }

    void CloseAllUi() override {}
    void CloseAllUiExceptLayers(const std::vector<Hearthkit::Ui::UiLayerDefinitionPtr>&) override {}
    void CloseAllUiOnLayer(const Hearthkit::Ui::UiLayerDefinitionPtr&) override {}
    void CloseAllUiOnLayerExcept(const std::vector<Hearthkit::Ui::UiDefinitionPtr>&, const Hearthkit::Ui::UiLayerDefinitionPtr&) override {}
    void CloseUi(const Hearthkit::Ui::UiDefinitionPtr&, const Hearthkit::Ui::UiLayerDefinitionPtr&) override {}
    // Opening by definition leaves no entry; only the variant by class name is written down.
    engine::Task<> OpenUiAsync(Hearthkit::Ui::UiDefinitionPtr, Hearthkit::Ui::UiLayerDefinitionPtr,
                               std::shared_ptr<Hearthkit::Ui::View::IUiData>) override {
        return engine::Task<>::Completed();
    }
    engine::Task<> OpenUiAsyncWhenLayerIsEmpty(Hearthkit::Ui::UiDefinitionPtr, Hearthkit::Ui::UiLayerDefinitionPtr,
                                               std::shared_ptr<Hearthkit::Ui::View::IUiData>) override {
        return engine::Task<>::Completed();
    }
    engine::Task<> PreloadUi(Hearthkit::Ui::UiDefinitionPtr, Hearthkit::Ui::UiLayerDefinitionPtr) override { return engine::Task<>::Completed(); }
    void UnloadAllUi() override {}

    void CloseUiByClass(const std::string& viewClassName, const Hearthkit::Ui::UiLayerDefinitionPtr& layer) override {
        Journal.push_back("close " + viewClassName + " on " + (layer ? layer->Name() : "<none>"));
    }
    engine::Task<> OpenUiAsyncByClass(const std::string& viewClassName, Hearthkit::Ui::UiLayerDefinitionPtr layer,
                                      std::shared_ptr<Hearthkit::Ui::View::IUiData> data) override {
        // Written before the failure check, so a failed open is also in the journal and counts as
        // the latest one.
        Journal.push_back("open " + viewClassName + " on " + (layer ? layer->Name() : "<none>") + (data ? " with data" : ""));
        // The failure arrives in the returned task and is not thrown by the call itself, so the
        // caller meets it when it awaits.
        if (viewClassName == FailOpenOf)
            return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("cannot open " + viewClassName)));
        return engine::Task<>::Completed();
    }
    engine::Task<> PreloadUiByClass(const std::string&, Hearthkit::Ui::UiLayerDefinitionPtr) override { return engine::Task<>::Completed(); }

    // The view class of the latest open, or empty.
    std::string LastOpened() const {
        // Searches from the newest entry and skips closes. The name starts at 5, after "open ",
        // and ends at the next space: in "open LegalTermsPopupView on Popups" that space is at 24,
        // which leaves 19 characters. A class name must not contain a space.
        for (auto it = Journal.rbegin(); it != Journal.rend(); ++it)
            if (it->rfind("open ", 0) == 0) return it->substr(5, it->find(' ', 5) - 5);
        return "";
    }

private:
    Hearthkit::Ui::UiEvent _event;
};

// Preferences in memory, the logger on, the opted-out device; all put back at the end.
struct ConsentWorld {
    // An empty store keeps saved answers from an earlier test out of this one. The members already
    // exist when this body runs, so the log capture is in place before the logger is turned on.
    ConsentWorld() {
        engine::prefs::PlayerPrefs::SetStore(std::make_shared<engine::prefs::PreferenceStore>());
        Hearthkit::Logger::HKLogger::SetSettings(std::make_shared<Hearthkit::Logger::LoggerSettings>(), nullptr);
        engine::sdk::AdvertisingIdClient::Reset();
    }
    // Undoes the constructor's steps in reverse order. The members are destroyed only after this
    // body.
    ~ConsentWorld() {
        engine::sdk::AdvertisingIdClient::Reset();
        Hearthkit::Logger::HKLogger::SetSettings(nullptr, nullptr);
        engine::prefs::PlayerPrefs::SetStore(nullptr);
    }
    // With a copy, two destructors would reset the same static state, the first while the other
    // world was still in use.
    ConsentWorld(const ConsentWorld&) = delete;
    ConsentWorld& operator=(const ConsentWorld&) = delete;

    engine::testing::TaskTestContext runtime;
    engine::LogCapture log;
    std::shared_ptr<RecordingUiService> ui = std::make_shared<RecordingUiService>();
};

} // namespace consenttest
