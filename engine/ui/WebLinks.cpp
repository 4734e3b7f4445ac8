/*
 * Checks web addresses, records the accepted ones and passes them to an installed opener. The
 * record and the opener share one process-wide state that lasts until Reset, which clears both.
 */
#include "engine/ui/WebLinks.h"

#include "engine/log/Log.h"

#include <cctype>

namespace engine {
namespace {
struct State {
    WebLinks::Opener Opener;
    std::vector<std::string> Opened;
};
State& S() {
    static State state;
    return state;
}
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
} // namespace

bool WebLinks::IsWebAddress(std::string_view url) {
    std::size_t rest;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    // A scheme with nothing after it is refused.
    if (url.size() == rest) return false;
    // The cast keeps bytes above 0x7f from turning negative where char is signed, so UTF-8 text
    // passes.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool WebLinks::OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open a link that is not an http or https address");
        return false;
    }
    std::string address(url);
    // Recorded before the opener runs and also without one, so true does not prove that an opener
    // was called.
    S().Opened.push_back(address);
    if (S().Opener) S().Opener(address);
    return true;
}

void WebLinks::SetOpener(Opener opener) { S().Opener = std::move(opener); }
const std::vector<std::string>& WebLinks::Opened() { return S().Opened; }
void WebLinks::Reset() {
    S().Opened.clear();
    S().Opener = nullptr;
}

} // namespace engine
