/*
 * Plays sounds through the real mixer with SDL's disk driver, so that everything heard lands as
 * raw float samples in a temporary file. The constructor has to set both environment variables
 * before it opens the audio. Time here is real: peak() waits for the file to grow, and tests also
 * call it to let music run before asking stopMusic() for a position in milliseconds.
 */
#include "platform/audio/MixerAudio.h"

#include <gmock/gmock.h>

#include <cstring>
#include <thread>

#include "platform/files/Files.h"
#include "tools/harness/Headless.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;

// The real mixer, playing into a file.
class Mixing : public testing::Test {
protected:
    Mixing() {
        setenv("SDL_AUDIODRIVER", "disk", true);
        setenv("SDL_DISKAUDIOFILE", recording.c_str(), true);
        audio = MixerAudio::open();
    }

    // The loudest sample of all that has been played, after half a second more.
    float peak() {
        // 44100 floats are 22050 pairs of left and right, half a second at 44100 pairs a second.
        // Waiting on the file's size rather than the clock makes sure that much was really
        // written.
        const auto until = std::filesystem::file_size(recording) + 44100 * sizeof(float);
        while (std::filesystem::file_size(recording) < until) std::this_thread::sleep_for(10ms);
        // This reads from the start of the recording, so a loud sound earlier in a test still
        // counts in a later peak.
        const std::vector<float> samples = recorded();
        return std::max(std::ranges::max(samples), -std::ranges::min(samples));
    }

    std::vector<float> recorded() const {
        const std::string bytes = readFile(recording).value();
        // The division drops a sample that is only half written, as the mixer may still be
        // appending.
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

    Headless device;
    const Package& package = platform().package;
    TemporaryFolder folder;
    std::filesystem::path recording = folder.path() / "out.raw";
    // Declared last and so destroyed first: the audio goes before the folder that its recording
    // lies in.
    std::unique_ptr<Audio> audio;
};

TEST_F(Mixing, ACrowdOfEffectsIsLoudButNeverClips) {
    for (int i = 0; i < 40; ++i) audio->playEffect(package, "sound/hero/4_atk.mp3");
    EXPECT_NEAR(peak(), Limiter::ceiling, 0.001);
}

TEST_F(Mixing, MusicKeepsItsVolumeAndPosition) {
    audio->playMusic(package, "sound/hy9.mp3", 0, 5000);
    EXPECT_EQ(peak(), 0);
    const double position = audio->stopMusic();
    // 5000 ms plus the half second that peak() waited is about 5500, so the position moves on even
    // at volume 0.
    EXPECT_GT(position, 5400);
    EXPECT_EQ(audio->stopMusic(), position);

    audio->playMusic(package, "sound/hy9.mp3", 1, position);
    EXPECT_GT(peak(), 0.02);
}

TEST_F(Mixing, MusicStartsOverAtItsEnd) {
    // Only 200 ms are left, so half a second of playing ends about 300 ms into the next round.
    audio->playMusic(package, "sound/hy9.mp3", 1, 68'400);  // of 68.6 s
    EXPECT_GT(peak(), 0.02);
    const double position = audio->stopMusic();
    EXPECT_GT(position, 100);
    EXPECT_LT(position, 2000);
}

TEST_F(Mixing, MusicFromItsMiddleSwellsRatherThanClicks) {
    audio->playMusic(package, "sound/hy9.mp3", 1, 5000);
    // Called only for its wait, which puts half a second into the recording.
    peak();
    const std::vector<float> samples = recorded();
    // Skips the silence written before the music began.
    const auto start = std::ranges::find_if(samples, [](float sample) { return sample != 0; });
    ASSERT_GT(samples.end() - start, 44100);
    // Samples of both sides in turn: the first few against the second quarter second.
    const auto loudest = [&](ptrdiff_t from, ptrdiff_t to) {
        float most = 0;
        for (auto sample = start + from; sample != start + to; ++sample)
            most = std::max(most, std::abs(*sample));
        return most;
    };
    // 64 samples are 32 per side, under a millisecond, in which a fade has barely begun.
    EXPECT_LT(loudest(0, 64), loudest(22050, 44100) / 12);
}

TEST_F(Mixing, WhatIsNoSoundIsLoggedAndSilent) {
    for (const char* path : {"sound/none.mp3", "data/class.txt"}) {
        audio->playEffect(package, path);
        audio->playMusic(package, path, 1, 0);
    }
    // Two paths, each tried as effect and as music: every attempt is logged, repeats included.
    EXPECT_EQ(device.missing.size(), 4);
    EXPECT_EQ(audio->stopMusic(), 0);
}

TEST_F(Mixing, APreparedEffectPlaysWithoutARead) {
    const std::string kept = "sound/hero/4_atk.mp3", dropped = "sound/hero/4_kill.mp3";
    for (const auto& path : {kept, dropped}) {
        // True means that the effect was newly loaded, false that it was already held.
        EXPECT_TRUE(audio->prepareEffect(package, path));
        EXPECT_FALSE(audio->prepareEffect(package, path));
    }
    audio->keepOnly({kept});
    const int reads = package.readCount();
    audio->playEffect(package, kept);
    EXPECT_EQ(package.readCount(), reads);
    EXPECT_GT(peak(), 0.02);

    // One that plays on is not dropped; one that has played out is.
    audio->playEffect(package, kept);
    audio->keepOnly({});
    // False shows that the playing effect survived an empty keep list; the other one was let go
    // and loads anew.
    EXPECT_FALSE(audio->prepareEffect(package, kept));
    EXPECT_TRUE(audio->prepareEffect(package, dropped));
}

}  // namespace
}  // namespace vantor
