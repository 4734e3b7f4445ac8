/*
 * Prepares right-to-left text for a renderer that draws characters from left to right as they are
 * stored. FixRightToLeft decodes UTF-8, picks the joined form of each Arabic letter, wraps each
 * line, reverses it and encodes the result. The order matters: shaping needs the neighbours in
 * reading order, and wrapping before reversal keeps the first words on the top line. The text
 * passes through as UTF-32, so one element is one code point.
 */
#include "engine/localization/RightToLeft.h"

#include <algorithm>
#include <vector>

namespace engine::localization {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Arabic letters U+0621..U+064A with their number of presentation forms in U+FE80..U+FEF4, in the
// same order: 1 isolated only, 2 isolated and final (joins to the letter before only), 4 all forms.
// Code points in between that are not letters hold 0.
constexpr int FormsOf(char32_t c) {
    switch (c) {
    case 0x0621: return 1;
    case 0x0622: case 0x0623: case 0x0624: case 0x0625: case 0x0627: case 0x0629: case 0x062F: case 0x0630:
    case 0x0631: case 0x0632: case 0x0648: case 0x0649: return 2;
    case 0x0626: case 0x0628: case 0x062A: case 0x062B: case 0x062C: case 0x062D: case 0x062E: case 0x0633:
    case 0x0634: case 0x0635: case 0x0636: case 0x0637: case 0x0638: case 0x0639: case 0x063A: case 0x0641:
    case 0x0642: case 0x0643: case 0x0644: case 0x0645: case 0x0646: case 0x0647: case 0x064A: return 4;
    default: return 0;
    }
}

// Holds the first presentation form of each letter, found by adding up the form counts: U+0621 has
// one form at U+FE80, so U+0622 starts at U+FE81 and, having two, puts U+0623 at U+FE83. Code
// points with no forms get an entry too, but ShapeArabic never reads it.
struct FormTable {
    char32_t First[0x064A - 0x0621 + 1]{};
    constexpr FormTable() {
        char32_t next = 0xFE80;
        for (char32_t c = 0x0621; c <= 0x064A; ++c) {
            First[c - 0x0621] = next;
            next += static_cast<char32_t>(FormsOf(c));
        }
    }
};
constexpr FormTable Forms;

constexpr char32_t Tatweel = 0x0640;
constexpr char32_t Lam = 0x0644;

// Vowel marks and similar signs sit on a letter without breaking the join between its neighbours.
bool IsTransparent(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }
// Can join the letter that follows it.
bool JoinsForward(char32_t c) { return c == Tatweel || (c >= 0x0621 && c <= 0x064A && FormsOf(c) == 4); }
// Can join the letter before it.
bool JoinsBackward(char32_t c) { return c == Tatweel || (c >= 0x0621 && c <= 0x064A && FormsOf(c) >= 2); }

// Gives the isolated ligature of lam with this alef, or 0 if there is none; the final form is the
// next code point.
char32_t LamAlef(char32_t alef) {
    switch (alef) {
    case 0x0622: return 0xFEF5;
    case 0x0623: return 0xFEF7;
    case 0x0625: return 0xFEF9;
    case 0x0627: return 0xFEFB;
    default: return 0;
    }
}

// The nearest non-transparent letter before / after index i, or 0.
char32_t Before(std::u32string_view text, std::size_t i) {
    while (i > 0) {
        char32_t c = text[--i];
        if (!IsTransparent(c)) return c;
    }
    return 0;
}
std::size_t AfterIndex(std::u32string_view text, std::size_t i) {
    for (++i; i < text.size(); ++i)
        if (!IsTransparent(text[i])) return i;
    // The size stands for no such letter, so check it before indexing.
    return text.size();
}

bool IsLatinOrDigit(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

char32_t Mirror(char32_t c) {
    switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    case '<': return '>';
    case '>': return '<';
    default: return c;
    }
}

// Length of a run at i that keeps its reading order: a placeholder "{12}", a Latin word, or a number.
std::size_t KeptRun(std::u32string_view line, std::size_t i, bool keepNumbers) {
    if (line[i] == '{') {
        std::size_t j = i + 1;
        while (j < line.size() && IsDigit(line[j])) ++j;
        // Needs at least one digit and the closing brace; "{}" or "{a}" is no placeholder, and its
        // brace is then handled as a single character.
        if (j > i + 1 && j < line.size() && line[j] == '}') return j + 1 - i;
        return 0;
    }
    // A run that starts with a letter may go on with digits, as in "abc12". One that starts with a
    // digit takes digits, plus a dot or comma when a digit follows: "1,234." gives a run of 5,
    // without the last dot.
    const bool latin = IsLatinOrDigit(line[i]) && !IsDigit(line[i]);
    if (!latin && !(keepNumbers && IsDigit(line[i]))) return 0;
    std::size_t j = i;
    while (j < line.size()) {
        const char32_t c = line[j];
        if (latin ? IsLatinOrDigit(c) : IsDigit(c)) {
            ++j;
        } else if (!latin && (c == '.' || c == ',') && j + 1 < line.size() && IsDigit(line[j + 1])) {
            ++j;
        } else {
            break;
        }
    }
    return j - i;
}

// Cuts the line into tokens and writes them out backwards, leaving the inside of each kept run
// alone. "(a1) b" has the tokens "(", "a1", ")", " " and "b" and becomes "b (a1)".
std::u32string ReverseLine(std::u32string_view line, bool keepNumbers) {
    std::vector<std::u32string_view> tokens;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t run = KeptRun(line, i, keepNumbers);
        if (run == 0) run = 1;
        tokens.push_back(line.substr(i, run));
        i += run;
    }
    std::u32string out;
    out.reserve(line.size());
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        // Brackets are mirrored only as single characters, so a placeholder such as "{0}" keeps
        // its braces.
        if (it->size() == 1)
            out.push_back(Mirror((*it)[0]));
        else
            out.append(*it);
    }
    return out;
}

