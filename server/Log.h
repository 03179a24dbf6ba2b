// The server's log, which no reader, however slow, can hold up.
#pragma once

#include <chrono>
#include <mutex>
#include <string>

namespace vantor {

// Writes a line on a thread of its own. When lines come faster than the output takes them, as when
// nobody reads the pipe, the oldest waiting ones are dropped.
void logServerError(const std::string& line);

// A failure that may come thousands of times a second, as every command's does on a full disk: the
// first is logged at once, the rest at most once a second, with how many there were since.
class FailureLog {
public:
    void note(const std::string& line);

private:
    std::mutex mutex_;
    std::chrono::steady_clock::time_point next_;
    unsigned unlogged_ = 0;
};

}  // namespace vantor
