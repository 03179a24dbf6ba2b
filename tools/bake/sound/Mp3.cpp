/*
 * Runs LAME once over a whole sound in memory: settings, encoding, flush, then the info frame, in
 * that order.
 */
#include "tools/bake/sound/Mp3.h"

#include <lame/lame.h>

#include <memory>
#include <stdexcept>

namespace vantor::bake {
namespace {

constexpr int quality = 2;  // of the variable bit rate: 0 is best, 9 smallest

// LAME returns a negative code on failure. Zero is no error: the encoder may hold samples back
// until a frame is full.
size_t checked(int result) {
    if (result < 0) throw std::runtime_error("MP3 encoding failed with code " + std::to_string(result));
    return static_cast<size_t>(result);
}

}  // namespace

std::string encodeMp3(const Audio& audio) {
    const std::unique_ptr<lame_global_flags, int (*)(lame_t)> owner(lame_init(), lame_close);
    const lame_t lame = owner.get();
    lame_set_in_samplerate(lame, sampleRate);
    // Without this LAME may choose a lower output rate by itself.
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_num_channels(lame, static_cast<int>(audio.size()));
    lame_set_VBR(lame, vbr_default);
    lame_set_VBR_q(lame, quality);
    checked(lame_init_params(lame));

    const int count = static_cast<int>(audio.front().size());
    const int room = count * 5 / 4 + 2 * 7200;  // LAME's worst case, for encoding and for flushing
    std::string mp3(static_cast<size_t>(room), '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(mp3.data());
    // For mono, front() and back() are the same channel.
    size_t size = checked(
        lame_encode_buffer_ieee_float(lame, audio.front().data(), audio.back().data(), count, bytes, room));
    size += checked(lame_encode_flush(lame, bytes + size, room - static_cast<int>(size)));
    // Has to follow the flush, when the totals are known. It overwrites the frame reserved at the
    // start of the stream, so `size` does not grow.
    lame_get_lametag_frame(lame, bytes, size);
    mp3.resize(size);
    return mp3;
}

}  // namespace vantor::bake
