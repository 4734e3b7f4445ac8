#include "engine/storage/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine::storage {

namespace fs = std::filesystem;

namespace {

std::string Describe(const fs::path& path, std::string_view what, int error) {
    return "Cannot " + std::string(what) + " '" + path.string() + "': " + std::strerror(error);
}

// Closes the descriptor and removes the temporary file unless released.
class TemporaryFile {
public:
    explicit TemporaryFile(fs::path path) : _path(std::move(path)) {
        _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (_fd < 0) throw SaveFileWriteError(Describe(_path, "create", errno));
    }
    ~TemporaryFile() {
        if (_fd >= 0) ::close(_fd);
        if (!_released) {
            std::error_code ignored;
            fs::remove(_path, ignored);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void WriteAll(std::string_view text) {
        const char* at = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            const ssize_t written = ::write(_fd, at, left);
            if (written < 0) {
                if (errno == EINTR) continue;
                throw SaveFileWriteError(Describe(_path, "write", errno));
            }
            at += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    void SyncAndClose() {
        if (::fsync(_fd) != 0) throw SaveFileWriteError(Describe(_path, "flush", errno));
        const int fd = _fd;
        _fd = -1;
        if (::close(fd) != 0) throw SaveFileWriteError(Describe(_path, "close", errno));
    }
    void RenameTo(const fs::path& target) {
        if (::rename(_path.c_str(), target.c_str()) != 0) throw SaveFileWriteError(Describe(target, "replace", errno));
        _released = true;
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
    int _fd = -1;
    bool _released = false;
};

void SyncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // the rename is done; a folder that cannot be opened only loses durability
    ::fsync(fd);
    ::close(fd);
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// `backup` becomes a copy of `current`, replaced atomically; a hard link when the file system has them.
void RefreshBackup(const fs::path& current, const fs::path& backup) {
    const fs::path staging = WithSuffix(backup, ".tmp");
    std::error_code ignored;
    fs::remove(staging, ignored);
    if (::link(current.c_str(), staging.c_str()) == 0) {
        if (::rename(staging.c_str(), backup.c_str()) != 0) {
            const int error = errno;
            fs::remove(staging, ignored);
            throw SaveFileWriteError(Describe(backup, "replace", error));
        }
        return;
    }
    auto text = ReadWholeFile(current);
    if (!text) return; // nothing in place to keep
    TemporaryFile copy(staging);
    copy.WriteAll(*text);
    copy.SyncAndClose();
    copy.RenameTo(backup);
}

std::size_t NestingDepth(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') deepest = std::max(deepest, ++depth);
        else if ((c == '}' || c == ']') && depth > 0) --depth;
    }
    return deepest;
}

} // namespace

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    if (error || !fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status)) throw Exception("'" + path.string() + "' is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Exception(Describe(path, "open", errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw Exception(Describe(path, "read", errno));
    return std::move(text).str();
}

void WriteFileAtomically(const fs::path& path, std::string_view text, const fs::path* backup) {
    TemporaryFile temporary(WithSuffix(path, ".tmp"));
    temporary.WriteAll(text);
    temporary.SyncAndClose();
    std::error_code error;
    if (backup && fs::is_regular_file(path, error)) RefreshBackup(path, *backup);
    temporary.RenameTo(path);
    SyncDirectory(path.parent_path());
}

std::optional<fs::path> MoveAside(const fs::path& path, std::string* problem) {
    for (int n = 1; n < 10000; ++n) {
        const fs::path target = WithSuffix(path, ".damaged-" + std::to_string(n));
        std::error_code error;
        if (fs::exists(target, error) || error) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) {
            SyncDirectory(path.parent_path());
            return target;
        }
        if (problem) *problem = Describe(path, "move aside", errno);
        return std::nullopt;
    }
    if (problem) *problem = "no free name to move '" + path.string() + "' aside";
    return std::nullopt;
}

std::optional<content::Json> ParseJsonWithinLimits(std::string_view text, std::string* problem) {
    auto refuse = [&](std::string reason) -> std::optional<content::Json> {
        if (problem) *problem = std::move(reason);
        return std::nullopt;
    };
    if (text.size() > MaxSaveDocumentBytes) return refuse("the text is larger than " + std::to_string(MaxSaveDocumentBytes) + " bytes");
    if (NestingDepth(text) > MaxSaveDocumentDepth)
        return refuse("the text nests deeper than " + std::to_string(MaxSaveDocumentDepth) + " levels");
    content::Json json = content::Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return refuse(text.empty() ? "the text is empty" : "the text is not valid JSON");
    return json;
}

std::optional<content::Json> ParseSaveDocument(std::string_view text, std::string* problem) {
    auto json = ParseJsonWithinLimits(text, problem);
    if (json && !json->is_object()) {
        if (problem) *problem = "the file holds " + content::JsonKind(*json) + ", not an object";
        return std::nullopt;
    }
    return json;
}

void CheckSaveFileName(std::string_view name) {
    const std::string text(name);
    bool bad = name.empty() || name.front() == '.' || name.find("..") != std::string_view::npos ||
               name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos;
    for (unsigned char c : name) bad = bad || c < 0x20 || c == 0x7f;
    if (bad) throw ArgumentException("Save file name '" + text + "' is refused: it must be a plain file name", "fileName");
}

} // namespace engine::storage
