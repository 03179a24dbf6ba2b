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
    FailureLog();
    ~FailureLog();
    FailureLog(const FailureLog&) = delete;
    FailureLog& operator=(const FailureLog&) = delete;

    void note(const std::string& line);
    // Logs how many came since the last line, once their second is over, so that a burst that ends is
    // counted too.
    void report(std::chrono::steady_clock::time_point now);

private:
    std::mutex mutex_;
    std::chrono::steady_clock::time_point next_;
    std::string last_;
    unsigned unlogged_ = 0;
};

// Every failure log's `report`. The server's own clock calls it a few times a second.
void reportRepeatedFailures();

// Once the server has stopped: logs every failure log's count, due or not, and waits up to `patience`
// for all that waits to be written. False if it was not, as when nobody reads the output: the log's
// thread is then stuck in a write, and so would be an exit that waits for it.
bool finishServerLog(std::chrono::milliseconds patience);

}  // namespace vantor
