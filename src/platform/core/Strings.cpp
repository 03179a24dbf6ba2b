/*
 * Cuts and trims text, and converts between UTF-8 and code points. Decoding rests on
 * takeCharacter, which takes at least one byte per call, so the loops over a text end on any
 * input. The table of smallest code points serves both ways: it exposes overlong forms when
 * decoding and picks the length when encoding.
 */
#include "platform/core/Strings.h"

#include <array>
#include <bit>

namespace vantor {
namespace {

constexpr char32_t replacement = 0xFFFD;
// The smallest code point that needs each number of continuation bytes.
constexpr std::array<char32_t, 4> firstOfLength{0, 0x80, 0x800, 0x10000};

// Decodes the character at the front of `text`, and takes it off.
char32_t takeCharacter(std::string_view& text) {
    // The text must not be empty. For E2 82 AC the lead has three ones and leaves 2, and the next
    // bytes make it 0x82 and then 0x20AC.
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    const int ones = std::countl_one(lead);
    if (ones == 0) return lead;
    // A single one marks a continuation byte without a lead.
    if (ones == 1 || ones > 4) return replacement;

    char32_t code = lead & (0x7Fu >> ones);
    for (int i = 1; i < ones; ++i) {
        // The offending byte stays in the text, so E2 41 gives U+FFFD and then "A".
        if (text.empty() || (text.front() & 0xC0) != 0x80) return replacement;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < firstOfLength.at(ones - 1) || code > 0x10FFFF || surrogate ? replacement : code;
}

}  // namespace

std::vector<std::string> split(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    // An empty delimiter is found everywhere and would never use up the text, so it gives one
    // piece. "a,,b" split at "," gives "a", "" and "b".
    for (std::size_t at = 0; !delimiter.empty() && (at = text.find(delimiter)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + delimiter.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view whitespace = " \t\r\n\f";
    const auto first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos) return {};
    // The result points into the caller's text and must not outlive it.
    return text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}

std::string withoutFirst(std::string_view text, std::string_view piece) {
    std::string result(text);
    if (const auto at = result.find(piece); at != std::string::npos) result.erase(at, piece.size());
    return result;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += takeCharacter(text);
    return characters;
}

std::string encodeUtf8(std::u32string_view text) {
    constexpr std::array<char32_t, 4> leads{0, 0xC0, 0xE0, 0xF0};
    std::string bytes;
    for (const char32_t code : text) {
        // Starts at the longest form and stops at 0 at the latest, as no code is below the first
        // entry. 0x20AC stops at 2 and gives E2 82 AC.
        int rest = 3;
        while (code < firstOfLength.at(rest)) --rest;
        bytes += static_cast<char>(leads.at(rest) | code >> (6 * rest));
        while (rest-- > 0) bytes += static_cast<char>(0x80 | (code >> (6 * rest) & 0x3F));
    }
    return bytes;
}

int utf16Length(std::string_view text) {
    int length = 0;
    while (!text.empty()) length += takeCharacter(text) > 0xFFFF ? 2 : 1;
    return length;
}

}  // namespace vantor
