#pragma once
// A small content pack written to a fresh folder for one test: files by relative path, replaced or
// removed per case, then opened as a content database.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/content/ContentDatabase.h"

namespace runnertest {

class ContentPack {
public:
    explicit ContentPack(std::map<std::string, std::string> files) : _files(std::move(files)) {}

    ContentPack& Set(const std::string& path, std::string json) {
        _files[path] = std::move(json);
        return *this;
    }

    // Writes the pack into a new folder and scans it.
    std::unique_ptr<engine::content::ContentDatabase> Open() {
        static std::atomic<int> counter{0};
        _root = std::filesystem::temp_directory_path() /
                ("tw-runner-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_root);
        for (const auto& [path, json] : _files) {
            const auto file = _root / path;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << json;
        }
        return std::make_unique<engine::content::ContentDatabase>(_root);
    }

    ~ContentPack() {
        if (!_root.empty()) std::filesystem::remove_all(_root);
    }

private:
    std::map<std::string, std::string> _files;
    std::filesystem::path _root;
};

} // namespace runnertest
