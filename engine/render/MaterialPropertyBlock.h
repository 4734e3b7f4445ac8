#pragma once
// Per-object shader properties that override a renderer's material, by property id
// (Shader::PropertyToID). Recorded only: the headless back end draws nothing, tests read them.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Shader {
public:
    // The same id for the same name for the life of the process; ids start at 1.
    static int PropertyToID(std::string_view name);
};

class MaterialPropertyBlock {
public:
    void SetInt(int id, int value) { Set(_ints, id, value); }
    void SetFloat(int id, float value) { Set(_floats, id, value); }
    std::optional<int> GetInt(int id) const { return Get(_ints, id); }
    std::optional<float> GetFloat(int id) const { return Get(_floats, id); }
    bool IsEmpty() const noexcept { return _ints.empty() && _floats.empty(); }
    void Clear() {
        _ints.clear();
        _floats.clear();
    }

private:
    template <class V>
    static void Set(std::vector<std::pair<int, V>>& values, int id, V value) {
        for (auto& entry : values)
            if (entry.first == id) {
                entry.second = value;
                return;
            }
        values.emplace_back(id, value);
    }
    template <class V>
    static std::optional<V> Get(const std::vector<std::pair<int, V>>& values, int id) {
        for (const auto& entry : values)
            if (entry.first == id) return entry.second;
        return std::nullopt;
    }

    std::vector<std::pair<int, int>> _ints;
    std::vector<std::pair<int, float>> _floats;
};

} // namespace engine
