// A player who taps and drags at random on every screen, while the app is sent to the background
// and the network comes and goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vantor {

struct MonkeyOptions {
    std::uint64_t seed = 1;
    double minutes = 60;                  // of virtual time
    std::filesystem::path packageFolder;  // default: the one beside the program
};

struct MonkeyReport {
    int taps = 0, drags = 0, deactivations = 0, outages = 0, starts = 0, battles = 0;
    std::vector<std::string> violations;
};

// Plays the whole game on the virtual clock, against its own local server. It restarts the game
// now and then, keeping the private folder, and after each restart with the network up it must
// be able to log in. A violation is an error that nothing in the game caught, or a start that
// leads nowhere.
MonkeyReport playMonkey(const MonkeyOptions& options);

}  // namespace vantor
