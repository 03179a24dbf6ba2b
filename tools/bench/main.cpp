// The game's speed and memory, measured through its real battle, HUD and renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "g/Global.h"
#include "platform/render/GlRenderer.h"
#include "shell/GameUtil.h"
#include "shell/HomeUI.h"
#include "tools/bench/Battlefield.h"
#include "tools/harness/App.h"

namespace vantor {
namespace {

using Clock = std::chrono::steady_clock;

// A round is cut short before the crowd thins out, and set up afresh.
constexpr int framesPerRound = 180;
// Clips start, textures upload and texts are set before a round is measured.
constexpr int warmUpFrames = 30;
constexpr double frameBudgetMs = 1000.0 / 60;

// Of all the process's threads, the renderer's included: a figure that other work on the machine
// does not inflate as much as the time that a frame takes.
double processCpuSeconds() {
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void gatherAndWarm(Battlefield& field, const Crowd& crowd) {
    field.gather(crowd);
    for (int i = 0; i < warmUpFrames; ++i) field.step();
}

// Each iteration is one frame. The crowd's counters are averages over the measured frames.
template <class Restage, class Frame>
void measureFrames(benchmark::State& state, Restage restage, Frame frame) {
    std::vector<double> samples;
    double inView = 0, away = 0, cpuSeconds = 0;
    int round = 0, reads = 0, rasters = 0, draws = 0, stencilClears = 0;
    const auto* gl = dynamic_cast<const GlRenderer*>(&platform().renderer);
    for (auto _ : state) {
        if (round++ == framesPerRound) {
            restage();
            round = 1;
        }
        const int readsBefore = platform().package.readCount();
        const int rastersBefore = platform().typesetter.rasterCount();
        const double cpuBefore = processCpuSeconds();
        const auto start = Clock::now();
        frame();
        const double seconds = secondsSince(start);
        cpuSeconds += processCpuSeconds() - cpuBefore;
        reads += platform().package.readCount() - readsBefore;
        rasters += platform().typesetter.rasterCount() - rastersBefore;
        state.SetIterationTime(seconds);
        if (gl) {
            draws += gl->batchCount();
            stencilClears += gl->clears().stencil;
        }
        samples.push_back(seconds * 1000);
        inView += Battlefield::aliveInView();
        away += Battlefield::aliveAway();
    }
    const auto frames = static_cast<double>(samples.size());
    state.counters["p50_ms"] = percentile(samples, 0.5);
    state.counters["p99_ms"] = percentile(samples, 0.99);
    if (gl) {
        state.counters["draws"] = draws / frames;
        state.counters["stencil_clears"] = stencilClears / frames;
    }
    state.counters["over_16.7ms"] =
        static_cast<double>(std::ranges::count_if(samples, [](double ms) { return ms > frameBudgetMs; }));
    state.counters["cpu_ms"] = cpuSeconds * 1000 / frames;
    state.counters["in_view"] = inView / frames;
    state.counters["reads"] = reads;
    state.counters["texts_set"] = rasters;
    state.counters["away"] = away / frames;
}

void frameEmpty(benchmark::State& state) {
    Battlefield field(true);
    gatherAndWarm(field, {.creepsInView = 0});
    Battlefield::showBackgroundsOnly();
    field.render();
    // Nothing on it moves, so the round need not be set up again.
    measureFrames(
        state, [] {}, [&] { field.render(); });
}

void frameCrowd(benchmark::State& state, Crowd crowd) {
    Battlefield field(true);
    gatherAndWarm(field, crowd);
    measureFrames(
        state, [&] { gatherAndWarm(field, crowd); }, [&] { field.frame(); });
}

// The same crowd drawn without the frame advancing: the cost of the pictures alone.
void frameDrawOnly(benchmark::State& state) {
    Battlefield field(true);
    gatherAndWarm(field, {});
    measureFrames(
        state, [&] { gatherAndWarm(field, {}); }, [&] { field.render(); });
}

void update(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    const Crowd crowd{.creepsInView = 30, .creepsAway = units - 36};
    Battlefield field(false);
    gatherAndWarm(field, crowd);
    measureFrames(
        state, [&] { gatherAndWarm(field, crowd); }, [&] { field.step(); });
}

AppOptions realApp(Loop::Time time) {
    return {.headless = {.realGl = true, .time = time}};
}

// From the tap on the start button to the fight.
double loadSeconds(Loop::Time time, const BattleFlags::Teams& teams) {
    App app(realApp(time));
    app.logIn();
    const double start = time == Loop::Time::real ? 0 : platform().loop.now() / 1000;
    const auto wallStart = Clock::now();
    app.startBattle(teams);
    return time == Loop::Time::real ? secondsSince(wallStart) : platform().loop.now() / 1000 - start;
}

// On virtual time nothing but the loader's waits takes time, so that is their sum.
void loadCold(benchmark::State& state) {
    const double waits = loadSeconds(Loop::Time::simulated, Battlefield::teams);
    for (auto _ : state) state.SetIterationTime(loadSeconds(Loop::Time::real, Battlefield::teams));
    state.counters["waits_ms"] = waits * 1000;
}

void launch(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        App app(realApp(Loop::Time::real));
        app.runUntil([] { return App::shown("image/ui/login/dj.png") && !GameUtil::busy(); });
        state.SetIterationTime(secondsSince(start));
    }
}

void memoryInBattle(benchmark::State& state) {
    for (auto _ : state) {
        Battlefield field(true);
        gatherAndWarm(field, {.creepsInView = 30, .creepsAway = 120});
        for (int i = 0; i < framesPerRound; ++i) field.frame();
        state.counters["rss_MiB"] = residentMiB();
    }
}

// Every hero in turn, so that the bundle cache fills to its budget early on. The cache goes through
// the same three sizes again and again, and battle 46 leaves it as battle 10 did. A unit of its cost is
// 512 x 512 texels of four bytes, one MiB in the driver, so the rest of the memory can be told apart.
void memoryOverBattles(benchmark::State& state) {
    constexpr std::array<BattleFlags::Teams, 4> rotation{
        {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18}, {19, 20, 21, 22, 23, 24}}};
    for (auto _ : state) {
        Battlefield field(true);
        for (int battle = 1; battle <= 50; ++battle) {
            if (!field.startBattle(rotation[battle % rotation.size()]))
                return state.SkipWithError("a battle could not be set up");
            for (int i = 0; i < warmUpFrames; ++i) field.frame();
            field.leave();
            if (battle == 10 || battle == 46 || battle == 50) {
                const std::string after = std::to_string(battle);
                state.counters["rss_MiB_" + after] = residentMiB();
                state.counters["bundles_" + after] = static_cast<double>(Global::gafFile.size());
                state.counters["cache_MiB_" + after] = Global::GPU_NUM;
                state.counters["rss_less_cache_MiB_" + after] = residentMiB() - Global::GPU_NUM;
            }
        }
    }
}

}  // namespace
}  // namespace vantor

