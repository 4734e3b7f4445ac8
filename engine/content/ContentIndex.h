#pragma once
// The index of authored assets under a content root: every *.json file below it (the Resources
// folder, hidden files and files resolving outside the root excepted) is one asset, keyed by the
// "$key" text at its top level or else by its file name without extension. Keys are names, never
// paths: looking up a key never opens a file by that text, so "../x" or "a/b" is simply not found.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/Json.h"

namespace engine::content {

struct ContentEntry {
    std::string Key;
    std::filesystem::path File;   // absolute
    std::string RelativePath;     // below the root, with '/', as errors name it
    std::string Type;             // the top-level "$type", or empty
};

class ContentIndex {
public:
    // The folder of built-in resources below a content root; not part of the index.
    static constexpr std::string_view ResourcesFolder = "Resources";

    ContentIndex() = default;

    // Scans root. ContentError when it is not a folder, a file is not JSON, a "$key" is not a plain
    // name, or two files claim one key (naming both).
    static ContentIndex Scan(const std::filesystem::path& root);

    const std::filesystem::path& Root() const noexcept { return _root; }
    const ContentEntry* Find(std::string_view key) const;
    // ContentNotFound ("Asset 'X' not found") for a key that is not in the index.
    const ContentEntry& Get(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t Count() const noexcept { return _entries.size(); }
    // Sorted.
    std::vector<std::string> Keys() const;

    // The entry's file, parsed again (ContentError naming it when it no longer parses).
    Json ReadJson(const ContentEntry& entry) const;
    Json ReadJson(std::string_view key) const { return ReadJson(Get(key)); }

private:
    std::filesystem::path _root;
    std::map<std::string, ContentEntry, std::less<>> _entries;
};

} // namespace engine::content
