#pragma once
// How values are written into and read back from save files.
//
// A save type is the one descriptor of a model type: SaveTypes::Register<T>(descriptor, priority),
// usually through TW_REGISTER_SAVE_TYPE in the model's .cpp; the highest priority wins. Without a
// registered descriptor the built-in SaveCodec<T> serves (bool, integers, floats, std::string,
// std::vector, OrderedMap<std::string, V>).
//
// Reading is forgiving where a damaged entry can be dropped and strict where it cannot:
//  - Mismatch (a value of the wrong JSON kind) inside a container or model skips that entry with a
//    warning and keeps the rest;
//  - Fail (a number out of range, a document too deep) and a mismatch at the top level make the whole
//    value unreadable: SaveFile moves the file aside and tries its backup.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/TypeName.h"
#include "engine/content/Json.h"
#include "engine/content/JsonPath.h"

namespace engine::storage {

using Json = engine::content::Json;

// The stored value cannot be read as the asked type.
class SaveFormatError : public Exception {
public:
    using Exception::Exception;
};

// The stored value has the wrong JSON kind; containers skip such entries.
class SaveTypeMismatch : public SaveFormatError {
public:
    using SaveFormatError::SaveFormatError;
};

// The file name and the current JSON path, for warnings and errors while one value is read.
class SaveReadContext {
public:
    explicit SaveReadContext(std::string file) : _file(std::move(file)) {}

    const std::string& File() const noexcept { return _file; }
    std::string Path() const { return _path.ToString(); }
    bool AtRoot() const noexcept { return _path.AtRoot(); }

    [[nodiscard]] content::JsonPath::Scope Member(std::string_view name) { return _path.Member(name); }
    [[nodiscard]] content::JsonPath::Scope Index(std::size_t index) { return _path.Index(index); }
    [[nodiscard]] content::JsonPath::Scope Key(std::string_view key) { return _path.Key(key); }

    [[noreturn]] void Mismatch(std::string_view expected, const Json& got) const;
    [[noreturn]] void Fail(std::string_view problem) const;
    // Logs a warning naming the file and path: the entry was left out.
    void Skipped(const SaveTypeMismatch& error) const;

    // Runs read(); a mismatch below the top level is logged and answers false (the entry is dropped).
    template <class F>
    bool SkipOnMismatch(F&& read) {
        try {
            read();
            return true;
        } catch (const SaveTypeMismatch& error) {
            Skipped(error);
            return false;
        }
    }

private:
    std::string Describe(std::string_view problem) const;

    std::string _file;
    content::JsonPath _path;
};

template <class T>
class SaveType {
public:
    virtual ~SaveType() = default;
    virtual Json Write(const T& value) const = 0;
    virtual T Read(const Json& json, SaveReadContext& ctx) const = 0;
};

template <class T>
struct SaveCodec; // built-in codecs below; no primary definition

template <class T>
concept HasSaveCodec = requires(const T& value, const Json& json, SaveReadContext& ctx) {
    { SaveCodec<T>::Write(value) } -> std::convertible_to<Json>;
    { SaveCodec<T>::Read(json, ctx) } -> std::same_as<T>;
};

class SaveTypes {
public:
    // Replaces a descriptor of lower priority; a second one at the same priority is a logic error.
    template <class T>
    static void Register(std::shared_ptr<const SaveType<T>> descriptor, int priority) {
        RegisterErased(typeid(T), std::shared_ptr<const void>(descriptor, descriptor.get()), priority, TypeName<T>());
    }

    template <class T>
    static const SaveType<T>* Find() {
        return static_cast<const SaveType<T>*>(FindErased(typeid(T)));
    }

