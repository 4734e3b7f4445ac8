#pragma once
// The key-value preference store: integers, floats and texts by key, kept in `<folder>/prefs.json`
// (a save file, written atomically with a backup) and written on every change. A value read as the
// wrong kind answers the caller's default. PlayerPrefs is the process-wide store that the
// application opens in its save folder; until then it holds values in memory only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/SaveFile.h"

namespace engine::prefs {

class PreferenceStore {
public:
    static constexpr const char* FileName = "prefs";

    // Values in memory only.
    PreferenceStore() = default;
    // Reads `<directory>/prefs.json` (or its backup); changes are written there.
    explicit PreferenceStore(std::filesystem::path directory);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    bool HasKey(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file now. A failed write is logged as an error; the values stay in memory.
    void Save();

private:
    void Set(const std::string& key, storage::Json value);

    std::optional<storage::SaveFile> _file;
    storage::Json _memory = storage::Json::object();
};

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    static void SetStore(std::shared_ptr<PreferenceStore> store);
    static PreferenceStore& Store();

    static int GetInt(const std::string& key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(const std::string& key, float defaultValue = 0.f) { return Store().GetFloat(key, defaultValue); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Save(); }
};

} // namespace engine::prefs
