#pragma once
// Member names of enums, so content writes them by name (numbers are accepted too). Next to the enum:
//   enum class LogLevel { Verbose = 1, Info = 2, Warning = 3, Error = 4 };
//   TW_ENUM(LogLevel, Verbose, Info, Warning, Error);          // at namespace scope
//   TW_NESTED_ENUM(Kind, A, B);                                 // for an enum declared inside a class
// The serializer finds the table through argument-dependent lookup of DescribeEnum.
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::content {

template <class E>
class EnumTable {
public:
    // names: the enumerators' text as written in the macro, comma separated.
    EnumTable(std::string_view names, std::initializer_list<E> values) {
        std::size_t index = 0;
        auto valueIt = values.begin();
        while (index <= names.size() && valueIt != values.end()) {
            std::size_t comma = names.find(',', index);
            if (comma == std::string_view::npos) comma = names.size();
            std::string_view name = Trim(names.substr(index, comma - index));
            _entries.emplace_back(std::string(name), *valueIt++);
            index = comma + 1;
        }
    }

    std::optional<E> Parse(std::string_view name) const {
        for (const auto& [entryName, value] : _entries)
            if (entryName == name) return value;
        return std::nullopt;
    }
    // The first name declared for the value, or nothing.
    const std::string* NameOf(E value) const {
        for (const auto& [entryName, entryValue] : _entries)
            if (entryValue == value) return &entryName;
        return nullptr;
    }
    const std::vector<std::pair<std::string, E>>& Entries() const noexcept { return _entries; }

private:
    static std::string_view Trim(std::string_view text) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n')) text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n')) text.remove_suffix(1);
        return text;
    }

    std::vector<std::pair<std::string, E>> _entries;
};

template <class E>
concept NamedEnum = requires(E value) {
    { DescribeEnum(value) } -> std::same_as<const EnumTable<E>&>;
};

} // namespace engine::content

#define TW_ENUM(Enum, ...)                                                                      \
    [[maybe_unused]] inline const ::engine::content::EnumTable<Enum>& DescribeEnum(Enum) {      \
        using enum Enum;                                                                        \
        static const ::engine::content::EnumTable<Enum> table(#__VA_ARGS__, {__VA_ARGS__});     \
        return table;                                                                           \
    }                                                                                           \
    static_assert(true)

#define TW_NESTED_ENUM(Enum, ...)                                                               \
    friend const ::engine::content::EnumTable<Enum>& DescribeEnum(Enum) {                       \
        using enum Enum;                                                                        \
        static const ::engine::content::EnumTable<Enum> table(#__VA_ARGS__, {__VA_ARGS__});     \
        return table;                                                                           \
    }                                                                                           \
    static_assert(true)