    // The priority of T's registered descriptor, or none.
    static std::optional<int> PriorityOf(std::type_index type);

private:
    static void RegisterErased(std::type_index type, std::shared_ptr<const void> descriptor, int priority, const std::string& name);
    static const void* FindErased(std::type_index type);
};

template <class T>
Json WriteSaveValue(const T& value) {
    if (const SaveType<T>* type = SaveTypes::Find<T>()) return type->Write(value);
    if constexpr (HasSaveCodec<T>)
        return SaveCodec<T>::Write(value);
    else
        throw InvalidOperationException("No save type is registered for " + TypeName<T>());
}

template <class T>
T ReadSaveValue(const Json& json, SaveReadContext& ctx) {
    if (const SaveType<T>* type = SaveTypes::Find<T>()) return type->Read(json, ctx);
    if constexpr (HasSaveCodec<T>)
        return SaveCodec<T>::Read(json, ctx);
    else
        throw InvalidOperationException("No save type is registered for " + TypeName<T>());
}

template <>
struct SaveCodec<bool> {
    static Json Write(bool value) { return Json(value); }
    static bool Read(const Json& json, SaveReadContext& ctx) {
        if (!json.is_boolean()) ctx.Mismatch("a boolean", json);
        return json.get<bool>();
    }
};

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct SaveCodec<T> {
    static Json Write(T value) { return Json(value); }
    static T Read(const Json& json, SaveReadContext& ctx) {
        if (json.is_number_unsigned()) return Narrow(json.get<std::uint64_t>(), json, ctx);
        if (json.is_number_integer()) return Narrow(json.get<std::int64_t>(), json, ctx);
        if (json.is_number_float()) {
            const double number = json.get<double>();
            // 3.0 is an integer; 2^53 keeps the conversion exact.
            if (std::trunc(number) != number) ctx.Mismatch("an integer", json);
            if (!(std::fabs(number) < 9007199254740992.0)) ctx.Fail("value " + json.dump() + " is out of range");
            return Narrow(static_cast<std::int64_t>(number), json, ctx);
        }
        ctx.Mismatch("an integer", json);
    }

private:
    template <class N>
    static T Narrow(N number, const Json& json, const SaveReadContext& ctx) {
        if (!std::in_range<T>(number)) ctx.Fail("value " + json.dump() + " is out of range");
        return static_cast<T>(number);
    }
};

template <class T>
    requires std::is_floating_point_v<T>
struct SaveCodec<T> {
    static Json Write(T value) {
        if (!std::isfinite(value)) throw ArgumentException("A save file cannot hold a number that is not finite", "value");
        return Json(value);
    }
    static T Read(const Json& json, SaveReadContext& ctx) {
        if (!json.is_number()) ctx.Mismatch("a number", json);
        const double number = json.get<double>();
        if (std::fabs(number) > double(std::numeric_limits<T>::max())) ctx.Fail("value " + json.dump() + " is out of range");
        return static_cast<T>(number);
    }
};

template <>
struct SaveCodec<std::string> {
    static Json Write(const std::string& value) { return Json(value); }
    static std::string Read(const Json& json, SaveReadContext& ctx) {
        if (!json.is_string()) ctx.Mismatch("a text", json);
        return json.get<std::string>();
    }
};

template <class V>
struct SaveCodec<std::vector<V>> {
    static Json Write(const std::vector<V>& values) {
        Json array = Json::array();
        for (const auto& value : values) array.push_back(WriteSaveValue<V>(value));
        return array;
    }
    static std::vector<V> Read(const Json& json, SaveReadContext& ctx) {
        if (!json.is_array()) ctx.Mismatch("an array", json);
        std::vector<V> values;
        values.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto scope = ctx.Index(i);
            ctx.SkipOnMismatch([&] { values.push_back(ReadSaveValue<V>(json[i], ctx)); });
        }
        return values;
    }
};

template <class V, class H, class E>
struct SaveCodec<OrderedMap<std::string, V, H, E>> {
    using Map = OrderedMap<std::string, V, H, E>;
    static Json Write(const Map& map) {
        Json object = Json::object();
        for (const auto& [key, value] : map) object[key] = WriteSaveValue<V>(value);
        return object;
    }
    static Map Read(const Json& json, SaveReadContext& ctx) {
        if (!json.is_object()) ctx.Mismatch("an object", json);
        Map map;
        for (auto it = json.begin(); it != json.end(); ++it) {
            auto scope = ctx.Key(it.key());
            ctx.SkipOnMismatch([&] { map.Set(it.key(), ReadSaveValue<V>(it.value(), ctx)); });
        }
        return map;
    }
};

// A model that may be absent: JSON null is none.
template <class V>
struct SaveCodec<std::shared_ptr<V>> {
    static Json Write(const std::shared_ptr<V>& value) { return value ? WriteSaveValue<V>(*value) : Json(nullptr); }
    static std::shared_ptr<V> Read(const Json& json, SaveReadContext& ctx) {
        if (json.is_null()) return nullptr;
        return std::make_shared<V>(ReadSaveValue<V>(json, ctx));
    }
};

template <class V>
struct SaveCodec<std::optional<V>> {
    static Json Write(const std::optional<V>& value) { return value ? WriteSaveValue<V>(*value) : Json(nullptr); }
    static std::optional<V> Read(const Json& json, SaveReadContext& ctx) {
        if (json.is_null()) return std::nullopt;
        return ReadSaveValue<V>(json, ctx);
    }
};

// Arrays of a model over its element descriptor; entries of the wrong kind are skipped.
template <class E>
class ArraySaveType : public SaveType<std::vector<E>> {
public:
    Json Write(const std::vector<E>& values) const override { return SaveCodec<std::vector<E>>::Write(values); }
    std::vector<E> Read(const Json& json, SaveReadContext& ctx) const override { return SaveCodec<std::vector<E>>::Read(json, ctx); }
};

namespace detail {
template <class T, class D>
bool RegisterSaveType(int priority) {
    SaveTypes::Register<T>(std::make_shared<const D>(), priority);
    return true;
}
} // namespace detail

} // namespace engine::storage

#define TW_SAVE_CONCAT_INNER(a, b) a##b
#define TW_SAVE_CONCAT(a, b) TW_SAVE_CONCAT_INNER(a, b)
// In one .cpp file, at namespace scope: TW_REGISTER_SAVE_TYPE(Model, ModelSaveType, priority);
#define TW_REGISTER_SAVE_TYPE(Type, Descriptor, Priority)                                                         \
    [[maybe_unused]] static const bool TW_SAVE_CONCAT(twSaveType_, __COUNTER__) =                                \
        ::engine::storage::detail::RegisterSaveType<Type, Descriptor>(Priority)
