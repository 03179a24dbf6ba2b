// The application.
#pragma once

#include <string>

#include "shell/BattleScreen.h"

namespace vantor {

// The root of the game's display list. On reaching the stage it fixes the logical screen size, makes
// the two layers and loads the menu atlas.
class Vantor : public Node {
public:
    struct Settings {
        std::string webHost;  // base address of the web server, as in "http://127.0.0.1:8080"
        std::string signKey;  // shared with the zone server
        BattleFactory makeBattleScreen;
    };

    // Starts the game at the logo screen on `platform()`, whose loop then runs it.
    static void start(Settings settings);
    // The same without a first screen, for a caller that brings its own tables.
    static void prepare(Settings settings);

protected:
    void init() override;
};

}  // namespace vantor
