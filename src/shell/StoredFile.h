// The downloaded files in the private folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// Keeps each text compressed, which also lets a damaged file be told from a good one.
class StoredFile {
public:
    // Far beyond any real table.
    static constexpr std::size_t maxBytes = 4 << 20;

    // None when the file is missing or damaged, or its name is not a plain one.
    static std::optional<std::string> read(std::string_view name);
    // Returns what went wrong, if anything did; the former file is then still there.
    static std::optional<std::string> write(std::string_view name, std::string_view text);
};

}  // namespace vantor
