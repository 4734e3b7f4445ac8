// Saves the user data in an endless loop, for the test that kills it in the middle of a save.
// Usage: save_loop_helper SAVE_DIR
#include "framework/services/PersistentFileStorage/PersistentFileStorageService.h"
#include "framework/services/PersistentFileStorage/SaveFile/SaveFileStorageServiceAdapter.h"
#include "framework/services/UserData/UserDataModel.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_loop_helper SAVE_DIR\n");
        return 2;
    }
    using namespace Hearthkit;
    PersistentFileStorage::PersistentFileStorageService storage(std::make_shared<PersistentFileStorage::SaveFile::SaveFileStorageServiceAdapter>(argv[1]));
    auto model = storage.LoadContentFromFile<std::shared_ptr<UserData::UserDataModel>>("player");
    if (!model) model = std::make_shared<UserData::UserDataModel>();
    auto& content = model->Contents["main_game"];
    std::int32_t saves = content.Counters.Find("saves") ? content.Counters.At("saves") : 0;
    for (;;) {
        ++saves;
        content.Counters.Set("saves", saves);
        // Enough data that a write takes several system calls.
        for (int i = 0; i < 200; ++i) content.Data.Set("entry_" + std::to_string(i), std::string(64, static_cast<char>('a' + saves % 26)));
        content.Counters.Set("saves_copy", saves);
        storage.SaveContentToFile("player", model);
    }
}
