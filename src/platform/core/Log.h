// The debug log.
#pragma once

#include <functional>
#include <string_view>

namespace vantor::log {

enum class Level { debug, missing, error };

// A trace.
void debug(std::string_view text);
// Something was asked for by name and is not there: `kind` is "file", "region", "timeline", "row"...
void missing(std::string_view kind, std::string_view name);
// An error that nothing caught. Tests and tools fail on it.
void error(std::string_view text);

// Errors always reach standard error; the rest only when verbose.
void setVerbose(bool verbose);
// Sends every line to `listener` instead, until it is replaced by an empty one.
void listen(std::function<void(Level, std::string_view)> listener);

}  // namespace vantor::log
