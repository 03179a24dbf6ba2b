/*
 * Answers sound requests without a device: a file is read on its first mention only, and the
 * position in the music is worked out from the platform's clock, so playMusic and stopMusic need a
 * live Platform.
 */
#include "platform/audio/Audio.h"

#include "platform/Platform.h"

namespace vantor {
namespace {

constexpr std::ptrdiff_t effectsKept = 256;

}  // namespace

void RecordingAudio::playEffect(const Package& package, const std::string& path) {
    check(package, path);
    // At 512 entries the oldest 256 go at once, so the costly erase at the front happens once in
    // 256 effects.
    if (std::ssize(effects) >= 2 * effectsKept) effects.erase(effects.begin(), effects.end() - effectsKept);
    effects.push_back(path);
}

bool RecordingAudio::prepareEffect(const Package& package, const std::string& path) {
    return check(package, path);
}

void RecordingAudio::keepOnly(const std::set<std::string>& paths) {
    // A path that is forgotten here is read again when next asked for.
    std::erase_if(checked_, [&](const std::string& path) { return !paths.contains(path); });
}

void RecordingAudio::playMusic(const Package& package, const std::string& path, double volume,
                               double fromMs) {
    check(package, path);
    music = {path, volume, fromMs, true};
    startedAt_ = platform().loop.now();
}

double RecordingAudio::stopMusic() {
    // A track started from 2000 at clock 5000 and stopped at 8000 gives 5000. A second stop gives
    // the same, since `playing` is already false.
    if (std::exchange(music.playing, false)) stoppedAtMs_ = music.fromMs + platform().loop.now() - startedAt_;
    return stoppedAtMs_;
}

// Reads each file once, so that a missing one is logged as a real device would log it.
bool RecordingAudio::check(const Package& package, const std::string& path) {
    if (!checked_.insert(path).second) return false;
    package.read(path);
    return true;
}

}  // namespace vantor
