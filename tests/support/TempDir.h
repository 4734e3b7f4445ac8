#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace tests {

class TempDir {
public:
    TempDir() {
        std::random_device entropy;
        Path = std::filesystem::temp_directory_path() / ("tw-test-" + std::to_string(entropy()) + std::to_string(entropy()));
        std::filesystem::create_directories(Path);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::permissions(Path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(Path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return Path / name; }

    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path / name, std::ios::binary) << text; }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path / name); }

    std::filesystem::path Path;
};

// Makes every write into the folder fail, also for root (who writes into read-only folders): while
// the guard lives, a plain file stands in the folder's place and the folder waits under another name.
class WritesBlocked {
public:
    explicit WritesBlocked(const TempDir& dir) : _path(dir.Path), _aside(dir.Path.string() + "-aside") {
        std::filesystem::rename(_path, _aside);
        std::ofstream(_path) << "not a folder";
    }
    ~WritesBlocked() {
        std::error_code ignored;
        std::filesystem::remove(_path, ignored);
        std::filesystem::rename(_aside, _path, ignored);
    }
    WritesBlocked(const WritesBlocked&) = delete;
    WritesBlocked& operator=(const WritesBlocked&) = delete;

private:
    std::filesystem::path _path;
    std::filesystem::path _aside;
};

} // namespace tests
