/*
 * Each tick is a single delayed call on the loop, which books its successor before it runs the
 * callback.
 */
#include "platform/time/Timer.h"

#include "platform/Platform.h"

namespace vantor {

void Timer::start(const Owner& owner, double intervalMs, int count, Callback onTick) {
    stop();
    left_ = count;
    if (running()) schedule(owner, platform().loop.now() + intervalMs, intervalMs, std::move(onTick));
}

void Timer::stop() {
    dropCallbacks();
    left_ = 0;
}

void Timer::schedule(const Owner& owner, double due, double intervalMs, Callback onTick) {
    Loop& loop = platform().loop;
    // Due times add up: at an interval of 100, a tick due at 100 that runs at 116 books 200, not
    // 216.
    loop.after(Owner(*this), due - loop.now(), [=, this, onTick = std::move(onTick)] {
        if (left_ > 0) --left_;
        if (running()) schedule(owner, due + intervalMs, intervalMs, onTick);
        // Last, because the tick may destroy this timer.
        owner.call(onTick);
    });
}

}  // namespace vantor
