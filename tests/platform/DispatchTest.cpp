// Callbacks that remove or destroy what is calling them, for each dispatcher.
#include <gmock/gmock.h>

#include <ctime>

#include "platform/scene/Shape.h"
#include "platform/time/Timer.h"
#include "tools/harness/Headless.h"

namespace vantor {
namespace {

using testing::ElementsAre;

// A square that can be called by every dispatcher.
class Probe : public Shape {
public:
    // Covers the point that play() taps, so that the click dispatcher has something to hit.
    Probe() { fillRect({0, 0, 100, 100}); }

    Timer timer;
    Callback onTick;

protected:
    void advanceTime(double) override { onTick(); }
};

// Each entry only knows how to register a callback under an owner. That lets one set of tests put
// the same demands on all of them, and a new dispatcher needs just a new row.
struct Dispatcher {
    const char* name;
    std::function<void(Probe&, Callback)> arm;
};

const Dispatcher dispatchers[] = {
    {"tick",
     [](Probe& probe, Callback call) {
         probe.onTick = std::move(call);
         platform().stage.ticker().add(probe);
     }},
    {"frame",
     [](Probe& probe, Callback call) {
         GpuStage* gpu = platform().stage.gpuStage();
         // A test may arm two probes, so the GPU stage is made for the first and used again for
         // the second.
         if (gpu == nullptr) gpu = &platform().stage.createGpuStage(std::make_shared<Node>(), {100, 100});
         gpu->start();
         gpu->setFrameHandler(probe, std::move(call));
     }},
    {"timer", [](Probe& probe, Callback call) { probe.timer.start(probe, 10, Timer::forever, call); }},
    {"delay", [](Probe& probe, Callback call) { platform().loop.after(probe, 10, call); }},
    {"tweenUpdate", [](Probe& probe, Callback call) { platform().tweens.to(probe, 1, {.onUpdate = call}); }},
    {"tweenEnd", [](Probe& probe, Callback call) { platform().tweens.to(probe, 0.1, {.onComplete = call}); }},
    {"click", [](Probe& probe, Callback call) { probe.on().click = [call](PointerEvent&) { call(); }; }},
    {"file",
     [](Probe& probe, Callback call) { platform().storage.fetch(probe, "a", [call](auto) { call(); }); }},
    {"request", [](Probe& probe,
                   Callback call) { platform().http.send(probe, {"nowhere"}, [call](auto&) { call(); }); }},
};

class Dispatch : public testing::TestWithParam<Dispatcher> {
protected:
    // The stage holds the only lasting reference. Callers get a weak one, so taking the probe off
    // the stage destroys it, and expired() tells when.
    std::weak_ptr<Probe> add() { return platform().stage.root().place<Probe>({}); }
    // Sets off each kind of dispatcher: the tap serves the click, and 500 ms outlast the 10 ms
    // timers and the tween of 0.1 s.
    void play() {
        device.tap({50, 50});
        device.run(500);
    }

    Headless device;
    int calls = 0;
};

TEST_P(Dispatch, ACalleeThatRemovesItselfLivesToTheEndOfTheCall) {
    const auto probe = add();
    // The captured string shows whether the closure outlives its owner's removal: were it
    // destroyed in mid-call, reading kept afterwards would touch freed memory. A count of exactly
    // 1 also proves that the repeating dispatchers stop.
    GetParam().arm(*probe.lock(), [&, kept = std::string(100, 'x')] {
        platform().stage.root().removeChildren();
        EXPECT_FALSE(probe.expired());
        calls += kept.size() == 100 ? 1 : 0;
    });
    play();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(probe.expired());
}

TEST_P(Dispatch, NothingCallsAnOwnerThatIsGoneOrDisposed) {
    // Two ways to go: one probe is destroyed by leaving its parent, the other stays on the stage
    // but is disposed of.
    const auto destroyed = add(), disposed = add();
    GetParam().arm(*destroyed.lock(), [&] { ++calls; });
    GetParam().arm(*disposed.lock(), [&] { ++calls; });
    destroyed.lock()->removeFromParent();
    disposed.lock()->dispose();
    play();
    EXPECT_EQ(calls, 0);
}

TEST_P(Dispatch, AnErrorEndsOneCallbackAndIsLogged) {
    GetParam().arm(*add().lock(), [] { throw std::runtime_error("broken"); });
    // Due long after the error, this call only comes if the loop has survived it.
    platform().loop.after(Owner::app(), 400, [&] { ++calls; });
    play();
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(device.errors, testing::Contains("broken"));
}

INSTANTIATE_TEST_SUITE_P(, Dispatch, testing::ValuesIn(dispatchers),
                         [](const auto& test) { return test.param.name; });

TEST(Ticker, SkipsWhatLeftDuringTheWalkAndMakesNewcomersWait) {
    Ticker ticker;
    std::vector<int> calls;
    std::vector<std::shared_ptr<Probe>> probes;
    for (int i = 0; i < 4; ++i) {
        probes.push_back(std::make_shared<Probe>());
        probes[i]->onTick = [&, i] { calls.push_back(i); };
        if (i < 3) ticker.add(*probes[i]);
    }
    // In the first walk probe 0 destroys 1, which is skipped, and adds 3, which has to wait, so
    // only 2 reports. With 2 removed, the second walk reports 3, and just once although it is
    // added again.
    probes[0]->onTick = [&] {
        probes[1].reset();
        ticker.add(*probes[3]);
    };
    ticker.advance(1);
    ticker.remove(*probes[2]);
    ticker.advance(1);
    EXPECT_THAT(calls, ElementsAre(2, 3));
}

TEST(Loop, TimersKeepTheirOwnBeatBetweenFrames) {
    Headless device;
    Object owner;
    Timer timer;
    std::vector<int> ticks;
    timer.start(owner, 1000, 5, [&] { ticks.push_back(-1); });
    // Starting the same timer again replaces its first run, so -1 must not appear. The ticks fall
    // at 30, 60 and 90, not at the next frame, which at 24 a second would be later.
    timer.start(owner, 30, 3, [&] { ticks.push_back(now()); });
    device.run(9990);
    EXPECT_THAT(ticks, ElementsAre(30, 60, 90));
    EXPECT_EQ(platform().loop.frameCount(), 240);

    platform().stage.setFrameRate(60);
    device.run(1000);
    EXPECT_NEAR(platform().loop.frameCount(), 300, 2);
}

// Whatever the display's rate, frames come at the stage's, and the time between them is slept.
TEST(Loop, OnRealTimeKeepsTheFrameRateAndSleepsBetweenFrames) {
    Loop loop(Loop::Time::real);
    loop.setFrameRate(60);
    int frames = 0;
    loop.setFrameHandler([&](double) { ++frames; });
    // clock() counts processor time, not time passed, so a loop that spins between frames would
    // use up nearly all of the 500 ms and fail the limit of 100.
    const std::clock_t cpuStart = std::clock();
    loop.runFor(500);
    EXPECT_LT(1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC, 100);
    EXPECT_GE(frames, 24);
    EXPECT_LE(frames, 31);
}

}  // namespace
}  // namespace vantor
