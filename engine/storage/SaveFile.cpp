/*
 * Holds one JSON document in memory and tracks whether it came from the primary file, the backup
 * or neither. Opening adopts the primary and falls back to the backup; a value that later fails to
 * read discards the document and takes the same way down. Changes reach storage only through
 * Flush, which also decides whether the file in place may become the backup. The default folder is
 * a separate process-wide setting under its own mutex.
 */
#include "engine/storage/SaveFile.h"

#include <mutex>
#include <system_error>

#include "engine/log/Log.h"

namespace engine::storage {

namespace fs = std::filesystem;

SaveFile::SaveFile(fs::path directory, std::string name) : _directory(std::move(directory)), _name(std::move(name)) {
    // Comes before any file access: a refused name throws before Open could move or remove
    // something.
    CheckSaveFileName(_name);
    _path = _directory / (_name + std::string(Extension));
    _backupPath = _path;
    _backupPath += std::string(BackupSuffix);
    Open();
}

void SaveFile::Open() {
    RemoveStaleTemporaries(_path, &_backupPath);
    switch (Adopt(_path, Source::Primary)) {
    case Adoption::Adopted:
        return;
    case Adoption::Damaged:
        if (Adopt(_backupPath, Source::Backup) == Adoption::Adopted) {
            Log::Error("Save file '" + _path.string() + "' was restored from its backup '" + _backupPath.string() + "'");
            return;
        }
        Log::Error("Save file '" + _path.string() + "' starts empty: neither it nor a backup could be read");
        return;
    case Adoption::Missing:
        break;
    }
    std::error_code error;
    // Looks at the entry itself, so a dangling link still counts as a backup. With neither file
    // there, this is a new save and nothing is logged.
    if (fs::symlink_status(_backupPath, error).type() == fs::file_type::not_found) return;
    // Left by an interrupted save or a damaged file moved aside in an earlier run.
    Log::Warning("Save file '" + _path.string() + "' is missing; reading its backup '" + _backupPath.string() + "'");
    if (Adopt(_backupPath, Source::Backup) != Adoption::Adopted)
        Log::Error("Save file '" + _path.string() + "' starts empty: its backup could not be read");
}

SaveFile::Adoption SaveFile::Adopt(const fs::path& path, Source source) {
    FileRead read = ReadFileWithin(path, MaxSaveDocumentBytes);
    if (read.Result == FileRead::Outcome::Missing) return Adoption::Missing;
    std::string problem = std::move(read.Problem);
    std::optional<Json> document;
    if (read.Result == FileRead::Outcome::Read) document = ParseSaveDocument(read.Text, &problem);
    if (!document) {
        MoveAsideLogged(path, problem);
        return Adoption::Damaged;
    }
    _root = std::move(*document);
    _source = source;
    // False after a restore from the backup, so the next Flush does not put whatever lies at the
    // primary path over the good backup.
    _primaryGood = source == Source::Primary;
    return Adoption::Adopted;
}

// A format error on the primary swaps the document for the backup's, so the key is looked up
// afresh in each round. An error on the backup leaves nothing to adopt and ends the loop with
// false.
bool SaveFile::LoadWith(const std::string& key, const std::function<void(const Json&, SaveReadContext&)>& read) {
    for (;;) {
        auto found = _root.find(key);
        if (found == _root.end()) return false;
        SaveReadContext ctx(_path.filename().string());
        try {
            auto scope = ctx.Member(key);
            read(*found, ctx);
            return true;
        } catch (const SaveFormatError& error) {
            if (!DiscardCurrent(error.what())) return false;
        }
    }
}

bool SaveFile::DiscardCurrent(const std::string& problem) {
    // Remembered because both fields are cleared first; if the backup cannot be adopted, memory is
    // already the empty document.
    const Source was = _source;
    _root = Json::object();
    _source = Source::None;
    if (was == Source::Primary) {
        _primaryGood = false;
        MoveAsideLogged(_path, problem);
        if (Adopt(_backupPath, Source::Backup) == Adoption::Adopted) {
            Log::Error("Save file '" + _path.string() + "': reading its backup '" + _backupPath.string() + "'");
            return true;
        }
    } else if (was == Source::Backup) {
        MoveAsideLogged(_backupPath, problem);
    } else {
        Log::Error("Save file '" + _path.string() + "': " + problem);
    }
    Log::Error("Save file '" + _path.string() + "': no readable copy is left; the default is used");
    return false;
}

void SaveFile::MoveAsideLogged(const fs::path& path, const std::string& problem) {
    std::string failure;
    if (auto moved = MoveAside(path, &failure))
        Log::Error("Save file '" + path.string() + "' cannot be read (" + problem + "); moved aside to '" + moved->string() + "'");
    else
        Log::Error("Save file '" + path.string() + "' cannot be read (" + problem + ") and was left in place: " + failure);
}

void SaveFile::Flush() {
    std::error_code error;
    // The error is not examined here: if the folder is still missing, creating the temporary file
    // fails and throws SaveFileWriteError.
    fs::create_directories(_directory, error);
    // Bytes that are not valid UTF-8 are replaced in the output; the strict handler would throw
    // and no save would be written.
    const std::string text = _root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    // Only a file known to be good may replace the backup.
    const bool keepBackup = _primaryGood;
    WriteFileAtomically(_path, text, keepBackup ? &_backupPath : nullptr);
    // Reached only when the write did not throw, so after a failure both fields still describe the
    // file that stayed in place.
    _primaryGood = true;
    _source = Source::Primary;
}

namespace {
struct DirectoryState {
    std::mutex Mutex;
    fs::path Directory;
};
DirectoryState& DirectorySetting() {
    static DirectoryState state;
    return state;
}
} // namespace

void SaveFiles::SetDirectory(fs::path directory) {
    auto& state = DirectorySetting();
    std::lock_guard lock(state.Mutex);
    state.Directory = std::move(directory);
}

fs::path SaveFiles::Directory() {
    auto& state = DirectorySetting();
    std::lock_guard lock(state.Mutex);
    // Throws rather than answering an empty path, which would place saves in the current folder.
    if (state.Directory.empty()) throw InvalidOperationException("The save-file folder is not set");
    return state.Directory;
}

} // namespace engine::storage
