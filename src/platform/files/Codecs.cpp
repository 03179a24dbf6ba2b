/*
 * Wraps the hashing, compression and ZIP libraries as functions from bytes to bytes. Unpacking
 * goes through gather(), which pulls output chunk by chunk and enforces the caller's limit;
 * drain() fits the LZMA and zlib streams to it. Input that cannot be unpacked gives nullopt, while
 * a failure to pack throws. Library handles sit in unique_ptrs, so every early return frees them.
 */
#include "platform/files/Codecs.h"

#define ZLIB_CONST
#include <lzma.h>
#include <md5.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace vantor {
namespace {

// Tables are small; the fastest preset also needs the least memory.
constexpr std::uint32_t lzmaPreset = 1;
// 32 MiB for the decoder's own memory; the size of the output is limited separately. Data that
// asks for more fails to decode.
constexpr std::uint64_t lzmaMemoryLimit = 32 << 20;

const std::uint8_t* bytesOf(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

std::uint8_t* bufferOf(std::string& text) {
    return reinterpret_cast<std::uint8_t*>(text.data());
}

enum class Progress { more, done, failed };

// Gathers what `unpack` writes into one chunk after another, so that memory follows the data and
// never a length that the data claims. `unpack` lowers `room` by what it wrote.
template <class Unpack>
std::optional<std::string> gather(std::size_t limit, Unpack unpack) {
    std::string result;
    std::array<std::uint8_t, 1 << 15> chunk;
    for (Progress progress = Progress::more; progress != Progress::done;) {
        // Each call is offered the whole chunk: if `room` comes back as 32000 of 32768, the first
        // 768 bytes are appended.
        std::size_t room = chunk.size();
        progress = unpack(chunk.data(), room);
        result.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - room);
        // Tested after the append, since the last call may both write and finish. The result may
        // equal the limit, and what is held never passes it by more than one chunk.
        if (progress == Progress::failed || result.size() > limit) return std::nullopt;
    }
    return result;
}

// The two libraries' streams have the same fields.
template <class Stream, class Code>
std::optional<std::string> drain(Stream& stream, std::string_view bytes, std::size_t limit, Code code) {
    // All the input is handed over once, and the stream keeps its own place in it between calls.
    stream.next_in = bytesOf(bytes);
    stream.avail_in = bytes.size();
    return gather(limit, [&](std::uint8_t* chunk, std::size_t& room) {
        stream.next_out = chunk;
        stream.avail_out = room;
        const Progress progress = code();
        // What the library left unused is what gather() expects in `room`.
        room = stream.avail_out;
        return progress;
    });
}

using ZipArchive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using ZipSource = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

// The archive shares `source` with the caller.
ZipArchive openZip(const ZipSource& source, int flags) {
    ZipArchive archive(source ? zip_open_from_source(source.get(), flags, nullptr) : nullptr, zip_discard);
    // An opened archive owns one reference to the source and drops it when closed or discarded.
    // The extra one is for the caller's ZipSource. A failed open takes none, so none is added.
    if (archive) zip_source_keep(source.get());
    return archive;
}

Progress progressOfRead(zip_int64_t count, std::size_t& room) {
    // libzip returns the bytes read, 0 at the end and a negative number on error.
    if (count <= 0) return count == 0 ? Progress::done : Progress::failed;
    room -= count;
    return Progress::more;
}

}  // namespace

std::string md5(std::string_view bytes) {
    std::array<char, MD5_DIGEST_STRING_LENGTH> digits;
    // MD5Data writes the hex digits with a closing zero and returns the buffer, which is copied
    // into the string before it goes.
    return MD5Data(bytesOf(bytes), bytes.size(), digits.data());
}

std::string lzmaCompress(std::string_view bytes) {
    // Room for the worst case, as the encoder fails when its output does not fit; the string is
    // cut to the true size afterwards.
    std::string packed(lzma_stream_buffer_bound(bytes.size()), '\0');
    std::size_t size = 0;
    if (lzma_easy_buffer_encode(lzmaPreset, LZMA_CHECK_CRC32, nullptr, bytesOf(bytes), bytes.size(),
                                bufferOf(packed), &size, packed.size()) != LZMA_OK) {
        throw std::runtime_error("LZMA compression failed");
    }
    packed.resize(size);
    return packed;
}

std::string zlibCompress(std::string_view bytes) {
    uLongf size = compressBound(bytes.size());
    std::string packed(size, '\0');
    // `size` goes in as the room available and comes out as the length written.
    if (compress(bufferOf(packed), &size, bytesOf(bytes), bytes.size()) != Z_OK) {
        throw std::runtime_error("zlib compression failed");
    }
    packed.resize(size);
    return packed;
}