using namespace vantor;

// Launch and memory come first, while the process holds nothing else.
BENCHMARK(launch)->Name("Launch/quickStart")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(memoryInBattle)->Name("Memory/battle")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(memoryOverBattles)->Name("Memory/battles")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(frameEmpty)->Name("Frame/empty")->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameCrowd, melee, Crowd{})
    ->Name("Frame/melee")
    ->UseManualTime()
    ->Iterations(900)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameCrowd, spread, Crowd{.creepsInView = 30, .creepsAway = 120})
    ->Name("Frame/spread")
    ->UseManualTime()
    ->Iterations(900)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(frameDrawOnly)
    ->Name("Frame/meleeDrawn")
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(update)->Name("Update")->Arg(36)->Arg(144)->UseManualTime()->Iterations(1800)->Unit(
    benchmark::kMicrosecond);
BENCHMARK(loadCold)->Name("Load/cold")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

constexpr const char* about =
    R"(vantor-bench: the game's speed and memory, through its real battle, HUD and renderer.
Without a display, run it with SDL_VIDEODRIVER=offscreen. What each benchmark measures:
  Launch/quickStart  start-up, the game's own server included, to the quick-start button
  Memory/battle      resident memory after 180 frames of six heroes and 150 creeps
  Memory/battles     resident memory and the bundle cache after 10, 46 and 50 battles
  Frame/empty        the field's backgrounds alone, drawn: the floor
  Frame/melee        a frame of six heroes and 30 creeps fighting in view: rules, clips, HUD and drawing
  Frame/spread       the same, with 120 more creeps fighting out of view
  Frame/meleeDrawn   the melee drawn without the frame advancing: the pictures alone
  Update/36, /144    a frame of rules and clips, not drawn, for 36 or 144 units
  Load/cold          from the tap on the start button to the fight, beside the loader's waits
Frames also give their median and 99th percentile (p50_ms, p99_ms), GL draw calls and stencil clears,
the frames over 16.7 ms and the CPU time of all threads (cpu_ms).
With --shot FILE [FRAMES] [spread|melee|empty] it saves a picture of a crowd instead.

)";

// With "--shot FILE [FRAMES] [CROWD]" it saves a picture of a crowd after that many frames instead,
// to see what the benchmarks draw: "spread" (the default), "melee", or "empty" for the backgrounds.
int main(int argc, char** argv) {
    if (argc >= 3 && std::string_view(argv[1]) == "--shot") {
        const std::string_view crowd = argc >= 5 ? argv[4] : "spread";
        if (crowd != "spread" && crowd != "melee" && crowd != "empty") {
            std::fprintf(stderr, "no crowd is called %.*s\n", static_cast<int>(crowd.size()), crowd.data());
            return 1;
        }
        Battlefield field(true);
        field.gather(crowd == "spread"  ? Crowd{.creepsInView = 30, .creepsAway = 120}
                     : crowd == "melee" ? Crowd{}
                                        : Crowd{.creepsInView = 0});
        const int frames = argc >= 4 ? std::stoi(argv[3]) : warmUpFrames;
        for (int i = 0; i < frames; ++i) field.step();
        if (crowd == "empty") Battlefield::showBackgroundsOnly();
        field.saveScreenshot(argv[2]);
        return 0;
    }
    if (std::find(argv + 1, argv + argc, std::string_view("--help")) != argv + argc)
        std::fputs(about, stdout);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
