/*
 * Plays the package's sounds through SDL_mixer, or hands out a RecordingAudio when no device can
 * be opened. Effects go through prepareEffect into a map of decoded chunks, and each play takes a
 * free channel. Music is a single Track that owns both the file's bytes and the decoder reading
 * them. SDL mixes on its own thread and passes each finished buffer to the limiter, so the
 * destructor must unhook that callback before anything else goes.
 */
#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/core.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Numbers.h"
#include "platform/files/Package.h"

namespace vantor {
namespace {

constexpr int sampleRate = 44100, stereo = 2, bufferFrames = 1024;
constexpr int anyChannel = -1, endlessly = -1;
// A loop starts, or goes on, in the middle of its sound: from silence straight to that would click.
constexpr int musicFadeInMs = 100;

// A file that is missing has been logged by the package.
template <class Decoder>
auto decode(const std::optional<std::string>& bytes, const std::string& path, Decoder decoder) {
    // The decoder is never called here: decltype only asks for its pointer type, so one template
    // serves both effects and music.
    decltype(decoder(nullptr, 0)) sound = nullptr;
    if (!bytes) return sound;
    // SDL_TRUE makes the decoder close the stream, also when it fails. The stream only points into
    // `bytes`, which a decoder that reads as it plays needs for as long as it lives.
    sound = decoder(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), SDL_TRUE);
    if (!sound) log::missing("sound", fmt::format("{} ({})", path, Mix_GetError()));
    return sound;
}

// False when there is surely nothing to play on: no sound server and no sound card. Asked to look
// anyway, the ALSA library fills standard error with its search for a card. A driver that was
// chosen by name, or a sound set-up of ALSA's own, is always tried.
bool soundMayExist() {
    namespace fs = std::filesystem;
    // With an error code, a path that cannot be examined counts as absent and a missing folder
    // gives an empty loop, where the plain forms would throw.
    std::error_code error;
    const auto exists = [&](const fs::path& path) { return fs::exists(path, error); };
    const auto variable = [](const char* name) -> fs::path {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    };
    if (!variable("SDL_AUDIODRIVER").empty() || !variable("PULSE_SERVER").empty()) return true;
    const fs::path runtime = variable("XDG_RUNTIME_DIR"), home = variable("HOME");
    if (!runtime.empty() && (exists(runtime / "pulse/native") || exists(runtime / "pipewire-0"))) return true;
    if (!home.empty() && exists(home / ".asoundrc")) return true;
    if (exists("/etc/asound.conf") || exists("/run/pulse/native")) return true;
    for (const auto& device : fs::directory_iterator("/dev/snd", error)) {
        // ALSA names its sound streams this way. Other nodes in the folder, such as the timer, do
        // not show that there is a card.
        if (device.path().filename().string().starts_with("pcm")) return true;
    }
    return false;
}

}  // namespace

struct MixerAudio::Effect {
    Effect(const Package& package, const std::string& path)
        : chunk(decode(package.read(path), path, Mix_LoadWAV_RW), Mix_FreeChunk) {}

    std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk;
};

struct MixerAudio::Track {
    Track(const Package& package, const std::string& path)
        : bytes(package.read(path)), music(decode(bytes, path, Mix_LoadMUS_RW), Mix_FreeMusic) {}

    // Declared before `music` so that it is destroyed after it: the decoder still reads from these
    // bytes.
    std::optional<std::string> bytes;
    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music;
};

std::unique_ptr<Audio> MixerAudio::open() {
    if (!soundMayExist()) {
        log::debug("no sound: there is no sound card and no sound server");
        return std::make_unique<RecordingAudio>();
    }
    // No changes to the format are allowed, so SDL converts for the device and the mix stays
    // stereo floats, which the limiter counts on.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_F32SYS, stereo, bufferFrames, nullptr, 0) == 0)
        return std::unique_ptr<Audio>(new MixerAudio);
    log::debug(fmt::format("no sound: {}", Mix_GetError()));
    return std::make_unique<RecordingAudio>();
}

MixerAudio::MixerAudio() {
    Mix_SetPostMix(
        [](void* limiter, Uint8* mix, int bytes) {
            // SDL gives the length in bytes, while the span counts samples.
            static_cast<Limiter*>(limiter)->process({reinterpret_cast<float*>(mix), bytes / sizeof(float)});
        },
        &limiter_);
}

MixerAudio::~MixerAudio() {
    // Once this returns, the audio thread no longer uses limiter_. The track and the chunks are
    // then freed while the mixer is still open.
    Mix_SetPostMix(nullptr, nullptr);
    track_.reset();
    effects_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::prepareEffect(const Package& package, const std::string& path) {
    auto& effect = effects_[path];
    if (effect) return false;
    // An effect that fails to decode is kept too, with a null chunk, so its file is read and
    // logged once and not at every play.
    effect = std::make_unique<Effect>(package, path);
    return true;
}

void MixerAudio::keepOnly(const std::set<std::string>& paths) {
    std::set<const Mix_Chunk*> playing;
    // Asking for -1 channels changes nothing and returns their number. A channel remembers its
    // last chunk after it ends, hence the check that it is playing.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_Playing(channel)) playing.insert(Mix_GetChunk(channel));
    std::erase_if(effects_, [&](const auto& effect) {
        return !paths.contains(effect.first) && !playing.contains(effect.second->chunk.get());
    });
}

void MixerAudio::playEffect(const Package& package, const std::string& path) {
    prepareEffect(package, path);
    const auto& effect = effects_[path];
    if (!effect->chunk) return;
    const int channels = Mix_AllocateChannels(-1);
    // When every channel is busy their number doubles, say from 8 to 16, so that no effect is
    // dropped for want of one.
    if (Mix_Playing(anyChannel) == channels) Mix_AllocateChannels(2 * channels);
    Mix_PlayChannel(anyChannel, effect->chunk.get(), 0);
}

void MixerAudio::playMusic(const Package& package, const std::string& path, double volume, double fromMs) {
    stopMusic();
    // If the new track fails to load, a later stop gives 0 and not the old track's position.
    stoppedAtMs_ = 0;
    auto track = std::make_unique<Track>(package, path);
    Mix_Music* music = track->music.get();
    if (!music) return;
    const double length = Mix_MusicDuration(music);
    // The position wraps round the track: 250000 ms into one of 120 s starts at 10 s. An unknown
    // length comes back negative, and then the track starts from the beginning.
    const double from = length > 0 && fromMs > 0 ? std::fmod(fromMs / 1000, length) : 0;
    Mix_VolumeMusic(toInt(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
    Mix_FadeInMusicPos(music, endlessly, musicFadeInMs, from);
    track_ = std::move(track);
}

double MixerAudio::stopMusic() {
    // The position must be read before the track is freed. A format that cannot tell it gives -1,
    // which becomes 0.
    if (track_) stoppedAtMs_ = std::max(0.0, Mix_GetMusicPosition(track_->music.get()) * 1000);
    track_.reset();
    return stoppedAtMs_;
}

}  // namespace vantor
