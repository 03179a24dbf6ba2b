#include "platform/time/Loop.h"

#include <algorithm>
#include <limits>
#include <thread>

namespace vantor {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr double never = std::numeric_limits<double>::infinity();
// After a suspension, animations go on from where they were instead of racing to catch up.
constexpr double longestFrameMs = 1000;
constexpr std::chrono::sys_days simulatedStart = std::chrono::year{2026} / 3 / 7;

}  // namespace

Loop::Loop(Time time) : time_(time) {}

std::chrono::system_clock::time_point Loop::date() const {
    if (time_ == Time::real) return std::chrono::system_clock::now();
    return simulatedStart + std::chrono::duration_cast<std::chrono::milliseconds>(Milliseconds(now_));
}

void Loop::after(Owner owner, double ms, Callback callback) {
    tasks_.emplace(now_ + std::max(0.0, ms), Task{std::move(owner), std::move(callback)});
}

void Loop::setFrameRate(double framesPerSecond) {
    frameRate_ = framesPerSecond;
    nextFrame_ = std::min(nextFrame_, lastFrame_ + 1000 / frameRate_);
}

void Loop::run() {
    while (!quit_) step(never);
    quit_ = false;
}

void Loop::runFor(double ms) {
    runUntil([] { return false; }, ms);
}

void Loop::runFrames(int count) {
    for (const auto last = frameCount_ + count; frameCount_ < last;) step(never);
}

bool Loop::runUntil(const std::function<bool()>& done, double limitMs) {
    const double limit = now_ + limitMs;
    while (!done()) {
        const bool timeIsUp = now_ >= limit;
        if (!step(limit) && timeIsUp) return false;
    }
    return true;
}

void Loop::clear() {
    // A closure's destructor may add calls of its own.
    while (!tasks_.empty()) std::exchange(tasks_, {});
}

bool Loop::step(double limit) {
    if (time_ == Time::real) now_ = realNow();
    const double nextTask = tasks_.empty() ? never : tasks_.begin()->first;
    const double next = std::min(nextTask, nextFrame_);
    if (next > std::min(now_, limit)) {
        waitUntil(std::min(next, limit));
        return false;
    }
    if (nextTask <= nextFrame_) {
        auto entry = tasks_.extract(tasks_.begin());
        contain([&task = entry.mapped()] { task.owner.call(task.callback); });
    } else {
        runFrame();
    }
    return true;
}

void Loop::waitUntil(double time) {
    const bool ioBusy = io_ != nullptr && io_->busy();
    if (time_ == Time::real) {
        if (ioBusy) return io_->wait(std::max(0.0, time - now_));
        return std::this_thread::sleep_for(Milliseconds(time - now_));
    }
    if (ioBusy) io_->settle();
    now_ = tasks_.empty() ? time : std::clamp(tasks_.begin()->first, now_, time);
}

void Loop::runFrame() {
    // A machine that is too slow for the frame rate never waits, but must still hear the network.
    if (time_ == Time::real && io_ != nullptr && io_->busy()) io_->wait(0);

    const double seconds = std::min(now_ - lastFrame_, longestFrameMs) / 1000;
    lastFrame_ = now_;
    // Frames keep their beat, but those that were missed are not made up for.
    nextFrame_ = std::max(nextFrame_ + 1000 / frameRate_, now_);
    ++frameCount_;
    if (frameHandler_) contain([&] { frameHandler_(seconds); });
}

double Loop::realNow() const {
    return Milliseconds(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace vantor
