/*
 * Reads, replaces and sets aside files through POSIX calls. New text goes to a randomly named
 * sibling, is flushed, and takes the target's name by rename only after the previous file has been
 * kept as the backup. Reading reports trouble as an outcome with a reason, while writing throws
 * SaveFileWriteError. Text is measured for size, NUL bytes and nesting before the JSON parser sees
 * it.
 */
#include "engine/storage/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <random>
#include <system_error>

namespace engine::storage {

namespace fs = std::filesystem;

namespace {

std::string Describe(const fs::path& path, std::string_view what, int error) {
    return "Cannot " + std::string(what) + " '" + path.string() + "': " + std::strerror(error);
}

constexpr std::string_view TemporaryMark = ".tmp-";
constexpr std::size_t TemporaryDigits = 12;

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// A name beside `path` that nobody can guess ahead: `<name>.tmp-` and random hexadecimal digits.
// Not the game's seeded random: these names must not repeat between runs.
fs::path TemporarySibling(const fs::path& path) {
    // Two draws from the device fill the upper and lower half of the seed; one generator per
    // thread needs no lock.
    thread_local std::mt19937_64 random{(std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}()};
    static constexpr char Digits[] = "0123456789abcdef";
    std::string suffix(TemporaryMark);
    std::uint64_t bits = random();
    // Each digit takes the lowest four bits, so bits ending in 0x2f start the digits with "f2";
    // twelve digits use 48 of the 64 bits.
    for (std::size_t i = 0; i < TemporaryDigits; ++i, bits >>= 4) suffix.push_back(Digits[bits & 0xF]);
    return WithSuffix(path, suffix);
}

// Accepts only the exact shape that TemporarySibling produces, so the clean-up spares files with
// similar names. For the owner "a.json" a name must have 6 + 5 + 12 = 23 characters, which rules
// out "a.json.tmp-old".
bool IsTemporaryOf(const std::string& name, const std::string& owner) {
    const std::size_t prefix = owner.size() + TemporaryMark.size();
    // The length test comes first: it keeps the offsets below inside the name, where compare would
    // throw for a start past the end.
    if (name.size() != prefix + TemporaryDigits || name.compare(0, owner.size(), owner) != 0 ||
        name.compare(owner.size(), TemporaryMark.size(), TemporaryMark) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

constexpr int CreateAttempts = 64;

// A new file under a unique name beside its target, written, flushed and renamed over the target;
// removed unless the rename happened. Created exclusively and without following a link, so a link
// or a file planted in the save folder is never written through.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& target) {
        for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
            _path = TemporarySibling(target);
            _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (_fd >= 0) return;
            // Only a taken name is worth another draw; a missing folder or a denied permission
            // would fail again under a new name.
            if (errno != EEXIST) break;
        }
        const int error = errno;
        _released = true; // nothing of ours to remove
        throw SaveFileWriteError(Describe(_path, "create", error));
    }
    // Also runs when a write, flush or rename throws, so a failed save closes and removes its
    // temporary. After a successful RenameTo the temporary name is gone and there is nothing to
    // unlink.
    ~TemporaryFile() {
        if (_fd >= 0) ::close(_fd);
        if (!_released) ::unlink(_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // write may take fewer bytes than offered: if 4 of 10 are taken, the pointer moves on by 4 and
    // 6 are left for the next round. EINTR means that nothing was taken, so the same range is
    // offered again.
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
    // Must come before RenameTo: otherwise a power loss could leave the target's name on a file
    // whose data never reached the device.
    void SyncAndClose() {
        if (::fsync(_fd) != 0) throw SaveFileWriteError(Describe(_path, "flush", errno));
        const int fd = _fd;
        // Given up before close, so that the destructor does not close the same number again when
        // close reports an error; by then it could belong to another file.
        _fd = -1;
        if (::close(fd) != 0) throw SaveFileWriteError(Describe(_path, "close", errno));
    }
    // rename replaces the target in one step, so whoever opens it gets the whole old or the whole
    // new file. It works only within one file system, which is why the temporary is made beside
    // its target.
    void RenameTo(const fs::path& target) {
        if (::rename(_path.c_str(), target.c_str()) != 0) throw SaveFileWriteError(Describe(target, "replace", errno));
        _released = true;
    }

private:
    fs::path _path;
    int _fd = -1;
    bool _released = false;
};

// Flushes the folder's own entries, since fsync on a file does not cover a rename of it. An empty
// path, the parent of a bare file name, stands for the current folder.
void SyncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // the rename is done; a folder that cannot be opened only loses durability
    ::fsync(fd);
    ::close(fd);
}

// `backup` becomes a copy of `current`, replaced atomically; a hard link when the file system has them.
void RefreshBackup(const fs::path& current, const fs::path& backup) {
    // With a hard link no data is copied: both names share one file until WriteFileAtomically
    // renames the new text over `current`, and the old data then lives on under the backup name.
    // The link is made under a staging name because link cannot replace an existing backup, while
    // rename can.
    for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
        const fs::path staging = TemporarySibling(backup);
        // link() creates a new name only: it fails on any existing entry and never follows one.
        if (::link(current.c_str(), staging.c_str()) == 0) {
            if (::rename(staging.c_str(), backup.c_str()) != 0) {
                const int error = errno;
                ::unlink(staging.c_str());
                throw SaveFileWriteError(Describe(backup, "replace", error));
            }
            return;
        }
        // Any error but a taken name, such as a file system without hard links, leads to the copy
        // below.
        if (errno != EEXIST) break;
    }
    // The largest size_t as the limit means that length alone never refuses the copy.
    auto read = ReadFileWithin(current, std::numeric_limits<std::size_t>::max());
    if (read.Result != FileRead::Outcome::Read) return; // nothing in place that could be kept
    TemporaryFile copy(backup);
    copy.WriteAll(read.Text);
    copy.SyncAndClose();
    copy.RenameTo(backup);
}

// Names the kind of a file that is not a regular one.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Counts the deepest level of open brackets without recursion. Brackets inside strings do not
// count, so [{"a":"]"}] gives 2. Closers are not matched by kind, because the parser refuses such
// text afterwards.
std::size_t NestingDepth(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // A backslash shields just the one character after it: an escaped quote stays inside
            // the string, while after an escaped backslash the next quote ends it.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        // A closer at depth 0 is passed over, since decrementing the unsigned count would wrap it
        // to a huge value.
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') deepest = std::max(deepest, ++depth);
        else if ((c == '}' || c == ']') && depth > 0) --depth;
    }
    return deepest;
}

} // namespace

