/*
 * Writes a file through a std::ostream and remembers whether it failed. Bytes go from the stream
 * into Buffer's 16 KiB area, and Drain hands them to the descriptor when the area is full, on a
 * flush and at the close. A failed write or close goes through Fail, which sets the flag that
 * Failed and Close report, while a failed open throws from the constructor.
 */
#include "app/OutputFile.h"

#include "engine/log/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <streambuf>
#include <vector>

namespace Tumblewick::App {
namespace {

std::string Describe(const std::string& what, const std::string& path) { return "the " + what + " file '" + path + "'"; }

} // namespace

// A stream buffer over a descriptor that remembers the first failure of a write or of the close.
class OutputFile::Buffer final : public std::streambuf {
public:
    Buffer(int fd, std::string what, std::string path) : _fd(fd), _what(std::move(what)), _path(std::move(path)), _bytes(16 * 1024) {
        setp(_bytes.data(), _bytes.data() + _bytes.size());
    }
    ~Buffer() override { Close(); }

    bool Failed() const { return _failed; }

    // Writes what is buffered, then closes the descriptor (once).
    void Close() {
        if (_fd < 0) return;
        Drain();
        const int fd = _fd;
        // Cleared before the close, so a second call, such as the one from the destructor, returns
        // at the check above.
        _fd = -1;
        if (::close(fd) != 0) Fail("close", errno);
    }

protected:
    int_type overflow(int_type c) override {
        // Reached when the area is full, for instance with the 16385th byte while 16384 are
        // waiting. Drain empties the area first, so c then has room at its start.
        if (!Drain()) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    // Writes the buffered bytes; false once anything failed (later bytes are dropped).
    bool Drain() {
        const char* at = pbase();
        std::size_t left = static_cast<std::size_t>(pptr() - pbase());
        // Resets the area before the failure check, so bytes are dropped and not kept once the
        // file has failed; at and left still describe the old content.
        setp(_bytes.data(), _bytes.data() + _bytes.size());
        if (_failed || _fd < 0) return false;
        while (left > 0) {
            const ssize_t written = ::write(_fd, at, left);
            if (written < 0) {
                if (errno == EINTR) continue;
                Fail("write", errno);
                return false;
            }
            // A write may take only part: if 4096 of 16384 bytes go, the next pass starts 4096
            // further on with 12288 left.
            at += written;
            left -= static_cast<std::size_t>(written);
        }
        return true;
    }
    void Fail(const char* step, int error) {
        if (_failed) return;
        _failed = true;
        engine::Log::Error("tumblewick: cannot " + std::string(step) + " " + Describe(_what, _path) + ": " + std::strerror(error));
    }

    int _fd;
    std::string _what;
    std::string _path;
    std::vector<char> _bytes;
    bool _failed = false;
};

OutputFile::OutputFile(std::string what, std::string path) : _what(std::move(what)), _path(std::move(path)) {
    const int fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error(Describe(_what, _path) + " cannot be written: " + std::strerror(errno));
    // The stream holds a bare pointer to the buffer, so the buffer is made first and, being
    // declared first, destroyed last.
    _buffer = std::make_unique<Buffer>(fd, _what, _path);
    _stream = std::make_unique<std::ostream>(_buffer.get());
}

OutputFile::~OutputFile() { Close(); }

std::ostream& OutputFile::Stream() { return *_stream; }

bool OutputFile::Close() {
    if (!_closed) {
        _closed = true;
        _stream->flush();
        _buffer->Close();
    }
    return !Failed();
}

bool OutputFile::Failed() const { return _buffer->Failed(); }

bool OutputFile::WriteWhole(std::string what, std::string path, std::string_view bytes) {
    try {
        OutputFile file(std::move(what), std::move(path));
        file.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.Close();
    } catch (const std::runtime_error& e) {
        // A failed open lands here; later failures were logged by Fail and come back as false from
        // Close.
        engine::Log::Error(std::string("tumblewick: ") + e.what());
        return false;
    }
}

} // namespace Tumblewick::App
