#pragma once
// A file the run writes for its user (the run trace, the screenshot): created or truncated, written
// through a buffer straight to the descriptor, and every write, the flush and the close checked.
// The first failure is logged at once as an Error naming the file and the system's reason, and is
// kept, so lost output is reported instead of being taken for success. Not atomic: the path may be
// a device or a pipe (a trace to /dev/stdout), where a temporary file and a rename would not do.
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace Tumblewick::App {

class OutputFile {
public:
    // `what` names the output in messages ("trace", "screenshot"). std::runtime_error
    // ("the trace file 'x' cannot be written: reason") when the file cannot be opened.
    OutputFile(std::string what, std::string path);
    // Closes the file when Close was not called; a failure then is still logged.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes go through this stream; after a failure they are dropped (the stream's badbit is set).
    std::ostream& Stream();
    // Writes what is buffered and closes the file. True when every write, the flush and the close
    // succeeded; later calls answer the same.
    bool Close();
    bool Failed() const;
    const std::string& Path() const { return _path; }

    // Writes `bytes` as the whole file; false (with the failure logged) when any step fails.
    static bool WriteWhole(std::string what, std::string path, std::string_view bytes);

private:
    class Buffer;
    std::string _what;
    std::string _path;
    std::unique_ptr<Buffer> _buffer;
    std::unique_ptr<std::ostream> _stream;
    bool _closed = false;
};

} // namespace Tumblewick::App
