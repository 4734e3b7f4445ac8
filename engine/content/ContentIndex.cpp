/*
 * Finds the JSON files below a content root, indexes them by file name and serves their parsed
 * documents and "$type" texts. Scan walks the folders once through Listing and fills the entries,
 * refusing repeated keys; the lookups then work on those entries without touching the disk.
 * Document and TypeOf read files on demand and keep the results in a mutex-guarded cache until one
 * of the Forget methods drops them.
 */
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

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::content {

namespace fs = std::filesystem;

// Held through a pointer, so const methods can fill and clear it, and the index can be moved
// although a mutex cannot.
struct ContentIndex::Cache {
    std::mutex Mutex;
    std::unordered_map<std::string, std::shared_ptr<const Json>> Documents;
    // Each "$type" TypeOf has read, kept past ForgetDocument: references to a loaded asset are
    // checked without reading its file again.
    std::unordered_map<std::string, std::string> Types;
};

namespace {

bool IsInside(const fs::path& path, const fs::path& root) {
    // Compares whole path elements, so "/data/content2" is not inside "/data/content", as a text
    // prefix would claim; the root itself counts as inside. Links and ".." are not resolved here,
    // so callers pass canonical paths.
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

bool IsPlainKey(std::string_view key) { return !key.empty() && key.find_first_of("/\\") == std::string_view::npos; }

// Opens `file`, but errors carry `name`, the path relative to the content root.
std::string ReadFile(const std::string& file, const std::string& name) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) throw ContentError(name, "$", "cannot be read");
    std::string text;
    char buffer[16384];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) text.append(buffer, read);
    // fread returns 0 both at the end of the file and on an error; only ferror tells a complete
    // text from a cut one.
    if (std::ferror(in.get())) throw ContentError(name, "$", "cannot be read");
    return text;
}

constexpr std::string_view JsonExtension = ".json";

// Listing order differs between file systems: of the entries whose keys repeat, the error names the
// first pair in path order, the order of std::filesystem::path (element by element), compared on the
// elements split once.
[[noreturn]] void ThrowFirstDuplicate(std::vector<ContentEntry> entries) {
    // Element order differs from text order: "a-b/x.json" precedes "a/x.json" as text because '-'
    // sorts before '/', but here the element "a" comes before "a-b". The number beside the
    // elements leads back to the entry.
    std::vector<std::pair<std::vector<std::string>, std::size_t>> order;
    order.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::vector<std::string> elements;
        for (const auto& element : fs::path(entries[i].File)) elements.push_back(element.native());
        order.emplace_back(std::move(elements), i);
    }
    std::sort(order.begin(), order.end());
    // Keys and pointers refer into `entries`, which must stay unchanged from here on.
    std::map<std::string_view, const ContentEntry*> first;
    for (const auto& [elements, i] : order) {
        const ContentEntry& entry = entries[i];
        if (auto existing = first.find(entry.Key); existing != first.end())
            throw ContentError("Duplicate asset key '" + entry.Key + "' in '" + existing->second->RelativePath + "' and '" +
                               entry.RelativePath + "'");
        first.emplace(entry.Key, &entry);
    }
    // Reached only if the caller passed entries whose keys are all different.
    throw std::logic_error("no duplicate asset key");
}

[[noreturn]] void ThrowListingError(const std::string& folder, int error) {
    throw fs::filesystem_error("cannot list the folder", folder, std::error_code(error, std::generic_category()));
}

// The asset files below the root, depth first in listing order, with their paths kept as text. A
// folder that may not be read is left out; folder links are not followed, file links are when they
// stay inside the root.
class Listing {
public:
    Listing(const fs::path& root, std::vector<ContentEntry>& found)
        : Root(root), Found(found), Prefix(root.native().ends_with('/') ? root.native() : root.native() + '/') {}

