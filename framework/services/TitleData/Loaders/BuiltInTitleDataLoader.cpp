/*
 * Turns a JSON resource into a flat table of cleaned texts. LoadTitleData builds the path from the
 * settings, reads the text, has ParseTable convert it and then adds the time. ParseTable accepts
 * an object or null and sends each value that is not null through ToText and Clean. All work is
 * done before the finished task is returned, so failures are thrown by the call itself and not
 * through the task.
 */
#include "framework/services/TitleData/Loaders/BuiltInTitleDataLoader.h"

#include <chrono>

#include "engine/base/Exceptions.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/content/Resources.h"
#include "engine/storage/AtomicFile.h"
#include "framework/core/Logger/HKLogger.h"

namespace Hearthkit::TitleData::Loaders {

using Logger::HKLogger;

namespace {

constexpr const char* DeserializeError = "Error while deserializing built in title data!";

// Length of a white-space character at text[i] (ASCII, U+0085, and the Unicode space separators,
// line and paragraph separators), or 0.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t i) {
    // Positions past the end read as 0, so a sequence cut off by the end of the text matches
    // nothing and the tests below need no bounds checks.
    const auto byte = [&](std::size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
    const unsigned char c = byte(0);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (c == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2;
    if (c == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80) return 3;
    // Third bytes 80 to 8A are U+2000 to U+200A; A8, A9 and AF are U+2028, U+2029 and U+202F. The
    // lower bound is needed because a text ending after E2 80 gives 0 here, which would pass the
    // test against 8A.
    if (c == 0xE2 && byte(1) == 0x80 && (byte(2) <= 0x8A || byte(2) == 0xA8 || byte(2) == 0xA9 || byte(2) == 0xAF) && byte(2) >= 0x80)
        return 3;
    if (c == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) return 3;
    if (c == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) return 3;
    return 0;
}

std::string TrimQuotes(std::string text) {
    const std::size_t first = text.find_first_not_of('"');
    // An empty text, or one of quotes alone, ends here, so the search from the end below always
    // finds a character.
    if (first == std::string::npos) return std::string();
    const std::size_t last = text.find_last_not_of('"');
    // Inner quotes stay: for "a"b" first is 1 and last is 3, so three characters are kept, a"b.
    return text.substr(first, last - first + 1);
}

std::string ToText(const engine::content::Json& value) {
    // Strings are taken as they are, since dump would add quotes and escapes. Other values are
    // written on one line, with invalid UTF-8 replaced instead of throwing.
    if (value.is_string()) return value.get<std::string>();
    return value.dump(-1, ' ', false, engine::content::Json::error_handler_t::replace);
}

} // namespace

BuiltInTitleDataLoader::BuiltInTitleDataLoader(std::shared_ptr<TitleDataSettings> titleDataSettings,
                                               std::shared_ptr<Utils::IResourcesLoader> resourcesLoader)
    : _titleDataSettings(std::move(titleDataSettings)), _resourcesLoader(std::move(resourcesLoader)) {
    if (!_titleDataSettings) throw engine::ArgumentNullException("titleDataSettings");
    if (!_resourcesLoader) throw engine::ArgumentNullException("resourcesLoader");
}

engine::Task<std::int32_t> BuiltInTitleDataLoader::GetTitleDataVersion() { return engine::Task<std::int32_t>::FromResult(-1); }

std::string BuiltInTitleDataLoader::Clean(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (std::size_t skip = WhiteSpaceAt(text, i)) {
            i += skip;
            continue;
        }
        out.push_back(text[i++]);
    }
    // Trimming comes last because white space outside the quotes would hide them from it. A quoted
    // "a b" with spaces around it first becomes "ab" in quotes, then ab.
    return TrimQuotes(std::move(out));
}

TitleDataTable BuiltInTitleDataLoader::ParseTable(std::string_view text, const std::string& file) {
    std::string problem;
    auto json = engine::storage::ParseJsonWithinLimits(text, &problem);
    if (!json || !(json->is_object() || json->is_null())) {
        // The message stays; the reason, naming the file, goes with it as the inner exception.
        std::exception_ptr cause;
        if (json) {
            cause = std::make_exception_ptr(engine::content::ContentError(file, "$", "expected an object, got " + engine::content::JsonKind(*json)));
        } else {
            // This second parse is run only for its exception. If it accepts the text, cause stays
            // empty and the problem reported by the first parse is used.
            try {
                (void)engine::content::JsonReader::Parse(text, file); // the content reader says where and why
            } catch (...) {
                cause = std::current_exception();
            }
            if (!cause) cause = std::make_exception_ptr(engine::content::ContentError(file, "$", problem));
        }
        throw engine::InvalidOperationException(DeserializeError, cause);
    }
    TitleDataTable table;
    if (json->is_null()) return table;
    // A null member keeps its key with an empty text: {"a": 1, "b": null} gives 1 for a and
    // nothing for b.
    for (auto it = json->begin(); it != json->end(); ++it)
        table.Set(it.key(), it.value().is_null() ? std::string() : Clean(ToText(it.value())));
    return table;
}

engine::Task<std::shared_ptr<TitleDataModel>> BuiltInTitleDataLoader::LoadTitleData() {
    HKLogger::Verbose("Loading Built in Title Data");
    auto model = std::make_shared<TitleDataModel>();
    const std::string& name = _titleDataSettings->TitleDataName;
    const std::string path = std::string(ResourcesTitleDataPath) + "/" + (name.empty() ? std::string(DefaultTitleDataFileName) : name);
    const std::optional<std::string> text = _resourcesLoader->LoadText(path);
    if (!text) throw engine::InvalidOperationException("Trying to use built in title data but it's not present!");
    model->Data = ParseTable(*text, engine::Resources::ResourceName(path));
    // The cast cuts the time to whole seconds. The resulting text has no quotes, so TrimQuotes
    // leaves it unchanged.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    model->Data->Set("server_time", TrimQuotes(std::to_string(seconds)));
    HKLogger::Verbose("Built in Title Data loaded successfully");
    return engine::Task<std::shared_ptr<TitleDataModel>>::FromResult(std::move(model));
}

} // namespace Hearthkit::TitleData::Loaders
