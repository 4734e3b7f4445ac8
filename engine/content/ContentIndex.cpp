#include "engine/content/ContentIndex.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/content/JsonReader.h"

namespace engine::content {

namespace fs = std::filesystem;

struct ContentIndex::Cache {
    std::mutex Mutex;
    std::unordered_map<std::string, std::shared_ptr<const Json>> Documents;
    // Each "$type" TypeOf has read, kept past ForgetDocument: references to a loaded asset are
    // checked without reading its file again.
    std::unordered_map<std::string, std::string> Types;
};

namespace {

bool IsInside(const fs::path& path, const fs::path& root) {
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

bool IsPlainKey(std::string_view key) { return !key.empty() && key.find_first_of("/\\") == std::string_view::npos; }

std::string ReadFile(const std::string& file, const std::string& name) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) throw ContentError(name, "$", "cannot be read");
    std::string text;
    char buffer[16384];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) text.append(buffer, read);
    if (std::ferror(in.get())) throw ContentError(name, "$", "cannot be read");
    return text;
}

constexpr std::string_view JsonExtension = ".json";

// Listing order differs between file systems: of the entries whose keys repeat, the error names the
// first pair in path order, the order of std::filesystem::path (element by element), compared on the
// elements split once.
[[noreturn]] void ThrowFirstDuplicate(std::vector<ContentEntry> entries) {
    std::vector<std::pair<std::vector<std::string>, std::size_t>> order;
    order.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::vector<std::string> elements;
        for (const auto& element : fs::path(entries[i].File)) elements.push_back(element.native());
        order.emplace_back(std::move(elements), i);
    }
    std::sort(order.begin(), order.end());
    std::map<std::string_view, const ContentEntry*> first;
    for (const auto& [elements, i] : order) {
        const ContentEntry& entry = entries[i];
        if (auto existing = first.find(entry.Key); existing != first.end())
            throw ContentError("Duplicate asset key '" + entry.Key + "' in '" + existing->second->RelativePath + "' and '" +
                               entry.RelativePath + "'");
        first.emplace(entry.Key, &entry);
    }
    throw std::logic_error("no duplicate asset key");
}

} // namespace

ContentIndex::ContentIndex() : _cache(std::make_shared<Cache>()) {}

ContentIndex ContentIndex::Scan(const fs::path& root) {
    std::error_code error;
    if (!fs::is_directory(root, error))
        throw ContentError("Content folder '" + root.string() + "' does not exist");
    ContentIndex index;
    index._root = fs::weakly_canonical(fs::absolute(root));
    const std::string& rootText = index._root.native();
    // The listing's paths are the root's text, a separator and the path below it.
    const std::size_t below = rootText.size() + (rootText.ends_with(fs::path::preferred_separator) ? 0 : 1);

    std::vector<ContentEntry> found;
    for (auto it = fs::recursive_directory_iterator(index._root, fs::directory_options::skip_permission_denied);
         it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        const std::string& file = path.native();
        const std::string_view name = std::string_view(file).substr(file.rfind(fs::path::preferred_separator) + 1);
        if (name.starts_with('.') || (it.depth() == 0 && name == ResourcesFolder)) {
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
        }
        if (!name.ends_with(JsonExtension) || !it->is_regular_file(error)) continue;
        // Only a link can lead out of the root (folder links are not followed).
        if (it->is_symlink(error) && !IsInside(fs::weakly_canonical(path, error), index._root)) continue;
        ContentEntry entry;
        entry.File = file;
        entry.RelativePath = file.size() > below && file.starts_with(rootText) ? file.substr(below)
                                                                              : path.lexically_relative(index._root).generic_string();
        entry.Key = name.substr(0, name.size() - JsonExtension.size());
        if (!IsPlainKey(entry.Key))
            throw ContentError(entry.RelativePath, "$", "an asset key must be a non-empty name without '/' or '\\'");
        found.push_back(std::move(entry));
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        auto [at, added] = index._entries.try_emplace(found[i].Key);
        if (added) {
            at->second = std::move(found[i]);
            continue;
        }
        std::vector<ContentEntry> all;
        all.reserve(found.size());
        for (auto& [key, entry] : index._entries) all.push_back(std::move(entry));
        all.insert(all.end(), std::make_move_iterator(found.begin() + static_cast<std::ptrdiff_t>(i)),
                   std::make_move_iterator(found.end()));
        ThrowFirstDuplicate(std::move(all));
    }
    return index;
}

