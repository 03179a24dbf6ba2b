/*
 * Carries lines to the output through one spdlog worker thread and thins out failures that repeat.
 * Each FailureLog enters itself in a shared list. Its note either passes a line on or counts it,
 * and reportAll walks the list so that leftover counts come out too. Both end in logServerError,
 * which queues the line. At the end the counts are reported before the Drain is awaited, so that
 * the wait covers them.
 */
#include "server/Log.h"

#include <fmt/format.h>
#include <spdlog/async.h>
#include <spdlog/async_logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <condition_variable>
#include <vector>

namespace vantor {
namespace {

constexpr std::size_t kWaitingLines = 1024;
constexpr auto kLogPace = std::chrono::seconds(1);

// Last of the logger's sinks, so that its flush comes once the lines before it are out.
class Drain final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    // Whether all that was logged before is out within `patience`.
    bool await(spdlog::logger& logger, std::chrono::milliseconds patience) {
        // Each wait takes the next number and is over once that many flushes have come through.
        // The mutex is let go around the flush because flush_ takes it as well.
        std::unique_lock lock(mutex_);
        const auto asked = ++asked_;
        lock.unlock();
        logger.flush();
        lock.lock();
        return out_.wait_for(lock, patience, [&] { return flushed_ >= asked; });
    }

private:
    void sink_it_(const spdlog::details::log_msg&) override {}
    void flush_() override {
        const std::lock_guard lock(mutex_);
        ++flushed_;
        out_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable out_;
    unsigned asked_ = 0, flushed_ = 0;
};

struct ServerLogger {
    ServerLogger() {
        const auto& usual = *spdlog::default_logger();
        // The sinks themselves are shared with the default logger, but the level is read only
        // once, so a later change of the default's level does not reach this logger.
        auto sinks = usual.sinks();
        sinks.push_back(drain);
        logger = std::make_shared<spdlog::async_logger>("server", sinks.begin(), sinks.end(), thread,
                                                        spdlog::async_overflow_policy::overrun_oldest);
        logger->set_level(usual.level());
    }

    // The logger keeps only a weak hold on its thread.
    std::shared_ptr<spdlog::details::thread_pool> thread =
        std::make_shared<spdlog::details::thread_pool>(kWaitingLines, 1);
    std::shared_ptr<Drain> drain = std::make_shared<Drain>();
    std::shared_ptr<spdlog::async_logger> logger;
};

ServerLogger& serverLogger() {
    static ServerLogger made;
    return made;
}

}  // namespace

void logServerError(const std::string& line) {
    serverLogger().logger->error(line);
}

namespace {

struct FailureLogs {
    std::mutex mutex;
    std::vector<FailureLog*> all;
};

// The constructor of FailureLog calls this, so the list is complete before a static FailureLog is,
// and outlives it.
FailureLogs& failureLogs() {
    static FailureLogs logs;
    return logs;
}

// `more` like it came since the last line about them.
void logRepeated(const std::string& line, unsigned more) {
    logServerError(more == 0 ? line
                             : fmt::format("{} ({} more like it since the last such line)", line, more));
}

}  // namespace

FailureLog::FailureLog() {
    auto& logs = failureLogs();
    const std::lock_guard lock(logs.mutex);
    logs.all.push_back(this);
}

FailureLog::~FailureLog() {
    auto& logs = failureLogs();
    const std::lock_guard lock(logs.mutex);
    std::erase(logs.all, this);
}

void FailureLog::note(const std::string& line) {
    const auto now = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    last_ = line;
    if (now < next_) {
        ++unlogged_;
        return;
    }
    // With failures at 0, 0.3 and 0.6 s, the first is logged and two are counted. A fourth at 1.2
    // s is logged with 2 more; a report at 1.1 s would instead print the third with 1 more, since
    // that line is one of the two.
    const auto more = std::exchange(unlogged_, 0);
    next_ = now + kLogPace;
    lock.unlock();
    logRepeated(line, more);
}

void FailureLog::report(std::chrono::steady_clock::time_point now) {
    std::unique_lock lock(mutex_);
    if (unlogged_ == 0 || now < next_) return;
    // The last of them stands for them all.
    const auto more = std::exchange(unlogged_, 0) - 1;
    next_ = now + kLogPace;
    const auto line = last_;
    lock.unlock();
    logRepeated(line, more);
}

namespace {

// Takes each log's mutex while it holds the list's, so code that holds a log's mutex must not ask
// for the list's.
void reportAll(std::chrono::steady_clock::time_point now) {
    auto& logs = failureLogs();
    const std::lock_guard lock(logs.mutex);
    for (auto* log : logs.all) log->report(now);
}

}  // namespace

void reportRepeatedFailures() {
    reportAll(std::chrono::steady_clock::now());
}

bool finishServerLog(std::chrono::milliseconds patience) {
    // A second on, every count is due.
    reportAll(std::chrono::steady_clock::now() + kLogPace);
    auto& server = serverLogger();
    return server.drain->await(*server.logger, patience);
}

}  // namespace vantor
