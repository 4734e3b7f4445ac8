#pragma once
// Asking the platform to open a web address. Only http and https addresses are handed on, and
// never through a shell: the installed opener receives the address as one argument. Without an
// opener (headless) the addresses are only recorded.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WebLinks {
public:
    WebLinks() = delete;
    using Opener = std::function<void(const std::string& url)>;

    // Whether `url` is an http or https address without control characters or spaces.
    static bool IsWebAddress(std::string_view url);
    // Opens `url` when it is a web address; returns whether it was handed on.
    static bool OpenUrl(std::string_view url);
    static void SetOpener(Opener opener);
    // Addresses handed on since the last Reset, in order.
    static const std::vector<std::string>& Opened();
    static void Reset();
};

} // namespace engine
