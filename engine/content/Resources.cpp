/*
 * Loads text and JSON resources by extensionless path from one process-wide root folder. SetRoot
 * must come first, since Root throws while the folder is empty. LoadText checks the path's text,
 * then tries each extension and checks where the file really lies; LoadJson parses its result. A
 * missing resource gives nullopt, while a refused path or unreadable file throws.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/base/Exceptions.h"
#include "engine/content/ContentIndex.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct RootState {
    std::mutex Mutex;
    fs::path Root;
};

// The function-local static is built on first use, so callers don't depend on static
// initialization order.
RootState& State() {
    static RootState state;
    return state;
}

// Compares whole path components, not characters: "/data/res-old" is not inside "/data/res". Both
// paths must be canonical already.
bool IsInside(const fs::path& path, const fs::path& root) {
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

void CheckPath(std::string_view path) {
    const std::string text(path);
    if (path.empty()) throw ArgumentException("Resource path is empty", "path");
    // Any ".." is refused, even within a name such as "a..b".
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos ||
        path.find("..") != std::string_view::npos || path.front() == '/' || fs::path(text).is_absolute())
        throw ArgumentException("Resource path '" + text + "' is refused: it must stay inside the resources folder",
                                "path");
}

} // namespace

void Resources::SetRoot(fs::path root) {
    RootState& state = State();
    std::lock_guard lock(state.Mutex);
    state.Root = std::move(root);
}

// Returns a copy made under the lock, so a later SetRoot doesn't affect a load already using it.
fs::path Resources::Root() {
    RootState& state = State();
    std::lock_guard lock(state.Mutex);
    if (state.Root.empty()) throw InvalidOperationException("The resources folder is not set");
    return state.Root;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    CheckPath(path);
    const fs::path root = fs::weakly_canonical(fs::absolute(Root()));
    for (std::string_view extension : TextExtensions) {
        const fs::path candidate = root / (std::string(path) + std::string(extension));
        // With an error code, a failed lookup moves on to the next extension instead of throwing.
        std::error_code error;
        if (!fs::is_regular_file(candidate, error)) continue;
        // A symbolic link under the root can point elsewhere, which the text check can't see.
        if (!IsInside(fs::weakly_canonical(candidate), root))
            throw ArgumentException("Resource path '" + std::string(path) + "' leads outside the resources folder", "path");
        std::ifstream in(candidate, std::ios::binary);
        if (!in) throw Exception("Resource '" + std::string(path) + "' cannot be read");
        std::ostringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        if (content.starts_with("\xEF\xBB\xBF")) content.erase(0, 3); // UTF-8 byte order mark
        return content;
    }
    return std::nullopt;
}

std::optional<content::Json> Resources::LoadJson(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    return content::JsonReader::Parse(*text, ResourceName(path));
}

std::string Resources::ResourceName(std::string_view path) {
    return std::string(content::ContentIndex::ResourcesFolder) + "/" + std::string(path);
}

} // namespace engine
