#pragma once
// The key-value save-file package: one SaveFile object per file name, stored as
// `<directory>/<name>.json`, a JSON object of keys to values. Load answers a caller's default for a
// missing key; Save sets a key in memory; Flush writes the whole file (atomically, keeping the
// previous good file as `<name>.json.bak`).
//
// Damage: a file that cannot be opened, is not a regular file, is too large, is not a readable
// document, or whose value cannot be read as the asked type, is moved aside to
// `<name>.json.damaged-N` with an Error log naming it; the backup is tried next, and only then the
// default is used. A damaged file is never overwritten in place, and never becomes the backup.
// Temporaries that an interrupted write left are removed when the file is opened. Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveType.h"

namespace engine::storage {

class SaveFile {
public:
    static constexpr std::string_view Extension = ".json";
    static constexpr std::string_view BackupSuffix = ".bak";

    // Checks the name (CheckSaveFileName) and reads the file, or its backup, when there is one.
    SaveFile(std::filesystem::path directory, std::string name);

    const std::string& Name() const noexcept { return _name; }
    const std::filesystem::path& Path() const noexcept { return _path; }
    const std::filesystem::path& BackupPath() const noexcept { return _backupPath; }

    bool HasKey(const std::string& key) const { return _root.contains(key); }

    template <class T>
    T Load(const std::string& key, T defaultValue) {
        LoadWith(key, [&](const Json& json, SaveReadContext& ctx) { defaultValue = ReadSaveValue<T>(json, ctx); });
        return defaultValue;
    }

    // Calls read with the key's stored value; false (read not called, or its result to be dropped)
    // when the key is missing or no readable copy of the file holds it. A SaveFormatError from read
    // moves the file aside and retries on the backup.
    bool LoadWith(const std::string& key, const std::function<void(const Json&, SaveReadContext&)>& read);

    template <class T>
    void Save(const std::string& key, const T& value) {
        _root[key] = WriteSaveValue<T>(value);
    }

    void DeleteKey(const std::string& key) { _root.erase(key); }
    void Clear() { _root = Json::object(); }

    // The stored JSON of a key, unchecked (null when missing), for stores that check kinds themselves.
    const Json* Find(const std::string& key) const {
        auto found = _root.find(key);
        return found == _root.end() ? nullptr : &*found;
    }
    void SetJson(const std::string& key, Json value) { _root[key] = std::move(value); }

    // SaveFileWriteError when the file cannot be written; the file on storage stays as it was and the
    // values in memory are kept.
    void Flush();

private:
    enum class Source { None, Primary, Backup };
    enum class Adoption { Missing, Adopted, Damaged };

    void Open();
    // Reads and parses one file; a damaged one is moved aside (Error log).
    Adoption Adopt(const std::filesystem::path& path, Source source);
    // The document in memory cannot serve: moves its file aside and takes the backup when there is
    // one left. False when nothing is left (memory then holds an empty document).
    bool DiscardCurrent(const std::string& problem);
    void MoveAsideLogged(const std::filesystem::path& path, const std::string& problem);

    std::filesystem::path _directory;
    std::string _name;
    std::filesystem::path _path;
    std::filesystem::path _backupPath;
    Json _root = Json::object();
    Source _source = Source::None;
    // Whether the file at _path is known good (read without damage, or written by us), so that it
    // may become the backup at the next flush.
    bool _primaryGood = false;
};

// Where save files go by default: set once at start-up (the application's save folder).
class SaveFiles {
public:
    static void SetDirectory(std::filesystem::path directory);
    // InvalidOperationException when none was set.
    static std::filesystem::path Directory();
};

} // namespace engine::storage
