#pragma once
// Display fixing of right-to-left text for a renderer without bidirectional layout: Arabic letters
// take their contextual forms (isolated, initial, medial, final, and the lam-alef ligatures), then
// each line is reversed into visual order. Runs of Latin letters, placeholders such as "{0}" and,
// when asked, numbers keep their reading order; brackets are mirrored.
#include <string>
#include <string_view>

namespace engine::localization {

struct RightToLeftOptions {
    // Lines longer than this many characters are wrapped at spaces before reordering; 0: no limit.
    int MaxLineLength = 0;
    // Numbers keep their left-to-right order.
    bool IgnoreNumbers = true;
};

// Text in UTF-8; invalid bytes become U+FFFD.
std::string FixRightToLeft(std::string_view text, const RightToLeftOptions& options = {});

// Only the contextual shaping, in reading order.
std::u32string ShapeArabic(std::u32string_view text);

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

} // namespace engine::localization
