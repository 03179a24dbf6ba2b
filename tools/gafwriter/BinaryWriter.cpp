#include <zlib.h>

#include <stdexcept>

#include "platform/gaf/GafFormat.h"
#include "tools/gafwriter/GafWriter.h"

namespace vantor::gaf {
namespace {

template <class T>
void put(std::string& out, const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    } else if constexpr (Optional<T>) {
        put(out, value.has_value());
        if (value) put(out, *value);
    } else if constexpr (std::ranges::range<T>) {
        if constexpr (!FixedList<T>) put(out, static_cast<std::uint32_t>(value.size()));
        for (const auto& item : value) put(out, item);
    } else {
        fields(value, [&](const char*, const auto& member) { put(out, member); });
    }
}

std::string records(const Config& config) {
    std::string out;
    const auto record = [&](Tag tag, const auto& content) {
        std::string payload;
        put(payload, content);
        put(out, tag);
        put(out, payload);
    };
    record(Tag::stage, config.fps);
    for (const auto& atlas : config.atlases) record(Tag::atlas, atlas);
    for (const auto& timeline : config.timelines) record(Tag::timeline, timeline);
    put(out, Tag::end);
    return out;
}

std::string header(std::uint32_t signature, const std::string& body) {
    std::string out;
    put(out, signature);
    put(out, majorVersion);
    put(out, minorVersion);
    put(out, static_cast<std::uint32_t>(body.size()));
    return out;
}

}  // namespace

std::string writeBinary(const Config& config) {
    const std::string body = records(config);
    return header(plainSignature, body) + body;
}

std::string writeCompressed(const Config& config) {
    const std::string body = records(config);
    uLongf size = compressBound(body.size());
    std::string packed(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
                 body.size()) != Z_OK) {
        throw std::runtime_error("cannot compress an animation");
    }
    return header(compressedSignature, body).append(packed, 0, size);
}

}  // namespace vantor::gaf
