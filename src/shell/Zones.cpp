/*
 * Keeps the zone list as a table of the DataManager and builds Zone values from its rows anew on
 * each query. The adopt call fills the table; listing, counting and finding read it through
 * Common. Choosing a zone joins the remembered id from the cookies with a random draw.
 */
#include "shell/Zones.h"

#include "base/DataManager.h"
#include "shell/Common.h"
#include "shell/Cookies.h"
#include "shell/GameUtil.h"

namespace vantor {

namespace {

constexpr const char* table = "zone";
constexpr int defaultZone = 1;
// Room for a thousand zones; the chooser builds a tile for each.
constexpr std::size_t maxListBytes = 128 << 10;

Zone zoneOf(const Row& row) {
    return {.id = row.integer("zone"),
            .name = row.get("name"),
            .url = row.get("url"),
            .random = row.get("random") == "1",
            .badge = row.integer("state") == 1};
}

int drawZoneId() {
    auto open = Zones::all();
    std::erase_if(open, [](const Zone& zone) { return !zone.random; });
    if (open.empty()) return defaultZone;
    // The bound is the last index, so three open zones give 0 to 2.
    const int id = open[GameUtil::randRange(0, static_cast<int>(open.size()) - 1)].id;
    return id == 0 ? defaultZone : id;
}

}  // namespace

bool Zones::adopt(std::string_view text) {
    if (text.size() > maxListBytes) return false;
    Config list(text);
    // Any page parses as a table of some kind; a list of zones has rows that name them.
    const auto& rows = list.getAllObject().toArray();
    if (rows.empty() || !rows.front().has("zone")) return false;
    // The old table goes only after the checks, so a text refused by them leaves the current list
    // in use.
    DataManager::remove(table);
    return DataManager::add(table, std::move(list));
}

std::vector<Zone> Zones::all() {
    std::vector<Zone> zones;
    for (const Row& row : Common::getConfigListArray(table)) zones.push_back(zoneOf(row));
    return zones;
}

int Zones::count() {
    return Common::getConfigLen(table);
}

std::optional<Zone> Zones::find(int id) {
    const Row* row = Common::getValueO(table, "zone", std::to_string(id));
    return row ? std::optional(zoneOf(*row)) : std::nullopt;
}

Zone Zones::choose() {
    const auto last = Cookies::zone();
    if (const auto zone = last ? find(*last) : std::nullopt) return *zone;
    // The argument of value_or is evaluated even when the find succeeds, and at(0) throws on an
    // empty list.
    return find(drawZoneId()).value_or(all().at(0));
}

}  // namespace vantor
