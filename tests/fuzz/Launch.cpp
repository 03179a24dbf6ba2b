// The start of the game against a server whose answers are the input, cut at each line "%%": the zone
// list, the version check, the update and the login, as far as the answers let them go, the quick-start
// button tapped whenever it shows.
#include "platform/core/Strings.h"
#include "tests/fuzz/Fuzz.h"
#include "tools/harness/App.h"

VANTOR_FUZZ(launch, data, size) {
    vantor::fuzz::Game game(vantor::split(vantor::fuzz::view(data, size), "\n%%\n"), true);
    for (int second = 0; second < 8; ++second) {
        if (const auto button = vantor::App::shown("image/ui/login/dj.png");
            button && !vantor::GameUtil::busy())
            game.device.tap(*button);
        game.device.run(1000);
    }
    return 0;
}
