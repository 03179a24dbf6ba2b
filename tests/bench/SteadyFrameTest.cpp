#include <gmock/gmock.h>

#include <set>

#include "tools/bench/Battlefield.h"

namespace vantor {
namespace {

constexpr int warmUpFrames = 600, steadyFrames = 600;
// The clock and the HUD's numbers change about once a second; a text set on every frame would
// show here hundreds of times.
constexpr int textsAllowed = steadyFrames / 30;

// Runs frames, and adds the sounds that they played to `heard`. Returns those heard for the first time.
std::set<std::string> play(Battlefield& field, int frames, std::set<std::string>& heard) {
    std::set<std::string> fresh;
    for (int i = 0; i < frames; ++i) {
        field.runFrames(1);
        for (const std::string& sound : std::exchange(field.audio.effects, {}))
            if (heard.insert(sound).second) fresh.insert(sound);
    }
    return fresh;
}

// Once a battle is under way, a frame reads a file only to play a sound for the first time, and takes
// its texts from the cache.
TEST(SteadyFrameTest, ReadsOnlyNewSoundsAndSetsFewTexts) {
    Battlefield field(false);
    field.gather({.creepsInView = 30, .creepsAway = 120});
    std::set<std::string> heard;
    play(field, warmUpFrames, heard);
    ASSERT_GT(Battlefield::aliveInView(), 0);

    const int reads = platform().package.readCount(), texts = platform().typesetter.rasterCount();
    const auto fresh = play(field, steadyFrames, heard);
    EXPECT_EQ(platform().package.readCount() - reads, std::ssize(fresh));
    EXPECT_LE(platform().typesetter.rasterCount() - texts, textsAllowed);
    EXPECT_THAT(field.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace vantor