fs::path ContentIndex::ResourcesRoot(const fs::path& root) {
    const fs::path contentRoot = fs::weakly_canonical(fs::absolute(root));
    const fs::path resources = fs::weakly_canonical(contentRoot / ResourcesFolder);
    if (!IsInside(resources, contentRoot))
        throw ContentError("The resources folder '" + (contentRoot / ResourcesFolder).string() +
                           "' resolves outside the content folder");
    return resources;
}

const ContentEntry* ContentIndex::Find(std::string_view key) const {
    auto found = _entries.find(key);
    return found == _entries.end() ? nullptr : &found->second;
}

const ContentEntry* ContentIndex::FindFile(std::string_view relativePath) const {
    // A file's key is its name without the extension.
    std::string_view key = relativePath.substr(relativePath.rfind('/') + 1);
    if (!key.ends_with(JsonExtension)) return nullptr;
    key.remove_suffix(JsonExtension.size());
    const ContentEntry* entry = Find(key);
    return entry && entry->RelativePath == relativePath ? entry : nullptr;
}

const ContentEntry& ContentIndex::Get(std::string_view key) const {
    if (const ContentEntry* entry = Find(key)) return *entry;
    throw ContentNotFound(key);
}

std::vector<std::string> ContentIndex::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& [key, entry] : _entries) keys.push_back(key);
    return keys;
}

Json ContentIndex::ReadJson(const ContentEntry& entry) const { return *Document(entry); }

Json ContentIndex::ReadJson(std::string_view key) const { return ReadJson(Get(key)); }

std::shared_ptr<const Json> ContentIndex::Document(const ContentEntry& entry) const {
    {
        std::lock_guard lock(_cache->Mutex);
        if (auto found = _cache->Documents.find(entry.Key); found != _cache->Documents.end()) return found->second;
    }
    // Parsed outside the lock; two threads asking at once keep the first result.
    auto json = std::make_shared<const Json>(JsonReader::Parse(ReadFile(entry.File, entry.RelativePath), entry.RelativePath));
    if (json->is_object())
        if (auto key = json->find("$key"); key != json->end())
            if (!key->is_string() || key->get_ref<const std::string&>() != entry.Key)
                throw ContentError(entry.RelativePath, "$.$key",
                                   "the declared key " + key->dump() + " is not the file's key '" + entry.Key + "'");
    std::lock_guard lock(_cache->Mutex);
    return _cache->Documents.try_emplace(entry.Key, std::move(json)).first->second;
}

std::string ContentIndex::TypeOf(const ContentEntry& entry) const {
    {
        std::lock_guard lock(_cache->Mutex);
        if (auto found = _cache->Types.find(entry.Key); found != _cache->Types.end()) return found->second;
    }
    const auto json = Document(entry);
    std::string type;
    if (json->is_object())
        if (auto found = json->find("$type"); found != json->end() && found->is_string()) type = found->get<std::string>();
    std::lock_guard lock(_cache->Mutex);
    return _cache->Types.try_emplace(entry.Key, std::move(type)).first->second;
}

void ContentIndex::Forget(const ContentEntry& entry) const {
    std::lock_guard lock(_cache->Mutex);
    _cache->Documents.erase(entry.Key);
    _cache->Types.erase(entry.Key);
}

void ContentIndex::ForgetDocument(const ContentEntry& entry) const {
    std::lock_guard lock(_cache->Mutex);
    _cache->Documents.erase(entry.Key);
}

void ContentIndex::ForgetAll() const {
    std::lock_guard lock(_cache->Mutex);
    _cache->Documents.clear();
    _cache->Types.clear();
}

std::size_t ContentIndex::ParsedCount() const {
    std::lock_guard lock(_cache->Mutex);
    return _cache->Documents.size();
}

} // namespace engine::content