std::optional<std::string> lzmaDecompress(std::string_view bytes, std::size_t limit) {
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_stream_decoder(&stream, lzmaMemoryLimit, 0) != LZMA_OK) return std::nullopt;
    // Declared after the stream, so the decoder's memory is released before the stream itself
    // goes.
    const std::unique_ptr<lzma_stream, decltype(&lzma_end)> closer(&stream, lzma_end);
    return drain(stream, bytes, limit, [&] {
        // LZMA_FINISH says that no more input will follow. Truncated data then ends in an error
        // after a call without progress, and not in an endless loop.
        const lzma_ret status = lzma_code(&stream, LZMA_FINISH);
        return status == LZMA_OK           ? Progress::more
               : status == LZMA_STREAM_END ? Progress::done
                                           : Progress::failed;
    });
}

std::optional<std::string> zlibDecompress(std::string_view bytes, std::size_t limit) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> closer(&stream, inflateEnd);
    return drain(stream, bytes, limit, [&] {
        const int status = inflate(&stream, Z_NO_FLUSH);
        // Input that stops early gives Z_BUF_ERROR, which counts as failed, so part of a text is
        // never returned as the whole.
        return status == Z_OK ? Progress::more : status == Z_STREAM_END ? Progress::done : Progress::failed;
    });
}

std::optional<std::vector<ZipEntry>> unzip(std::string_view archive, std::size_t limit) {
    if (archive.empty()) return std::nullopt;
    // The source points at the caller's bytes without copying or freeing them.
    const ZipSource source(zip_source_buffer_create(archive.data(), archive.size(), 0, nullptr),
                           zip_source_free);
    const ZipArchive opened = openZip(source, ZIP_RDONLY);
    if (!opened) return std::nullopt;

    std::vector<ZipEntry> entries;
    for (zip_int64_t i = 0, count = zip_get_num_entries(opened.get(), 0); i < count; ++i) {
        const char* name = zip_get_name(opened.get(), i, ZIP_FL_ENC_RAW);
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(opened.get(), i, 0),
                                                                      zip_fclose);
        // One unreadable entry rejects the whole archive.
        if (name == nullptr || !file) return std::nullopt;
        auto bytes = gather(limit, [&](std::uint8_t* chunk, std::size_t& room) {
            return progressOfRead(zip_fread(file.get(), chunk, room), room);
        });
        if (!bytes) return std::nullopt;
        // The limit covers all entries together: with 100, an entry of 60 leaves 40 for the rest.
        // It cannot drop below zero, as gather() refuses anything larger.
        limit -= bytes->size();
        entries.push_back({name, std::move(*bytes)});
    }
    return entries;
}

std::string zip(const std::vector<ZipEntry>& entries) {
    // libzip writes nothing for an archive without entries: it is just the closing record.
    if (entries.empty()) return std::string("PK\5\6") + std::string(18, '\0');

    // The DOS form of a date, with the month from bit 5 and the day below it. A fixed one keeps
    // the time of writing out of the archive.
    constexpr zip_uint16_t firstOfJanuary1980 = 1 << 5 | 1;
    const auto check = [](bool ok) {
        if (!ok) throw std::runtime_error("cannot write a ZIP archive");
    };
    const ZipSource target(zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    ZipArchive archive = openZip(target, ZIP_TRUNCATE);
    check(archive != nullptr);
    for (const auto& [name, bytes] : entries) {
        // The content is not copied. It is read when the archive is closed, so `entries` must stay
        // unchanged until then.
        zip_source_t* content = zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), content, ZIP_FL_ENC_GUESS);
        // Adding hands the content to the archive, but only when it succeeds.
        if (index < 0) zip_source_free(content);
        check(index >= 0 && zip_file_set_dostime(archive.get(), index, 0, firstOfJanuary1980, 0) == 0);
        // PNG data is compressed already, so packing it again would cost time for little gain.
        if (name.ends_with(".png")) zip_set_file_compression(archive.get(), index, ZIP_CM_STORE, 0);
    }
    check(zip_close(archive.get()) == 0);
    // A successful zip_close has freed the archive, so the pointer must not discard it again.
    // After a failed one, the check throws and the archive is still discarded.
    std::ignore = archive.release();

    // The closed archive now lies in `target`, which the extra reference from openZip() kept
    // alive.
    check(zip_source_open(target.get()) == 0);
    auto bytes = gather(SIZE_MAX, [&](std::uint8_t* chunk, std::size_t& room) {
        return progressOfRead(zip_source_read(target.get(), chunk, room), room);
    });
    check(bytes.has_value());
    return std::move(bytes).value();
}

}  // namespace vantor
