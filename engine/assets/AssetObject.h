#pragma once
// A loaded asset of any type, as the addressed-asset system hands it out: a content asset read
// through the type registry (data assets, text assets, sprites, atlases), or an object template.
// As<T>() gives it as a T, or null when it is not one. Two AssetObjects are equal when they hold
// the same object.
//
// Templates are immutable and are held as `const`: ask for them as As<const ObjectTemplate>().
#include "engine/content/TypeInfo.h"

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace engine {

class AssetObject {
public:
    AssetObject() = default;

    // A content asset as the content database loaded it.
    static AssetObject FromContent(content::LoadedAsset asset) {
        AssetObject object;
        object._info = asset.Info;
        object._type = asset.Info ? asset.Info->Type() : std::type_index(typeid(void));
        object._identity = asset.Info ? asset.Info->Identity(asset.Self) : nullptr;
        object._self = std::move(asset.Self);
        return object;
    }
    // An object of exactly T (not reflected), held as const.
    template <class T>
    static AssetObject Of(std::shared_ptr<const T> value) {
        AssetObject object;
        object._type = typeid(T);
        object._identity = value.get();
        object._self = std::move(value);
        return object;
    }

    explicit operator bool() const noexcept { return _identity != nullptr; }

    template <class T>
    std::shared_ptr<T> As() const {
        if (!_identity) return nullptr;
        if (_info) return _info->Cast<std::remove_const_t<T>>(_self);
        if constexpr (std::is_const_v<T>) {
            if (_type == std::type_index(typeid(T))) return std::any_cast<std::shared_ptr<T>>(_self);
        }
        return nullptr;
    }
    // Whether As<T> would give an object, for T given by its type.
    bool Is(std::type_index type) const {
        if (!_identity) return false;
        return _info ? _info->DerivesFrom(type) : _type == type;
    }

    const void* Identity() const noexcept { return _identity; }
    std::type_index Type() const noexcept { return _type; }

    friend bool operator==(const AssetObject& a, const AssetObject& b) noexcept { return a._identity == b._identity; }

private:
    const content::TypeInfo* _info = nullptr;
    std::type_index _type = typeid(void);
    const void* _identity = nullptr;
    std::any _self;
};

// The asset type a load asks for; Any accepts every asset.
struct AssetType {
    std::type_index Type = typeid(void);
    std::string Name = "Object";

    bool IsAny() const { return Type == std::type_index(typeid(void)); }
    bool Accepts(const AssetObject& object) const { return object && (IsAny() || object.Is(Type)); }

    static AssetType Any() { return {}; }
    template <class T>
    static AssetType Of();
};

} // namespace engine

#include "engine/base/TypeName.h"

template <class T>
engine::AssetType engine::AssetType::Of() {
    return {typeid(T), engine::TypeName<std::remove_const_t<T>>()};
}
