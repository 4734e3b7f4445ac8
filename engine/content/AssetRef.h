#pragma once
// A lazy reference to another asset by its key, authored as the key text. Reading checks that the
// key is in the content index and that its declared type fits (a dangling reference is a load
// error); the asset itself is loaded only when asked, so assets may refer to each other in cycles.
#include <memory>
#include <string>
#include <utility>

namespace engine::content {

class ContentDatabase;

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const noexcept { return _key; }
    bool IsSet() const noexcept { return !_key.empty(); }

    // Defined in "engine/content/ContentDatabase.h". Throws ContentNotFound when the key is unset.
    std::shared_ptr<T> Load(ContentDatabase& database) const;

    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a._key == b._key; }

private:
    std::string _key;
};

} // namespace engine::content
