#include "engine/content/ContentIndex.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/content/JsonReader.h"

namespace engine::content {

namespace fs = std::filesystem;

namespace {

bool IsInside(const fs::path& path, const fs::path& root) {
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

bool IsHidden(const fs::path& relative) {
    for (const auto& part : relative)
        if (!part.empty() && part.native().front() == '.') return true;
    return false;
}

std::string ReadFile(const fs::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(name, "$", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json ParseFile(const fs::path& file, const std::string& name) {
    return JsonReader::Parse(ReadFile(file, name), name);
}

} // namespace

ContentIndex ContentIndex::Scan(const fs::path& root) {
    std::error_code error;
    if (!fs::is_directory(root, error))
        throw ContentError("Content folder '" + root.string() + "' does not exist");
    ContentIndex index;
    index._root = fs::weakly_canonical(fs::absolute(root));

    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(index._root, fs::directory_options::skip_permission_denied);
         it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = it->path().lexically_relative(index._root);
        if (IsHidden(relative) || (it.depth() == 0 && relative == fs::path(ResourcesFolder))) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->path().extension() != ".json" || !it->is_regular_file()) continue;
        if (!IsInside(fs::weakly_canonical(it->path()), index._root)) continue; // a link leading out
        files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());

    for (const auto& file : files) {
        ContentEntry entry;
        entry.File = file;
        entry.RelativePath = file.lexically_relative(index._root).generic_string();
        entry.Key = file.stem().string();
        const Json json = ParseFile(file, entry.RelativePath);
        if (json.is_object()) {
            if (auto key = json.find("$key"); key != json.end()) {
                const bool plain = key->is_string() && !key->get_ref<const std::string&>().empty() &&
                                   key->get_ref<const std::string&>().find_first_of("/\\") == std::string::npos;
                if (!plain) throw ContentError(entry.RelativePath, "$.$key", "an asset key must be a non-empty name without '/' or '\\'");
                entry.Key = key->get<std::string>();
            }
            if (auto type = json.find("$type"); type != json.end() && type->is_string()) entry.Type = type->get<std::string>();
        }
        if (auto existing = index._entries.find(entry.Key); existing != index._entries.end())
            throw ContentError("Duplicate asset key '" + entry.Key + "' in '" + existing->second.RelativePath + "' and '" +
                               entry.RelativePath + "'");
        std::string key = entry.Key;
        index._entries.emplace(std::move(key), std::move(entry));
    }
    return index;
}

const ContentEntry* ContentIndex::Find(std::string_view key) const {
    auto found = _entries.find(key);
    return found == _entries.end() ? nullptr : &found->second;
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

Json ContentIndex::ReadJson(const ContentEntry& entry) const { return ParseFile(entry.File, entry.RelativePath); }

} // namespace engine::content
