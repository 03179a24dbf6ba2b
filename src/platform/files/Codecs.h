// Digests and compression. Bytes travel as std::string.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// 32 lowercase hexadecimal digits.
std::string md5(std::string_view bytes);

std::string lzmaCompress(std::string_view bytes);
std::string zlibCompress(std::string_view bytes);

// All three give none for data that is corrupt, cut short, or longer than `limit` once unpacked.
std::optional<std::string> lzmaDecompress(std::string_view bytes, std::size_t limit);
std::optional<std::string> zlibDecompress(std::string_view bytes, std::size_t limit);

struct ZipEntry {
    std::string name;
    std::string bytes;
};

// In archive order.
std::optional<std::vector<ZipEntry>> unzip(std::string_view archive, std::size_t limit);
// The same entries always give the same bytes.
std::string zip(const std::vector<ZipEntry>& entries);

}  // namespace vantor
