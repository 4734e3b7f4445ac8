// Any bytes as a "player" save file: the reader answers a model or the default, never crashes.
// The bytes are read as the document in memory and, for some inputs, as a file on disk (with the
// same bytes as its backup) through the save-file package with its damage handling.
#include "engine/log/Log.h"
#include "engine/storage/SaveFile.h"
#include "framework/services/UserData/UserDataModel.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using Hearthkit::UserData::UserDataModel;

namespace {
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        // A memory file system where there is one: the damage handling syncs folders.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto path = base / ("tw-fuzz-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto document = engine::storage::ParseSaveDocument(text, nullptr)) {
        if (auto value = document->find("Data"); value != document->end()) {
            engine::storage::SaveReadContext ctx("fuzz.json");
            try {
                (void)engine::storage::ReadSaveValue<UserDataModel>(*value, ctx);
            } catch (const engine::storage::SaveFormatError&) {
                // a clear error: the file would be moved aside
            }
        }
    }

    // The damage handling logs errors with stack traces, which is slow: one input in eight goes to disk.
    if (size > 0 && (data[size - 1] & 7) != 0) return 0;
    const auto folder = Folder();
    for (const char* name : {"player.json", "player.json.bak"}) std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << text;
    {
        engine::storage::SaveFile file(folder, "player");
        (void)file.Load<std::shared_ptr<UserDataModel>>("Data", nullptr);
    }
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) std::filesystem::remove(entry.path(), ignored);
    return 0;
}
