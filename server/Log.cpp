#include "server/Log.h"

#include <fmt/format.h>
#include <spdlog/async.h>
#include <spdlog/async_logger.h>
#include <spdlog/spdlog.h>

#include <vector>

namespace vantor {
namespace {

constexpr std::size_t kWaitingLines = 1024;
constexpr auto kLogPace = std::chrono::seconds(1);

spdlog::logger& serverLogger() {
    // The logger keeps only a weak hold on its thread.
    static const auto thread = std::make_shared<spdlog::details::thread_pool>(kWaitingLines, 1);
    static const auto logger = [] {
        const auto& usual = *spdlog::default_logger();
        auto made =
            std::make_shared<spdlog::async_logger>("server", usual.sinks().begin(), usual.sinks().end(),
                                                   thread, spdlog::async_overflow_policy::overrun_oldest);
        made->set_level(usual.level());
        return made;
    }();
    return *logger;
}

}  // namespace

void logServerError(const std::string& line) {
    serverLogger().error(line);
}

namespace {

struct FailureLogs {
    std::mutex mutex;
    std::vector<FailureLog*> all;
};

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

void reportRepeatedFailures() {
    const auto now = std::chrono::steady_clock::now();
    auto& logs = failureLogs();
    const std::lock_guard lock(logs.mutex);
    for (auto* log : logs.all) log->report(now);
}

}  // namespace vantor
