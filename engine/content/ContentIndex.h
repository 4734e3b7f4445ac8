#pragma once
// The index of authored assets under a content root: every *.json file below it (the Resources
// folder, hidden files and files resolving outside the root excepted) is one asset, keyed by its
// file name without extension. Keys are names, never paths: looking up a key never opens a file by
// that text, so "../x" or "a/b" is simply not found.
//
// Scanning reads only the folder listing; a file is read and parsed the first time it is asked for
// and kept until it is forgotten. A document may carry "$key"; it must then equal the file's key.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/JsonFwd.h"

namespace engine::content {

struct ContentEntry {
    std::string Key;
    std::string File;             // absolute
    std::string RelativePath;     // below the root, with '/', as errors name it
};

class ContentIndex {
public:
    // The folder of built-in resources below a content root; not part of the index.
    static constexpr std::string_view ResourcesFolder = "Resources";

    ContentIndex();

    // Scans root. ContentError when it is not a folder, a file name is not a plain key, or two files
    // claim one key (naming both).
    static ContentIndex Scan(const std::filesystem::path& root);

    // The resources folder of a content root, resolved (links followed). ContentError when it
    // resolves outside the content root.
    static std::filesystem::path ResourcesRoot(const std::filesystem::path& root);

    const std::filesystem::path& Root() const noexcept { return _root; }
    const ContentEntry* Find(std::string_view key) const;
    // The entry of a file by its path below the root, as RelativePath names it (null for none).
    const ContentEntry* FindFile(std::string_view relativePath) const;
    // ContentNotFound ("Asset 'X' not found") for a key that is not in the index.
    const ContentEntry& Get(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t Count() const noexcept { return _entries.size(); }
    // Sorted.
    std::vector<std::string> Keys() const;

    // The entry's document, parsed on first use and then shared (ContentError naming the file when it
    // cannot be read or parsed, or when its "$key" is not the entry's key). Safe from several threads.
    std::shared_ptr<const Json> Document(const ContentEntry& entry) const;
    // A copy of the document.
    Json ReadJson(const ContentEntry& entry) const;
    Json ReadJson(std::string_view key) const;
    // The document's top-level "$type" text, or empty when it has none (or is not an object); read
    // once, and again only after Forget.
    std::string TypeOf(const ContentEntry& entry) const;
    // Drops the parsed document and its "$type": the file is read again when next asked for.
    void Forget(const ContentEntry& entry) const;
    // Drops the parsed document but keeps its "$type", once what was built from it is cached
    // elsewhere.
    void ForgetDocument(const ContentEntry& entry) const;
    void ForgetAll() const;
    std::size_t ParsedCount() const;

private:
    struct Cache;

    std::filesystem::path _root;
    std::map<std::string, ContentEntry, std::less<>> _entries;
    std::shared_ptr<Cache> _cache;
};

} // namespace engine::content
