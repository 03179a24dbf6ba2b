/*
 * Parses a binary configuration: a header, then tagged records that are either plain or packed
 * with zlib as one block. `readBinary` checks the header and passes the records on to
 * `readRecords`, which gives each record a cursor of its own. `Cursor` picks the decoding by type,
 * going down through structures and lists to numbers and strings. Those all draw their bytes from
 * `take`, which throws when too few are left.
 */
#include <algorithm>
#include <cstring>

#include "platform/files/Codecs.h"
#include "platform/gaf/GafFormat.h"
#include "platform/gaf/GafReader.h"

namespace vantor::gaf {
namespace {

constexpr std::size_t maxLength = 16 << 20;
// A list grows beyond this only as its items are really read.
constexpr std::uint32_t maxReserved = 256;

// Holds a view, not a copy, so the buffer must outlive it. Strings are copied out, so a finished
// value does not depend on the buffer.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : rest_(bytes) {}

    std::string_view rest() const { return rest_; }

    std::string_view take(std::size_t count) {
        if (count > rest_.size()) throw ConversionError("The configuration is cut short");
        const auto taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }

    template <class T>
    T next() {
        T value{};
        read(value);
        return value;
    }

    template <class T>
    void read(T& value) {
        // Has to come before the arithmetic case, which would also accept bool and copy a byte
        // such as 2 straight into it.
        if constexpr (std::same_as<T, bool>) {
            value = next<std::uint8_t>() != 0;
        } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            // Copied rather than cast, because the bytes may be unaligned. They are taken in the
            // machine's own byte order.
            std::memcpy(&value, take(sizeof value).data(), sizeof value);
        } else if constexpr (std::same_as<T, std::string>) {
            value = take(next<std::uint32_t>());
        } else if constexpr (Optional<T>) {
            // One flag byte comes first; when it is 0, nothing more is read.
            if (next<bool>()) read(value.emplace());
        } else if constexpr (List<T>) {
            const auto count = next<std::uint32_t>();
            value.reserve(std::min(count, maxReserved));
            while (value.size() < count) read(value.emplace_back());
        } else if constexpr (FixedList<T>) {
            for (auto& item : value) read(item);
        } else {
            // Members are read in the order in which `fields` visits them, so that order must
            // match the file's.
            fields(value, [this](const char*, auto& member) { read(member); });
        }
    }

private:
    std::string_view rest_;
};

Config readRecords(Cursor records) {
    Config config;
    for (Tag tag; (tag = records.next<Tag>()) != Tag::end;) {
        // The record is cut off by its stated length before its tag is looked at. Unknown records
        // are thus skipped whole, surplus bytes in a known one are dropped, and no read can run
        // into the next record.
        Cursor payload(records.take(records.next<std::uint32_t>()));
        switch (tag) {
            case Tag::stage: payload.read(config.fps); break;
            case Tag::atlas: payload.read(config.atlases.emplace_back()); break;
            case Tag::timeline: payload.read(config.timelines.emplace_back()); break;
            default: break;  // of a later minor version
        }
    }
    // Waits for the end tag, since the loop accepts records in any order.
    validate(config);
    return config;
}

}  // namespace

Config readBinary(std::string_view bytes) {
    Cursor file(bytes);
    const auto signature = file.next<std::uint32_t>();
    if (signature != plainSignature && signature != compressedSignature) {
        throw ConversionError("The configuration has an unknown signature");
    }
    validateVersion(file.next<std::uint8_t>());
    // The minor version is stepped over unchecked; unknown tags are ignored instead.
    file.take(sizeof minorVersion);
    const std::size_t length = file.next<std::uint32_t>();
    if (length > maxLength) throw ConversionError("The configuration is too long");
    if (signature == plainSignature) return readRecords(Cursor(file.take(length)));

    const auto records = zlibDecompress(file.rest(), length);
    // For packed records the header's length is the unpacked size, and it must match exactly. With
    // 1000 stated, 1010 bytes exceed the limit and 990 fail the comparison.
    if (!records || records->size() != length) throw ConversionError("The configuration cannot be unpacked");
    return readRecords(Cursor(*records));
}

}  // namespace vantor::gaf
