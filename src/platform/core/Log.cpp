/*
 * Sends each line of the log either to a listener or to standard error. The public functions all
 * pass through write(), which picks the target from one shared State, made on first use.
 */
#include "platform/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace vantor::log {
namespace {

struct State {
    spdlog::logger logger{"vantor", std::make_shared<spdlog::sinks::stderr_sink_mt>()};
    std::function<void(Level, std::string_view)> listener;

    State() {
        logger.set_pattern("%T.%e %l: %v");
        logger.set_level(spdlog::level::err);
    }
};

State& state() {
    static State instance;
    return instance;
}

void write(Level level, std::string_view text) {
    // A listener gets every level, whatever setVerbose chose, and nothing is printed then.
    if (state().listener) return state().listener(level, text);
    // In the order of Level, whose value is the index: `missing` becomes a warning, which the
    // default threshold hides.
    constexpr std::array levels{spdlog::level::debug, spdlog::level::warn, spdlog::level::err};
    state().logger.log(levels.at(static_cast<std::size_t>(level)), text);
}

}  // namespace

void debug(std::string_view text) {
    write(Level::debug, text);
}

void missing(std::string_view kind, std::string_view name) {
    write(Level::missing, fmt::format("missing {}: {}", kind, name));
}

void error(std::string_view text) {
    write(Level::error, text);
}

void setVerbose(bool verbose) {
    state().logger.set_level(verbose ? spdlog::level::debug : spdlog::level::err);
}

void listen(std::function<void(Level, std::string_view)> listener) {
    state().listener = std::move(listener);
}

}  // namespace vantor::log
