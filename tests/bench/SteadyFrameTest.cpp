#include <gmock/gmock.h>

#include <set>

#include "tools/bench/Battlefield.h"

namespace vantor {
namespace {

constexpr int warmUpFrames = 600, steadyFrames = 600;
// The clock and the HUD's numbers change about once a second; a text set on every frame would
// show here hundreds of times.
constexpr int textsAllowed = steadyFrames / 30;

// Runs frames, and gives the sounds that they played.
std::set<std::string> play(Battlefield& field, int frames) {
    std::set<std::string> heard;
    for (int i = 0; i < frames; ++i) {
        field.runFrames(1);
        for (const std::string& sound : std::exchange(field.audio.effects, {})) heard.insert(sound);
    }
    return heard;
}

// Once a battle is under way, a frame reads no file, not even for a sound played for the first time,
// and takes its texts from the cache.
TEST(SteadyFrameTest, ReadsNothingAndSetsFewTexts) {
    Battlefield field(false);
    field.gather({.creepsInView = 30, .creepsAway = 120});
    play(field, warmUpFrames);
    ASSERT_GT(Battlefield::aliveInView(), 0);

    const int reads = platform().package.readCount(), texts = platform().typesetter.rasterCount();
    const std::set<std::string> heard = play(field, steadyFrames);
    EXPECT_THAT(heard, testing::Not(testing::IsEmpty()));
    EXPECT_EQ(platform().package.readCount() - reads, 0);
    EXPECT_LE(platform().typesetter.rasterCount() - texts, textsAllowed);
    EXPECT_THAT(field.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace vantor
