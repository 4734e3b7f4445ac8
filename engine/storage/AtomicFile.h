#pragma once
// File operations behind save files and the preference store: whole-file reads, crash-safe writes
// that keep the previous file as a backup, moving a damaged file aside, and file-name checks.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Exceptions.h"
#include "engine/content/Json.h"

namespace engine::storage {

// A save could not be written (full disk, read-only folder, ...). The file that was in place
// before the write is left untouched.
class SaveFileWriteError : public Exception {
public:
    using Exception::Exception;
};

// What reading a file found: nothing there, its text, or why it cannot serve.
struct FileRead {
    enum class Outcome { Missing, Read, Unusable };
    Outcome Result = Outcome::Missing;
    std::string Text;    // when Read
    std::string Problem; // when Unusable
};

// Reads a regular file of at most `maxBytes` bytes. Missing only when nothing at all is at the path;
// a path that cannot be opened (unreadable, a link to nothing or a loop), that is not a regular file
// (a folder, a FIFO, a device), or whose size is over the limit is Unusable, its size checked before
// anything is read. Opening never blocks (a FIFO without a writer). Links are followed.
FileRead ReadFileWithin(const std::filesystem::path& path, std::size_t maxBytes);

// Writes text to a new temporary file beside `path` (a unique name, created exclusively, never
// through a link), flushes it to the device, then, when `backup` is given and `path` exists, makes
// `backup` a copy of the current file, and renames the temporary file over `path`.
// A crash at any point leaves `path` holding either the old or the new text in full.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view text, const std::filesystem::path* backup);

// Removes temporary files that an interrupted write left beside `path` (its own and its backup's).
void RemoveStaleTemporaries(const std::filesystem::path& path, const std::filesystem::path* backup);

// Renames the file to the first free `<path>.damaged-N` and answers the new path; none when the
// rename failed (the error is in `problem`).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string* problem = nullptr);

// JSON text of any kind within the size and nesting limits below (so a hostile file cannot exhaust
// the stack of the recursive parser) and without NUL bytes (the parser would stop at the first one
// and ignore the rest); none and the reason otherwise.
std::optional<content::Json> ParseJsonWithinLimits(std::string_view text, std::string* problem);

// A save-file document: a JSON object of keys to values. Answers none and the reason when the text
// is not JSON, is too large or too deeply nested, or is not an object.
std::optional<content::Json> ParseSaveDocument(std::string_view text, std::string* problem);

// ArgumentException unless the name is a plain file name: not empty, no path separators, no "..",
// no control characters, not starting with '.'.
void CheckSaveFileName(std::string_view name);

inline constexpr std::size_t MaxSaveDocumentBytes = 64u << 20;
inline constexpr std::size_t MaxSaveDocumentDepth = 128;

} // namespace engine::storage
