#pragma once
// A dictionary that authored data can hold. The code reads and writes the dictionary; the serializer
// stores the two parallel lists KeyData and ValueData. The lists are refilled from the dictionary
// just before a write and the dictionary is rebuilt from them just after a read, so changes made at
// run time reach the lists only at the next write.
//
// Enumeration follows engine::OrderedMap (insertion order while nothing was removed), so the stored
// lists come out in the order the entries were made.
//
// The hooks are private: only the serializer calls them. A concrete dictionary declares its own
// Describe that takes this one's fields:
//   class UiDefinitionDictionary : public SerializedDictionary<std::string, UiDefinition> {
//       friend struct engine::content::Access;
//       static void Describe(engine::content::Fields<UiDefinitionDictionary>& f) {
//           f.Base<SerializedDictionary<std::string, UiDefinition>>();
//       }
//   };
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/OrderedMap.h"
#include "engine/content/Access.h"
#include "engine/content/Fields.h"

namespace Hearthkit::Utils {

namespace detail {
template <class K>
concept NullableKey = requires(const K& key) { key == nullptr; };
} // namespace detail

template <class TKey, class TValue>
class SerializedDictionary : public engine::OrderedMap<TKey, TValue> {
public:
    using Map = engine::OrderedMap<TKey, TValue>;

    // The stored form, read-only for everything but the serializer hooks.
    const std::vector<TKey>& KeyData() const noexcept { return _keyData; }
    const std::vector<TValue>& ValueData() const noexcept { return _valueData; }

protected:
    SerializedDictionary() = default;

private:
    friend struct engine::content::Access;

    static void Describe(engine::content::Fields<SerializedDictionary>& f) {
        f.Field("KeyData", &SerializedDictionary::_keyData);
        f.Field("ValueData", &SerializedDictionary::_valueData);
    }

    // Called by the serializer before it writes the object: the lists become exactly the
    // dictionary's keys and values, in enumeration order and matching positions.
    void OnBeforeSerialize() {
        _keyData.clear();
        _valueData.clear();
        _keyData.reserve(Map::Count());
        _valueData.reserve(Map::Count());
        for (const auto& [key, value] : static_cast<const Map&>(*this)) {
            _keyData.push_back(key);
            _valueData.push_back(value);
        }
    }

    // Called by the serializer after it has filled the lists: the dictionary is rebuilt from the
    // pairs both lists have. A repeated key takes the later value. A null key stops the rebuild
    // with ArgumentNullException; the entries set before it stay.
    void OnAfterDeserialize() {
        Map::Clear();
        const std::size_t count = _keyData.size() < _valueData.size() ? _keyData.size() : _valueData.size();
        for (std::size_t i = 0; i < count; ++i) {
            if constexpr (detail::NullableKey<TKey>) {
                if (_keyData[i] == nullptr) throw engine::ArgumentNullException("key");
            }
            Map::Set(_keyData[i], _valueData[i]);
        }
    }

    std::vector<TKey> _keyData;
    std::vector<TValue> _valueData;
};

} // namespace Hearthkit::Utils
