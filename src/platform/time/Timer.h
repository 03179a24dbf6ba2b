// A repeating timer.
#pragma once

#include "platform/core/Object.h"

namespace vantor {

// A member of the object that it calls, so that it stops with it. It ticks between frames, without
// drift, and no pause holds it.
class Timer : private Object {
public:
    static constexpr int forever = -1;

    // Stops a running count, then ticks every `intervalMs`, `count` times.
    void start(const Owner& owner, double intervalMs, int count, Callback onTick);
    void stop();
    // False from the last tick on, that tick included.
    bool running() const { return left_ != 0; }

private:
    void schedule(const Owner& owner, double due, double intervalMs, Callback onTick);

    int left_ = 0;
};

}  // namespace vantor
