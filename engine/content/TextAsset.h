#pragma once
// A text asset of the content: {"$type": "TextAsset", "Text": "..."}.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"

#include <string>

namespace engine {

class TextAsset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : _text(std::move(text)) {}

    const std::string& Text() const noexcept { return _text; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<TextAsset>& f) { f.Field("Text", &TextAsset::_text); }

    std::string _text;
};

} // namespace engine
