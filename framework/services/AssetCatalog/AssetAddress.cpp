/*
 * Converts asset addresses between authored JSON and their key text, checking keys against the
 * content index while reading.
 */
#include "framework/services/AssetCatalog/AssetAddress.h"

#include <string>

#include "engine/content/Codec.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/ReadContext.h"

namespace engine::content {

void Codec<Hearthkit::AssetCatalog::AssetAddress>::Read(Hearthkit::AssetCatalog::AssetAddress& value, const Json& json,
                                                        ReadContext& ctx) {
    // Null is a valid way to author "no asset" and resets any earlier value.
    if (json.is_null()) {
        value = {};
        return;
    }
    detail::ExpectKind(json.is_string(), "an asset key", json, ctx);
    const auto& key = json.get_ref<const std::string&>();
    // The index is consulted only for a non-empty key and when the context has a database;
    // otherwise the key is accepted unchecked.
    if (!key.empty() && ctx.Database() && !ctx.Database()->Index().Contains(key)) ctx.Fail("asset '" + key + "' not found");
    value = Hearthkit::AssetCatalog::AssetAddress(key);
}

// An empty address is written as null, which Read turns back into an empty address.
Json Codec<Hearthkit::AssetCatalog::AssetAddress>::Write(const Hearthkit::AssetCatalog::AssetAddress& value, WriteContext&) {
    return value.RuntimeKeyIsValid() ? Json(value.RuntimeKey()) : Json(nullptr);
}

} // namespace engine::content

TW_LEAF_CODEC(Hearthkit::AssetCatalog::AssetAddress);
