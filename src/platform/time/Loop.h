// The one loop and its clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>

#include "platform/core/Object.h"

namespace vantor {

// Runs frames, delayed calls and I/O completions in turn. On real time it sleeps between them; on
// virtual time it jumps from one to the next, so a run gives the same result at any speed.
class Loop {
public:
    enum class Time { real, simulated };

    // Work that finishes outside the loop.
    class Io {
    public:
        virtual ~Io() = default;
        virtual bool busy() const = 0;
        // Waits up to `ms` for news, and posts the completions.
        virtual void wait(double ms) = 0;
        // Waits until all work has finished or stalled, so that it takes no virtual time.
        virtual void settle() = 0;
    };

    explicit Loop(Time time);

    // Milliseconds since start. It stands still during a callback.
    double now() const { return now_; }
    // The calendar time; on virtual time, a fixed date plus `now`.
    std::chrono::system_clock::time_point date() const;

    // Calls back after `ms`, unless the owner is gone by then. Calls due together run in order.
    void after(Owner owner, double ms, Callback callback);
    // Calls back as soon as the present callback has returned.
    void post(Owner owner, Callback callback) { after(std::move(owner), 0, std::move(callback)); }

    double frameRate() const { return frameRate_; }
    void setFrameRate(double framesPerSecond);
    // `handler` receives the seconds since the frame before.
    void setFrameHandler(std::function<void(double)> handler) { frameHandler_ = std::move(handler); }
    std::int64_t frameCount() const { return frameCount_; }
    void setIo(Io* io) { io_ = io; }

    // Runs until `quit`.
    void run();
    void quit() { quit_ = true; }
    void runFor(double ms);
    void runFrames(int count);
    // Runs until `done` holds (true) or `limitMs` have passed (false).
    bool runUntil(const std::function<bool()>& done, double limitMs);
    // Forgets every pending call.
    void clear();

private:
    struct Task {
        Owner owner;
        Callback callback;
    };

    // Runs the next thing that is due (true), or lets time pass toward it but not beyond `limit`.
    bool step(double limit);
    void waitUntil(double time);
    void runFrame();
    double realNow() const;

    Time time_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    double now_ = 0;
    std::multimap<double, Task> tasks_;  // by due time
    Io* io_ = nullptr;
    bool quit_ = false;

    std::function<void(double)> frameHandler_;
    double frameRate_ = 24;
    double lastFrame_ = 0;
    double nextFrame_ = 0;
    std::int64_t frameCount_ = 0;
};

}  // namespace vantor
