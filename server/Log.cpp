#include "server/Log.h"

#include <fmt/format.h>
#include <spdlog/async.h>
#include <spdlog/async_logger.h>
#include <spdlog/spdlog.h>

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

void FailureLog::note(const std::string& line) {
    const auto now = std::chrono::steady_clock::now();
    unsigned unlogged = 0;
    {
        const std::lock_guard lock(mutex_);
        if (now < next_) {
            ++unlogged_;
            return;
        }
        next_ = now + kLogPace;
        unlogged = std::exchange(unlogged_, 0);
    }
    logServerError(
        unlogged == 0 ? line : fmt::format("{} ({} more like it since the last such line)", line, unlogged));
}

}  // namespace vantor