FileRead ReadFileWithin(const fs::path& path, std::size_t maxBytes) {
    FileRead read;
    auto unusable = [&](std::string problem) {
        read.Result = FileRead::Outcome::Unusable;
        read.Problem = std::move(problem);
        return read;
    };
    // Non-blocking, so a FIFO without a writer opens at once (and is then refused by its kind).
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Kept at once, because the lstat below may overwrite errno.
        const int error = errno;
        struct stat entry {};
        // open follows links, so ENOENT also comes from a link whose target is gone; lstat looks
        // at the entry itself and tells the two cases apart.
        if (error == ENOENT && ::lstat(path.c_str(), &entry) != 0) return read; // nothing there
        if (error == ENOENT) return unusable("it is a link to nothing");
        return unusable("it cannot be opened: " + std::string(std::strerror(error)));
    }
    // Closes the descriptor on each return below, refusals included.
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the opened descriptor, not the path, so the file that is judged is the file that
    // is read even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return unusable("it cannot be examined: " + std::string(std::strerror(errno)));
    if (!S_ISREG(info.st_mode)) return unusable("it is " + KindOf(info.st_mode) + ", not a regular file");
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxBytes)
        return unusable("it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed");
    std::string text(static_cast<std::size_t>(size), '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return unusable("it cannot be read: " + std::string(std::strerror(errno)));
        // The file became shorter after fstat; the resize below then drops the unfilled tail.
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    text.resize(filled);
    // A file may have grown since fstat: read on in small steps, still within the limit.
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return unusable("it cannot be read: " + std::string(std::strerror(errno)));
        if (got == 0) break;
        // Written as a subtraction because a sum could overflow when the limit is the largest
        // size_t. It cannot wrap, as the text never exceeds the limit: with 98 of 100 bytes held
        // there is room for 2, and a chunk of 3 is refused.
        if (static_cast<std::size_t>(got) > maxBytes - text.size())
            return unusable("it holds more than the " + std::to_string(maxBytes) + " bytes allowed");
        text.append(chunk, static_cast<std::size_t>(got));
    }
    read.Result = FileRead::Outcome::Read;
    read.Text = std::move(text);
    return read;
}

