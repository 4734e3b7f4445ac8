#pragma once
// An authored data asset holding an ordered array of assets, with a uniform random pick over the
// global random source. Authored as {"Collection": ["AssetKey", ...]}; without "Collection" there is
// no array, and then every operation but Count (0), Collection and Clear fails with
// InvalidOperationException.
//
// Concrete collections derive with their own Describe:
//   class LevelCollection : public DataAssetCollection<LevelData> {
//       friend struct engine::content::Access;
//       static void Describe(engine::content::Fields<LevelCollection>& f) { f.Base<DataAssetCollection<LevelData>>(); }
//   };
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/random/Random.h"

namespace Tumblewick::Data {

template <class T>
class DataAssetCollection {
public:
    using Array = std::vector<std::shared_ptr<T>>;

    virtual ~DataAssetCollection() = default;

    // The array's length; 0 without an array.
    int Count() const noexcept { return _collection ? static_cast<int>(_collection->size()) : 0; }

    // The array itself (not a copy), or null without one.
    Array* Collection() noexcept { return _collection ? &*_collection : nullptr; }
    const Array* Collection() const noexcept { return _collection ? &*_collection : nullptr; }
    // Replaces the array (none for nullopt).
    void SetCollection(std::optional<Array> collection) { _collection = std::move(collection); }

    const std::shared_ptr<T>& operator[](int index) const { return RequireArray()[CheckedIndex(index)]; }

    // A new array of `length` empty entries. ArgumentOutOfRangeException for a negative length,
    // leaving the old array in place.
    void Clear(int length) {
        if (length < 0) throw engine::ArgumentOutOfRangeException("length", std::to_string(length));
        _collection.emplace(static_cast<std::size_t>(length));
    }

    // Stores an object given as another type of asset, converted to T; empty stays empty.
    // ArgumentException, storing nothing, when it is not a T.
    template <class U>
        requires(!std::is_same_v<U, T>)
    void Assign(const std::shared_ptr<U>& o, int index) {
        std::shared_ptr<T> element;
        if (o) {
            element = std::dynamic_pointer_cast<T>(o);
            if (!element)
                throw engine::ArgumentException("Specified cast is not valid: the object is not a " + engine::TypeName<T>(),
                                                "o");
        }
        Assign(std::move(element), index);
    }
    void Assign(std::shared_ptr<T> element, int index) {
        Array& array = RequireArray();
        array[CheckedIndex(index)] = std::move(element);
    }

    // The entry at an index drawn from [0, Count) (one draw; an empty collection then fails).
    virtual std::shared_ptr<T> GetRandom() {
        RequireArray();
        return (*this)[engine::Random::Range(0, Count())];
    }
    // An index drawn from [0, Count) (0 when the collection is empty).
    virtual int GetRandomIndex() {
        RequireArray();
        return engine::Random::Range(0, Count());
    }

protected:
    DataAssetCollection() = default;

    std::optional<Array> _collection;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<DataAssetCollection>& f) {
        f.Field("Collection", &DataAssetCollection::_collection);
    }

    Array& RequireArray() {
        if (!_collection) throw engine::InvalidOperationException("The collection has no array");
        return *_collection;
    }
    const Array& RequireArray() const {
        if (!_collection) throw engine::InvalidOperationException("The collection has no array");
        return *_collection;
    }
    std::size_t CheckedIndex(int index) const {
        if (index < 0 || index >= Count())
            throw engine::ArgumentOutOfRangeException("index", std::to_string(index),
                                                      "Index was outside the bounds of the array.");
        return static_cast<std::size_t>(index);
    }
};

} // namespace Tumblewick::Data
