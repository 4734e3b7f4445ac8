/*
 * Keeps preferences in a save file or, when the store was made without a folder, in a JSON object
 * in memory; whether _file is set picks the side for each read and write. Getters look the key up
 * and check the stored kind, while setters and deletes change the value first and then call Save.
 * PlayerPrefs goes through one process-wide store pointer.
 */
#include "engine/prefs/PreferenceStore.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <mutex>

#include "engine/log/Log.h"

namespace engine::prefs {

using storage::Json;

PreferenceStore::PreferenceStore(std::filesystem::path directory) { _file.emplace(std::move(directory), FileName); }

namespace {
// Null means the key is absent. The memory side uses find, as indexing a const object needs the
// key to exist.
const Json* Lookup(const std::optional<storage::SaveFile>& file, const Json& memory, const std::string& key) {
    if (file) return file->Find(key);
    auto found = memory.find(key);
    return found == memory.end() ? nullptr : &*found;
}
} // namespace

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const Json* value = Lookup(_file, _memory, key);
    // Kinds are not converted: a 3.0 written by SetFloat gives the default here.
    if (!value || !value->is_number_integer()) return defaultValue;
    const auto number = value->get<std::int64_t>();
    // A stored 3000000000 does not fit in int and gives the default instead of a wrapped number.
    return std::in_range<int>(number) ? static_cast<int>(number) : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const Json* value = Lookup(_file, _memory, key);
    if (!value || !value->is_number_float()) return defaultValue;
    const double number = value->get<double>();
    // A double such as 1e300 lies outside float, where the cast would be undefined, so it gives
    // the default.
    return std::fabs(number) <= double(std::numeric_limits<float>::max()) ? static_cast<float>(number) : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const Json* value = Lookup(_file, _memory, key);
    return value && value->is_string() ? value->get<std::string>() : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const { return Lookup(_file, _memory, key) != nullptr; }

void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, Json(value)); }

void PreferenceStore::SetFloat(const std::string& key, float value) {
    // JSON has no form for NaN or infinity. Throwing before Set leaves the old value in place.
    if (!std::isfinite(value)) throw ArgumentException("A preference cannot hold a number that is not finite", "value");
    // Widening to double is exact, so GetFloat narrows back to the same float.
    Set(key, Json(static_cast<double>(value)));
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, Json(value)); }

void PreferenceStore::Set(const std::string& key, Json value) {
    if (_file)
        _file->SetJson(key, std::move(value));
    else
        _memory[key] = std::move(value);
    Save();
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (_file)
        _file->DeleteKey(key);
    else
        _memory.erase(key);
    Save();
}

void PreferenceStore::DeleteAll() {
    if (_file)
        _file->Clear();
    else
        _memory = Json::object();
    Save();
}

void PreferenceStore::Save() {
    if (!_file) return;
    try {
        _file->Flush();
    } catch (const storage::SaveFileWriteError& error) {
        // A failed write does not reach the caller of a setter; other exception types still do.
        Log::Error(std::string("Preferences were not saved: ") + error.what());
    }
}

namespace {
struct GlobalStore {
    std::mutex Mutex;
    std::shared_ptr<PreferenceStore> Store = std::make_shared<PreferenceStore>();
};
GlobalStore& Global() {
    static GlobalStore global;
    return global;
}
} // namespace

void PlayerPrefs::SetStore(std::shared_ptr<PreferenceStore> store) {
    auto& global = Global();
    std::lock_guard lock(global.Mutex);
    // A null store is replaced by an empty one in memory, so Store can dereference the pointer.
    global.Store = store ? std::move(store) : std::make_shared<PreferenceStore>();
}

PreferenceStore& PlayerPrefs::Store() {
    auto& global = Global();
    std::lock_guard lock(global.Mutex);
    return *global.Store;
}

} // namespace engine::prefs
