/*
 * Keeps the version, the last two zones, the account and one player id per zone as text in a
 * single key-value store. The ids share one list, whose entries carry a checksum that is computed
 * again on reading. `setCookies` updates everything but the version and leaves the flush to
 * `setZone`.
 */
#include "shell/Cookies.h"

#include <fmt/format.h>

#include "platform/Platform.h"
#include "platform/core/Strings.h"
#include "platform/files/Codecs.h"

namespace vantor {

namespace {

constexpr const char* versionKey = "ver";
constexpr const char* zoneKey = "server1";
constexpr const char* formerZoneKey = "server2";
constexpr const char* accountKey = "acct";
constexpr const char* listKey = "list";  // zone_pid_check, zone_pid_check...

KeyValueStore& store() {
    return platform().storage.store("moorwick");
}

std::optional<int> storedInt(const char* key) {
    const auto text = store().get(key);
    return text ? std::optional(toInt(*text)) : std::nullopt;
}

std::vector<std::string> accountEntries() {
    const auto list = store().get(listKey);
    return list ? split(*list, ",") : std::vector<std::string>{};
}

int zoneOf(const std::string& entry) {
    // The zone is what precedes the first underscore, so "7_abc_..." belongs to zone 7.
    return toInt(split(entry, "_").front());
}

std::string checkValue(int zone, const std::string& pid) {
    return md5(fmt::format("{}_{}", zone, pid));
}

void storeAccountEntry(int zone, const std::string& pid) {
    // The list cannot hold its own separators: such an id would spoil this entry or forge another.
    if (pid.find_first_of("_,") != pid.npos) return;

    const std::string fresh = fmt::format("{}_{}_{}", zone, pid, checkValue(zone, pid));
    const auto ofThisZone = [zone](const std::string& entry) { return zoneOf(entry) == zone; };
    auto entries = accountEntries();
    // A zone without an entry gets one at the end; the replacement below then rewrites each entry
    // of the zone, so duplicates end up alike. Other zones keep their entries and their order.
    if (std::ranges::none_of(entries, ofThisZone)) entries.push_back(fresh);
    std::ranges::replace_if(entries, ofThisZone, fresh);
    store().set(listKey, fmt::format("{}", fmt::join(entries, ",")));
}

}  // namespace

std::string Cookies::version() {
    return store().get(versionKey).value_or("0");
}

void Cookies::setVersion(const std::string& version) {
    store().set(versionKey, version);
    store().flush();
}

void Cookies::dropVersion() {
    store().remove(versionKey);
    store().flush();
}

std::optional<int> Cookies::zone() {
    return storedInt(zoneKey);
}

std::optional<int> Cookies::formerZone() {
    return storedInt(formerZoneKey);
}

void Cookies::setZone(int zone) {
    store().set(zoneKey, std::to_string(zone));
    store().flush();
}

std::string Cookies::account() {
    return store().get(accountKey).value_or("");
}

std::optional<std::string> Cookies::getCookieServer_Pid(int zone) {
    const auto entries = accountEntries();
    // Compares `zoneOf` of each entry with the zone and takes the first match.
    const auto entry = std::ranges::find(entries, zone, zoneOf);
    if (entry == entries.end()) return std::nullopt;
    const auto parts = split(*entry, "_");
    // The count is tested first, as a shorter entry has no parts[2]. An entry whose checksum does
    // not fit its zone and id counts as absent.
    if (parts.size() < 3 || parts[2] != checkValue(zone, parts[1])) return std::nullopt;
    return parts[1];
}

void Cookies::setCookies(int zone, const std::string& account, const std::string& pid) {
    store().set(accountKey, account);
    // Must come before `setZone` overwrites the last zone. Going from zone 3 to 5 makes 3 the
    // former one; choosing 5 again leaves that as it is.
    if (const auto last = Cookies::zone(); last && *last != zone)
        store().set(formerZoneKey, std::to_string(*last));
    storeAccountEntry(zone, pid);
    // Last, so that its flush also covers the values set above.
    setZone(zone);
}

}  // namespace vantor
