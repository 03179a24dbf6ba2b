#include "shell/StoredFile.h"

#include "platform/Platform.h"
#include "platform/files/Codecs.h"

namespace vantor {

std::optional<std::string> StoredFile::read(std::string_view name) {
    const auto packed = platform().storage.read(name);
    return packed ? lzmaDecompress(*packed, maxBytes) : std::nullopt;
}

std::optional<std::string> StoredFile::write(std::string_view name, std::string_view text) {
    if (text.size() > maxBytes) return std::string(name) + " is too large";
    try {
        platform().storage.write(name, lzmaCompress(text));
    } catch (const std::runtime_error& error) {
        log::debug(error.what());
        return std::string(name) + " cannot be written";
    }
    return std::nullopt;
}

}  // namespace vantor
