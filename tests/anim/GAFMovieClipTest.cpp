/*
 * Steps clips by hand with chosen amounts of time and compares what they report with the exact
 * text expected. Callbacks append words to one shared string and the table test adds the frame
 * number after each tick, so a single comparison checks order, count and position together. Later
 * tests cover time owed across a stop, a clip dropped inside its own callback, stepping by the
 * stage and named sequences.
 */
#include "tests/anim/Bundles.h"
#include "tests/support/Timelines.h"

namespace vantor {
namespace {

constexpr double frame = 1.0 / 24;

class GAFMovieClipTest : public AnimationTest {
protected:
    // A playing clip that notes each of its callbacks in `story`.
    ClipPtr start(int frames) {
        // The manager refuses an id that is already registered, and the table test calls this once
        // for each case, so the former "walk" has to go first.
        GAFTimelinesManager::disposeById("walk");
        registerTimeline("walk", frames);
        story.clear();
        auto clip = GAFTimelinesManager::getGAFMovieClip("walk");
        clip->callBack_END = [this] { story += "end "; };
        clip->callBack_END_Para = [this](auto&) { story += "para "; };
        clip->callBack_KEY = [this](auto&) { story += "key "; };
        clip->loopCallBack = [this](auto&) { story += "loop "; };
        clip->play();
        return clip;
    }