// The order carries the guarantee: the new text is on the device before the backup is touched, and
// the backup is made while `path` still names the old text. A throw from any step up to the rename
// leaves `path` as it was.
void WriteFileAtomically(const fs::path& path, std::string_view text, const fs::path* backup) {
    TemporaryFile temporary(path);
    temporary.WriteAll(text);
    temporary.SyncAndClose();
    std::error_code error;
    // On a first save there is no file yet, the test is false and an older backup stays as it is.
    // The error_code form answers false instead of throwing.
    if (backup && fs::is_regular_file(path, error)) RefreshBackup(path, *backup);
    temporary.RenameTo(path);
    SyncDirectory(path.parent_path());
}

// Must not run while a write to the same path is under way, because that write's temporary matches
// as well. An error while listing the folder ends the sweep without a report.
void RemoveStaleTemporaries(const fs::path& path, const fs::path* backup) {
    const std::string own = path.filename().string();
    const std::string backups = backup ? backup->filename().string() : std::string();
    std::error_code error;
    for (fs::directory_iterator it(path.parent_path().empty() ? fs::path(".") : path.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // unlink removes a link itself, never what it points to.
        if (IsTemporaryOf(name, own) || (backup && IsTemporaryOf(name, backups))) ::unlink(it->path().c_str());
    }
}

std::optional<fs::path> MoveAside(const fs::path& path, std::string* problem) {
    for (int n = 1; n < 10000; ++n) {
        const fs::path target = WithSuffix(path, ".damaged-" + std::to_string(n));
        std::error_code error;
        // rename would replace an existing target, so a taken number, or one that cannot be
        // examined, is passed over. With -1 and -2 present the file becomes "<path>.damaged-3".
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
    // The checks run before the parser, starting with the cheapest. A text of exactly 64 << 20 =
    // 67108864 bytes still passes.
    if (text.size() > MaxSaveDocumentBytes) return refuse("the text is larger than " + std::to_string(MaxSaveDocumentBytes) + " bytes");
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        return refuse("the text holds a NUL byte at offset " + std::to_string(nul));
    if (NestingDepth(text) > MaxSaveDocumentDepth)
        return refuse("the text nests deeper than " + std::to_string(MaxSaveDocumentDepth) + " levels");
    // The last argument turns parser exceptions off; malformed text comes back as a discarded
    // value instead.
    content::Json json = content::Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return refuse(text.empty() ? "the text is empty" : "the text is not valid JSON");
    return json;
}

std::optional<content::Json> ParseSaveDocument(std::string_view text, std::string* problem) {
    auto json = ParseJsonWithinLimits(text, problem);
    // When the text was refused earlier, `problem` already holds the reason and the empty result
    // passes through.
    if (json && !json->is_object()) {
        if (problem) *problem = "the file holds " + content::JsonKind(*json) + ", not an object";
        return std::nullopt;
    }
    return json;
}

void CheckSaveFileName(std::string_view name) {
    const std::string text(name);
    // The empty test must stand first, since front() needs at least one character.
    bool bad = name.empty() || name.front() == '.' || name.find("..") != std::string_view::npos ||
               name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos;
    // Read as unsigned so that UTF-8 bytes pass: 0xC3 is 195 here, but as a signed char it would
    // be -61 and count as a control character.
    for (unsigned char c : name) bad = bad || c < 0x20 || c == 0x7f;
    if (bad) throw ArgumentException("Save file name '" + text + "' is refused: it must be a plain file name", "fileName");
}

} // namespace engine::storage
