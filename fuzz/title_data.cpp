// Any bytes as the built-in title-data resource and as a cached version text: a table or the
// deserialising error, never a crash.
#include "engine/base/Exceptions.h"
#include "engine/log/Log.h"
#include "framework/services/TitleData/Loaders/BuiltInTitleDataLoader.h"
#include "framework/services/TitleData/Loaders/CachedTitleDataLoader.h"

#include <cstdint>
#include <string>

using namespace Hearthkit::TitleData::Loaders;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto& [key, value] : BuiltInTitleDataLoader::ParseTable(text)) {
            (void)key;
            if (!value.empty() && (value.front() == '"' || value.back() == '"')) __builtin_trap(); // quotes are trimmed
        }
    } catch (const engine::InvalidOperationException&) {
    }
    (void)CachedTitleDataLoader::ParseVersion(text);
    return 0;
}