    std::string story;
};

// Runs `action` right after what `callback` already does.
template <class... Args>
void then(std::function<void(Args...)>& callback, Callback action) {
    // The old callback is copied into the new one, since the assignment replaces it. Chaining
    // keeps its word in `story` ahead of whatever the action does.
    callback = [first = callback, action](Args... args) {
        first(args...);
        action();
    };
}

TEST_F(GAFMovieClipTest, StepsInTheExactOrder) {
    using C = GAFMovieClip;
    // keyFrame and keyFrames count from 0, while currentFrame() and the jumps count from 1: with
    // keyFrame = 2 the key fires as the clip arrives at frame 3. Parts of a frame carry over:
    // ticks of 0.4 reach frame 2 at 1.2 and frame 3 at 2.0.
    const struct {
        const char* rule;
        int frames;
        std::function<void(C&)> setUp;
        std::vector<double> ticks;  // in frames
        const char* story;          // the callbacks of each tick, then the frame that it leaves
    } cases[] = {
        {"a key fires on arrival", 3, [](C& c) { c.keyFrame = 2; }, {1, 1, 1}, "2 key 3 1 "},
        {"key 0 counts only in the list", 2, [](C& c) { c.keyFrames = {0}; }, {1, 1}, "2 key 1 "},
        {"each match fires",
         3,
         [](C& c) {
             // keyFrame and each list entry are matched on their own, duplicates included, so
             // arriving at index 1 gives 1 + 2 = 3 calls.
             c.keyFrame = 1, c.keyFrames = {1, 2, 1};
         },
         {1},
         "key key key 2 "},
        {"the last frame has its time", 2, [](C& c) { c.loop = false; }, {1, 1, 1}, "2 end para 2 2 "},
        {"a key on the last frame fires twice",
         2,
         [](C& c) { c.loop = false, c.keyFrame = 1; },
         {1, 1},
         "key 2 end para key 2 "},
        {"one frame never ends", 1, [](C& c) { c.loop = false, c.keyFrames = {0}; }, {1, 5}, "1 1 "},
        {"loops are counted",
         2,
         [](C& c) { c.doLoop = true, c.loopTimes = 3; },
         {2, 2, 2, 1},
         "loop 1 loop 1 end para 1 1 "},
        {"no loops end at the first wrap",
         2,
         [](C& c) { c.doLoop = true, c.keyFrames = {0}; },
         {9},
         "end para key 1 "},
        {"a long tick misses no key",
         9,
         [](C& c) {
             c.keyFrames = {1, 2, 4};
         },
         {3},
         "key key 4 "},
        {"a long tick ends once", 2, [](C& c) { c.loop = false; }, {9}, "end para 2 "},
        {"short ticks add up", 9, [](C&) {}, {0.4, 0.4, 0.4, 0.4, 0.4}, "1 1 2 2 3 "},
        {"half the rate", 9, [](C& c) { c.setFps(12); }, {1, 1, 1, 1}, "1 2 2 3 "},
        {"frozen", 9, [](C& c) { c.setFps(-1); }, {50}, "1 "},
        {"a jump fires nothing", 9, [](C& c) { c.keyFrame = 4, c.gotoAndPlay(5); }, {0, 1}, "5 6 "},
        {"a jump too far stays", 3, [](C& c) { c.gotoAndStop(2), c.gotoAndPlay(4); }, {0, 1}, "2 3 "},
        {"backwards", 3, [](C& c) { c.setReverse(true), c.keyFrame = 1; }, {1, 1, 1}, "3 key 2 1 "},
        {"backwards to the end",
         3,
         [](C& c) { c.setReverse(true), c.loop = false, c.gotoAndPlay(2); },
         {2},
         "end para 1 "},
        {"disposal silences the step",
         2,
         [](C& c) { c.loop = false, c.keyFrame = 1, then(c.callBack_END, [&c] { c.dispose(); }); },
         {9, 1},
         "key end 2 2 "},
        {"a key that disposes",
         9,
         [](C& c) {
             // Disposal cuts off the second match on index 1 as well as the four steps left of the
             // tick, and play() does not revive the clip.
             c.keyFrames = {1, 1, 2}, then(c.callBack_KEY, [&c] { c.dispose(), c.play(); });
         },
         {5},
         "key 2 "},
        {"a key that stops",
         9,
         [](C& c) {
             c.keyFrames = {1, 2}, then(c.callBack_KEY, [&c] { c.stop(); });
         },
         {5, 5},
         "key 2 2 "},
        {"a key that replaces the keys",
         9,
         [](C& c) {
             // The callback replaces the list while it is being matched. The second 1 must not
             // fire any more, and two steps later index 3 fires from the new list.
             c.keyFrames = {1, 1}, then(c.callBack_KEY, [&c] { c.keyFrames = std::vector{3}; });
         },
         {1, 2},
         "key 2 key 4 "},
        {"an end that starts over takes the step it owes",
         3,
         [](C& c) { c.loop = false, then(c.callBack_END, [&c] { c.gotoAndPlay(1); }); },
         {3, 0},
         "end para 1 2 "},
    };
    for (const auto& each : cases) {
        const auto clip = start(each.frames);
        each.setUp(*clip);
        for (const double tick : each.ticks) {
            clip->advanceTime(tick * frame);
            story += std::to_string(clip->currentFrame()) + " ";
        }
        EXPECT_EQ(story, each.story) << each.rule;
    }
}

TEST_F(GAFMovieClipTest, AStoppedClipGetsNoTimeButKeepsWhatItOwes) {
    const auto clip = start(5);
    clip->loop = false;
    clip->keyFrame = 1;
    // The key on frame 2 stops the clip after one of three steps, so two are owed. The ten seconds
    // add nothing while it stands, and play() with zero time then takes the owed steps: 2 + 2 =
    // frame 4.
    then(clip->callBack_KEY, [&] { clip->stop(); });
    clip->advanceTime(3 * frame);
    clip->advanceTime(10);
    clip->play();
    clip->advanceTime(0);
    EXPECT_EQ(clip->currentFrame(), 4);

    clip->advanceTime(2 * frame);
    clip->play();
    clip->advanceTime(0);
    EXPECT_EQ(story, "key end para end para ");
    EXPECT_THROW(clip->gotoAndPlay(0), std::out_of_range);
}

TEST_F(GAFMovieClipTest, ACallbackMayClearItselfAndDropTheClip) {
    auto clip = start(3);
    const std::weak_ptr watch = clip;
    clip->keyFrames = {1, 1};
    // Forty characters exceed the small buffer of common std::string implementations, so `word`
    // lies on the heap and would dangle if clearing callBack_KEY destroyed the running lambda. The
    // clip must likewise outlive its own reset until the step is over.
    clip->callBack_KEY = [&, word = std::string(40, 'x')](GAFMovieClip& self) {
        self.callBack_KEY = nullptr;
        clip.reset();
        story += word;
        EXPECT_FALSE(watch.expired());
    };
    clip->advanceTime(5 * frame);
    EXPECT_EQ(story, std::string(40, 'x'));
    EXPECT_TRUE(watch.expired());
    device.runFrames(2);
}

TEST_F(GAFMovieClipTest, TheGpuStageStepsItOnceAFrameUntilItIsDisposed) {
    GpuStage& stage = platform().stage.createGpuStage(std::make_shared<Node>(), {1136, 640});
    const auto clip = start(1000);
    const auto twin = GAFTimelinesManager::getGAFMovieClip("walk");
    device.runFrames(3);
    ASSERT_EQ(clip->currentFrame(), 1);

    stage.start();
    for (int expected = 2; expected <= 900; ++expected) {
        device.runFrames(1);
        ASSERT_EQ(clip->currentFrame(), expected);
    }
    EXPECT_EQ(twin->currentFrame(), 1);
    EXPECT_EQ(clip->height(), 150);

    stage.root().addChild(clip);
    clip->dispose();
    device.runFrames(2);
    EXPECT_EQ(clip->currentFrame(), 900);
    EXPECT_EQ(clip->parent(), &stage.root());
}

TEST_F(GAFMovieClipTest, ASequenceConfinesItUntilAJumpLeavesIt) {
    auto config = plainConfig(9);
    config.fps = 0;
    config.timelines[0].sequences = {{"run", 3, 5}};
    platform().stage.setFrameRate(60);
    const auto clip = clipOf({{"a.gaf", writeBinary(config)}});
    EXPECT_EQ(clip->fps(), 60);

    // From frame 3 the four steps give 4, 5, 3, 4. The jump to 2 lies outside the sequence and
    // lifts its limits, so five steps run on to 7 instead of wrapping at 5.
    clip->setSequence("run");
    clip->advanceTime(4.0 / 60);
    EXPECT_EQ(clip->currentFrame(), 4);
    clip->gotoAndPlay(2);
    clip->advanceTime(5.0 / 60);
    EXPECT_EQ(clip->currentFrame(), 7);
}

}  // namespace
}  // namespace vantor
