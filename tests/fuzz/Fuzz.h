// What the fuzz targets share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/LocalServer.h"
#include "shell/GameUtil.h"
#include "shell/UiUtil.h"
#include "shell/Vantor.h"
#include "tools/harness/Headless.h"

// Defines the target `name`. Each fuzzer is one target, and the replay test holds them all.
// `data` and `size` name parameters, which take no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define VANTOR_FUZZ(name, data, size)                                                \
    static int fuzz_##name(const std::uint8_t* data, std::size_t size);              \
    static const ::vantor::fuzz::Registration registered_##name(#name, fuzz_##name); \
    static int fuzz_##name(const std::uint8_t* data, std::size_t size)
// NOLINTEND(bugprone-macro-parentheses)

namespace vantor::fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

// Those of this program, by name.
std::map<std::string, Target>& targets();

struct Registration {
    Registration(const char* name, Target target) { targets().emplace(name, target); }
};

inline std::string_view view(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The game with its layers but no screen, whose requests get the answers in turn, the first again after
// the last. One lives for one input, so that nothing of the last one lingers. A game that is launched
// starts at the logo screen; otherwise it shows none.
class Game {
public:
    explicit Game(std::vector<std::string> answers, bool launch = false) : answers_(std::move(answers)) {
        GameUtil::reset();
        const Vantor::Settings settings{.webHost = "http://127.0.0.1:9", .signKey = kLocalSignKey};
        launch ? Vantor::start(settings) : Vantor::prepare(settings);
        GameUtil::addUrl = "http://127.0.0.1:9/zone1/";
        platform().http.standIn = [this](const HttpRequest&) {
            return HttpResponse{.ok = true, .body = answers_.at(asked_++ % answers_.size())};
        };
        device.runFrames(1);
    }
    ~Game() {
        UiUtil::reset();
        GameUtil::reset();
    }

    Headless device{{.packageFolder = VANTOR_PACKAGE}};

private:
    std::vector<std::string> answers_;
    std::size_t asked_ = 0;
};

}  // namespace vantor::fuzz
