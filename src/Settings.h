// What the player chose on the command line and in the environment.
#pragma once

#include <optional>
#include <string>

#include "platform/Platform.h"

namespace vantor {

struct Settings {
    // None when help was asked for, and has been printed. Throws std::runtime_error with one line
    // about a bad value.
    static std::optional<Settings> read(int argc, const char* const* argv);

    PlatformOptions platform;
    std::string webHost;  // without a closing slash; empty: the embedded server
    std::string signKey;
    bool verbose = false;
};

}  // namespace vantor
