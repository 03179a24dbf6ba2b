// Small operations on UTF-8 text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// The pieces between the delimiters; a text without one is a single piece, even when empty.
std::vector<std::string> split(std::string_view text, std::string_view delimiter);
// Without the spaces, tabs, line ends and form feeds at both ends.
std::string_view trimmed(std::string_view text);
// Without the first occurrence of `piece`.
std::string withoutFirst(std::string_view text, std::string_view piece);

// Malformed bytes decode to U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
// The length in UTF-16 units, by which message boxes are sized.
int utf16Length(std::string_view text);

}  // namespace vantor