// Breaks at spaces, counting code points after shaping; a limit of 0 or less turns wrapping off.
// With a limit of 7, "aa bbb cc" gives "aa bbb" (6) and "cc", as adding the last word would make
// 9. A word longer than the limit is not split but gets a line of its own.
std::vector<std::u32string> Wrap(std::u32string_view line, int maxLength) {
    if (maxLength <= 0 || line.size() <= static_cast<std::size_t>(maxLength)) return {std::u32string(line)};
    std::vector<std::u32string> lines;
    std::u32string current;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t end = line.find(U' ', i);
        if (end == std::u32string_view::npos) end = line.size();
        std::u32string_view word = line.substr(i, end - i);
        if (!current.empty() && current.size() + 1 + word.size() > static_cast<std::size_t>(maxLength)) {
            lines.push_back(std::move(current));
            // A moved-from string has unspecified content, so it is emptied before reuse.
            current.clear();
        }
        if (!current.empty()) current.push_back(U' ');
        current.append(word);
        // Skips the space itself; after the last word this passes the end and stops the loop.
        i = end + 1;
    }
    lines.push_back(std::move(current));
    return lines;
}

} // namespace

// Replaces each letter with the form that fits its neighbours. For beh and alef, beh joins only
// the next letter and becomes U+FE91 (U+FE8F + 2), while alef joins only the previous one and
// becomes U+FE8E (U+FE8D + 1).
std::u32string ShapeArabic(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const int forms = (c >= 0x0621 && c <= 0x064A) ? FormsOf(c) : 0;
        if (forms == 0) {
            out.push_back(c);
            continue;
        }
        // Neighbours are read from the input, not from out, because the join tests know only the
        // unshaped letters.
        const char32_t previous = Before(text, i);
        const bool joinPrevious = JoinsForward(previous) && forms >= 2;
        const std::size_t nextIndex = AfterIndex(text, i);
        const char32_t next = nextIndex < text.size() ? text[nextIndex] : 0;
        // Tested before the ordinary forms, since lam and alef together become one character.
        if (c == Lam && LamAlef(next) != 0) {
            out.push_back(LamAlef(next) + (joinPrevious ? 1 : 0));
            // Marks between lam and alef stay; the alef is taken into the ligature.
            for (std::size_t k = i + 1; k < nextIndex; ++k) out.push_back(text[k]);
            // Moves to the alef, and the loop's own step then goes past it.
            i = nextIndex;
            continue;
        }
        const bool joinNext = forms == 4 && JoinsBackward(next);
        const char32_t first = Forms.First[c - 0x0621];
        char32_t shaped = first; // isolated
        // The forms are stored in the order isolated, final, initial, medial.
        if (joinPrevious && joinNext) shaped = first + 3;
        else if (joinPrevious) shaped = first + 1;
        else if (joinNext) shaped = first + 2;
        out.push_back(shaped);
    }
    return out;
}

std::string FixRightToLeft(std::string_view text, const RightToLeftOptions& options) {
    const std::u32string shaped = ShapeArabic(DecodeUtf8(text));
    std::u32string out;
    std::size_t start = 0;
    // Runs once even for empty text, and once more after a closing newline, so the authored line
    // breaks are all kept.
    for (;;) {
        const std::size_t end = shaped.find(U'\n', start);
        const std::u32string_view line = std::u32string_view(shaped).substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        const auto wrapped = Wrap(line, options.MaxLineLength);
        for (std::size_t k = 0; k < wrapped.size(); ++k) {
            if (k > 0) out.push_back(U'\n');
            out.append(ReverseLine(wrapped[k], options.IgnoreNumbers));
        }
        if (end == std::u32string::npos) break;
        out.push_back(U'\n');
        start = end + 1;
    }
    return EncodeUtf8(out);
}

// Malformed input never fails: a bad byte gives one replacement character and decoding resumes at
// the next byte, so a valid character after it is not lost.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // Covers a byte that cannot start a sequence and a sequence cut off by the end of the
        // text, before any later byte is read.
        if (length == 0 || i + length > text.size()) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte. For D8 A7 it keeps 0x18; shifted by 6
        // and joined with 0x27, this gives U+0627.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        // Indexed by length: a value below its entry was written with more bytes than it needs and
        // is refused, as are surrogates and values above U+10FFFF.
        static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Values that UTF-8 cannot carry are replaced, so the result is well-formed for any input.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

} // namespace engine::localization
