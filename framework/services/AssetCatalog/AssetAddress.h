#pragma once
// A reference to one addressed asset as authored in data. Its runtime key is the asset's key in
// the content index; caches are keyed by that key, never by the address object.
#include <string>
#include <utility>

namespace Hearthkit::AssetCatalog {

class AssetAddress {
public:
    AssetAddress() = default;
    explicit AssetAddress(std::string key) : _key(std::move(key)) {}

    const std::string& RuntimeKey() const noexcept { return _key; }
    // An empty key names nothing.
    bool RuntimeKeyIsValid() const noexcept { return !_key.empty(); }
    // The asset's unique identifier text; here the key itself.
    const std::string& AssetGuid() const noexcept { return _key; }

    friend bool operator==(const AssetAddress&, const AssetAddress&) = default;

private:
    std::string _key;
};

} // namespace Hearthkit::AssetCatalog

#include "engine/content/CodecFwd.h"

namespace engine::content {

// Authored as the asset's key text; a key that is not in the content index is a load error.
// Defined in AssetAddress.cpp.
template <>
struct Codec<Hearthkit::AssetCatalog::AssetAddress> {
    static void Read(Hearthkit::AssetCatalog::AssetAddress& value, const Json& json, ReadContext& ctx);
    static Json Write(const Hearthkit::AssetCatalog::AssetAddress& value, WriteContext& ctx);
};

} // namespace engine::content
