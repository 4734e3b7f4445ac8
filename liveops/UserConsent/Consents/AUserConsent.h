#pragma once
// One stored yes/no answer of the player: an integer (1 yes, 0 no) under its preference key, read
// once and cached for the run, and the popup that asks for it. The first answer given to the popup
// counts; later ones do nothing.
#include <memory>
#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

namespace Hearthkit::Ui {
class IUiService;
}

namespace Hearthkit::UserConsent {

class UserConsentSettings;

class AUserConsent : public std::enable_shared_from_this<AUserConsent> {
public:
    AUserConsent(std::shared_ptr<UserConsentSettings> settings, std::shared_ptr<Ui::IUiService> uiService);
    virtual ~AUserConsent() = default;

    std::shared_ptr<UserConsentSettings> Settings;
    std::shared_ptr<Ui::IUiService> UiService;

    virtual std::string PreferenceKey() const = 0;
    // Shows the popup when the answer is still wanted and completes once it is stored.
    virtual engine::Task<> ShowPopupAsync() = 0;
    // Closes the popup.
    virtual void Close() = 0;

    // An absent or unreadable value reads as false.
    bool Consent();
    void SetConsent(bool value);

    void Accept() { Answer(true); }
    void Deny() { Answer(false); }

    bool HasSavedValue() const;

    // Lets go of a wait for an answer that will not come (the application ends at the popup): the
    // wait's frames hold this consent.
    void AbandonAnswer();

protected:
    // Waits for the popup's answer, then stores it.
    static engine::Task<> SetUserResponseAsync(std::shared_ptr<AUserConsent> self);

private:
    void Answer(bool value);

    engine::TaskCompletionSource<bool> _popupClosedCompletion;
    std::optional<bool> _cachedConsent;
};

} // namespace Hearthkit::UserConsent
