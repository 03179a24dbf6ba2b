// Many battles, on several processes.
#pragma once

#include <functional>
#include <string>

namespace vantor {

// What one piece of work has to say, on one line.
struct Verdict {
    bool passed = false;
    std::string line;
};

// Does `work` for 0 to `count` - 1 and hands each verdict to `take`, in that order. The game's state is
// static, so more than one job means forked processes. Throws std::runtime_error when one of them dies.
void runBatch(int count, int jobs, const std::function<Verdict(int)>& work,
              const std::function<void(const Verdict&)>& take);

}  // namespace vantor