    // Lists the open folder `folder` (and closes it).
    void Walk(int folder, int depth) {
        // On success the stream owns the descriptor and closes it on every way out, exceptions
        // included. The descriptor stays usable for the fstatat and openat calls below as long as
        // the stream lives.
        std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(folder), &::closedir);
        if (!listing) {
            // Saved before close, which may overwrite errno. A failed fdopendir leaves the
            // descriptor open, so it is closed by hand.
            const int error = errno;
            ::close(folder);
            ThrowListingError(Prefix + Relative, error);
        }
        const std::size_t kept = Relative.size();
        // readdir returns null both at the end and on an error, so errno is cleared before each
        // call and checked after the loop. A continue passes through the same reset.
        for (errno = 0; const dirent* item = ::readdir(listing.get()); errno = 0) {
            const std::string_view name = item->d_name;
            // The leading dot also covers "." and "..", which would make the walk endless. The
            // resources folder is skipped only directly below the root; a deeper folder of that
            // name is listed.
            if (name.starts_with('.') || (depth == 0 && name == ContentIndex::ResourcesFolder)) continue;
            unsigned char type = item->d_type;
            struct stat status {};
            // Some file systems do not report a type, so it is looked up without following links;
            // a link must still show as one for the checks below. If the lookup fails, the item
            // stays unknown and is skipped.
            if (type == DT_UNKNOWN && ::fstatat(folder, item->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : S_ISLNK(status.st_mode) ? DT_LNK : DT_UNKNOWN;
            if (type == DT_DIR) {
                // O_NOFOLLOW makes the open fail if the folder has been replaced by a link since
                // it was listed.
                const int inner = ::openat(folder, item->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (inner < 0) {
                    if (errno == EACCES) continue;
                    ThrowListingError(Prefix + Relative + std::string(name), errno);
                }
                // Relative is shared by all levels: from "A/" (kept = 2), entering "B" makes it
                // "A/B/", and the resize afterwards restores "A/".
                Relative.append(name).push_back('/');
                Walk(inner, depth + 1);
                Relative.resize(kept);
                continue;
            }
            if (!name.ends_with(JsonExtension)) continue;
            const bool link = type == DT_LNK;
            if (!link && type != DT_REG) continue;
            // This lookup follows the link, so broken links and links to folders are dropped.
            if (link && (::fstatat(folder, item->d_name, &status, 0) != 0 || !S_ISREG(status.st_mode))) continue;
            ContentEntry entry;
            entry.RelativePath = Relative + std::string(name);
            entry.File = Prefix + entry.RelativePath;
            // Only a link can lead out of the root.
            std::error_code error;
            // If the target cannot be resolved, the result is an empty path, which is not inside
            // the root, so the link is skipped.
            if (link && !IsInside(fs::weakly_canonical(entry.File, error), Root)) continue;
            // "Logger.json" gives "Logger". Folders are no part of the key, so equal file names in
            // two folders collide and are refused by Scan.
            entry.Key = name.substr(0, name.size() - JsonExtension.size());
            // A file name here may still contain a backslash, which this refuses.
            if (!IsPlainKey(entry.Key))
                throw ContentError(entry.RelativePath, "$", "an asset key must be a non-empty name without '/' or '\\'");
            Found.push_back(std::move(entry));
        }
        if (errno != 0) ThrowListingError(Prefix + Relative, errno);
    }

private:
    // Both references must outlive the listing, and the root must be canonical for IsInside to
    // hold.
    const fs::path& Root;
    std::vector<ContentEntry>& Found;
    // The root's text with a separator after it, and the folder being listed below it, with one after
    // it (empty: the root itself).
    std::string Prefix;
    std::string Relative;
};

} // namespace

ContentIndex::ContentIndex() : _cache(std::make_shared<Cache>()) {}

ContentIndex ContentIndex::Scan(const fs::path& root) {
    std::error_code error;
    if (!fs::is_directory(root, error))
        throw ContentError("Content folder '" + root.string() + "' does not exist");
    ContentIndex index;
    // Canonical form is what the link check in Listing compares resolved targets against.
    index._root = fs::weakly_canonical(fs::absolute(root));

    std::vector<ContentEntry> found;
    Listing listing(index._root, found);
    // A root that may not be read gives an empty index, in line with unreadable folders further
    // down; other failures throw.
    if (const int folder = ::open(index._root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) listing.Walk(folder, 0);
    else if (errno != EACCES) ThrowListingError(index._root.native(), errno);
    for (std::size_t i = 0; i < found.size(); ++i) {
        auto [at, added] = index._entries.try_emplace(found[i].Key);
        if (added) {
            at->second = std::move(found[i]);
            continue;
        }
        // At the first repeat, all earlier files sit in the map and the rest are still in `found`.
        // For keys A, B, A, C this happens at i = 2: A and B come from the map, then A and C are
        // appended, so the error is chosen from the full set.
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
    // Resolves links, so a resources folder linked to a place outside the root is caught below.
    // The folder need not exist.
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
    // "Installers/Logger.json" has been cut to "Logger.json"; without a '/', npos + 1 wraps to 0
    // and the whole text is kept.
    if (!key.ends_with(JsonExtension)) return nullptr;
    key.remove_suffix(JsonExtension.size());
    const ContentEntry* entry = Find(key);
    // The key alone would also match a file of the same name in another folder, so the full
    // relative path has to agree.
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

// Hands out a copy the caller may change; Document shares the cached one.
Json ContentIndex::ReadJson(const ContentEntry& entry) const { return *Document(entry); }

Json ContentIndex::ReadJson(std::string_view key) const { return ReadJson(Get(key)); }

std::shared_ptr<const Json> ContentIndex::Document(const ContentEntry& entry) const {
    {
        std::lock_guard lock(_cache->Mutex);
        if (auto found = _cache->Documents.find(entry.Key); found != _cache->Documents.end()) return found->second;
    }
    // Parsed outside the lock; two threads asking at once keep the first result.
    auto json = std::make_shared<const Json>(JsonReader::Parse(ReadFile(entry.File, entry.RelativePath), entry.RelativePath));
    // "$key" is optional, but when present it must be text equal to the file's key. The check
    // comes before caching, so a refused document is parsed and refused again on the next request.
    if (json->is_object())
        if (auto key = json->find("$key"); key != json->end())
            if (!key->is_string() || key->get_ref<const std::string&>() != entry.Key)
                throw ContentError(entry.RelativePath, "$.$key",
                                   "the declared key " + key->dump() + " is not the file's key '" + entry.Key + "'");
    std::lock_guard lock(_cache->Mutex);
    // try_emplace leaves an existing document in place, so a thread that parsed second drops its
    // own and returns the shared one.
    return _cache->Documents.try_emplace(entry.Key, std::move(json)).first->second;
}

std::string ContentIndex::TypeOf(const ContentEntry& entry) const {
    {
        std::lock_guard lock(_cache->Mutex);
        if (auto found = _cache->Types.find(entry.Key); found != _cache->Types.end()) return found->second;
    }
    // Called with the lock released: Document takes the same mutex, which is not recursive, so
    // holding it here would deadlock.
    const auto json = Document(entry);
    std::string type;
    if (json->is_object())
        if (auto found = json->find("$type"); found != json->end() && found->is_string()) type = found->get<std::string>();
    // A missing or non-text "$type" is cached as an empty text, so such a file is not read again
    // for the same question.
    std::lock_guard lock(_cache->Mutex);
    return _cache->Types.try_emplace(entry.Key, std::move(type)).first->second;
}

void ContentIndex::Forget(const ContentEntry& entry) const {
    std::lock_guard lock(_cache->Mutex);
    // Callers that already hold the document keep it alive; only the cache lets go.
    _cache->Documents.erase(entry.Key);
    _cache->Types.erase(entry.Key);
}

void ContentIndex::ForgetDocument(const ContentEntry& entry) const {
    std::lock_guard lock(_cache->Mutex);
    _cache->Documents.erase(entry.Key);
}

void ContentIndex::ForgetAll() const {
    std::lock_guard lock(_cache->Mutex);
    // The entries remain, so files added since Scan stay unknown to this index.
    _cache->Documents.clear();
    _cache->Types.clear();
}

std::size_t ContentIndex::ParsedCount() const {
    std::lock_guard lock(_cache->Mutex);
    // Counts the documents cached now, not all that were ever parsed: forgetting one lowers it.
    return _cache->Documents.size();
}

} // namespace engine::content
