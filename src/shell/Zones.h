// The zone list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// A game server with accounts of its own.
struct Zone {
    int id = 0;
    std::string name;
    std::string url;      // base address, ending in "/"
    bool random = false;  // may be drawn for a new player
    bool badge = false;
};

// Reads the table "zone", in which every row is a zone. An address that cannot be used fails when it
// is asked for, as any request does.
class Zones {
public:
    // Registers the text as the zone list. False, and nothing changes, when it holds no zone.
    static bool adopt(std::string_view text);

    // In the list's order.
    static std::vector<Zone> all();
    // Rows without an id are all counted, but listed as one.
    static int count();
    // The row whose id reads so in decimal.
    static std::optional<Zone> find(int id);
    // The zone used last, else one drawn from those open to new players, else zone 1, else the
    // first. A list must have been adopted.
    static Zone choose();
};

}  // namespace vantor
