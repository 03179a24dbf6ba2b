/*
 * Picks the answer to a request by its path, from the zone list, the tables' downloads or the zone
 * that the path belongs to. The zones share one set of tables and one account store. Commands run
 * singly through `post`, or as a batch through `postTogether`, which first answers whatever needs
 * no account, runs the rest inside one commit, and replaces the replies whose changes were lost if
 * that commit fails.
 */
#include "server/WebSite.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "server/Log.h"

namespace vantor {
namespace {

struct Zone {
    int id;
    const char* name;
    bool forNewPlayers;
    bool hasBadge;

    std::string path() const { return fmt::format("/zone{}/", id); }
};

constexpr std::array kZones{
    Zone{.id = 1, .name = "一区 枫林渡", .forNewPlayers = true, .hasBadge = false},
    Zone{.id = 2, .name = "二区 灯火镇", .forNewPlayers = false, .hasBadge = true},
};

constexpr const char* kJson = "application/json; charset=utf-8";
// Hidden, so that no downloaded file can bear its name.
constexpr const char* kDatabaseFolder = ".server";

// The host goes into every row of the zone list, where a tab or a line break would make a false
// column or row. Brackets and colons let an IPv6 address and a port through.
bool isHostName(std::string_view host) {
    return !host.empty() && std::ranges::all_of(host, [](unsigned char c) {
        return std::isalnum(c) || std::string_view(".-_:[]").find(c) != std::string_view::npos;
    });
}

WebReply zoneList(std::string_view host) {
    if (!isHostName(host)) return {.status = HttpStatus::badRequest};
    std::string table = "编号\t名字\t地址\t随机\t状态\nzone\tname\turl\trandom\tstate\n";
    for (const auto& zone : kZones)
        table += fmt::format("{}\t{}\thttp://{}{}\t{:d}\t{:d}\n", zone.id, zone.name, host, zone.path(),
                             zone.forNewPlayers, zone.hasBadge);
    return {.body = table};
}

}  // namespace

WebReply notStored() {
    return {.contentType = kJson, .body = errorReply(ErrorCode::storageFailed)};
}

WebSite::WebSite(const ServerSettings& settings)
    : data_(settings.tablesFolder), accounts_(settings.dataFolder / kDatabaseFolder) {
    // Each zone keeps references to `data_` and `accounts_`, so both must stay declared before
    // `zones_`, to be built first and destroyed last.
    for (const auto& zone : kZones)
        zones_.try_emplace(zone.path(), zone.id, settings.signKey, data_, accounts_);
}

WebReply WebSite::get(std::string_view path, std::string_view host) const {
    if (path == "/Vantor/vantor_zone.txt") return zoneList(host);
    for (const auto& [base, zone] : zones_) {
        const auto folder = base + "update/";
        if (!path.starts_with(folder)) continue;
        // For "/zone2/update/a.txt" the name looked up is "a.txt". An unknown name falls through
        // to the 404 below.
        if (const auto* bytes = data_.download(std::string(path.substr(folder.size()))))
            return {.contentType = "application/octet-stream", .lasting = bytes};
    }
    return {.status = HttpStatus::notFound};
}

WebReply WebSite::post(std::string_view path, const FormFields& form) {
    if (path == "/Advertise/add.jsp") return {.body = "ok"};
    for (auto& [base, zone] : zones_)
        if (path == base + "fver.jsp") return {.contentType = kJson, .body = zone.checkVersion(form)};
    if (auto* zone = commandsOf(path)) return {.contentType = kJson, .body = zone->command(form).reply};
    return {.status = HttpStatus::notFound};
}

bool WebSite::writes(std::string_view path) const {
    // These must stay the paths that `commandsOf` accepts, or a command that writes would not be
    // announced as one.
    return std::ranges::any_of(zones_, [path](const auto& zone) { return path == zone.first + "gm.action"; });
}

ZoneServer* WebSite::commandsOf(std::string_view path) {
    for (auto& [base, zone] : zones_)
        if (path == base + "gm.action") return &zone;
    return nullptr;
}

std::vector<WebReply> WebSite::postTogether(const std::vector<Post>& posts,
                                            std::chrono::milliseconds lockPatience) {
    std::vector<WebReply> replies(posts.size());
    // Whatever needs no account is answered outside the transaction, so that its reply holds whatever
    // becomes of the commit.
    std::vector<std::size_t> stored;
    for (std::size_t i = 0; i < posts.size(); ++i) {
        const auto& [path, form] = posts[i];
        auto* zone = commandsOf(path);
        // Empty for two reasons: the path takes no zone's commands, or the command has to go to
        // the accounts. The test below therefore looks at `zone` as well.
        auto early = zone ? zone->refusal(form) : std::nullopt;
        if (zone && !early)
            stored.push_back(i);
        else
            replies[i] = early ? WebReply{.contentType = kJson, .body = std::move(*early)} : post(path, form);
    }
    if (stored.empty()) return replies;

    std::vector<bool> lost(posts.size(), true);  // until it has run and changed nothing
    try {
        accounts_.commitTogether(
            [&] {
                for (const auto i : stored) {
                    auto outcome = commandsOf(posts[i].path)->store(posts[i].form);
                    replies[i] = {.contentType = kJson, .body = std::move(outcome.reply)};
                    // If one post buys a hero and the next is refused, this leaves true and false:
                    // a failed commit then turns the first reply into `notStored` and keeps the
                    // second. A post that never ran keeps its true.
                    lost[i] = outcome.changed;
                }
            },
            lockPatience);
    } catch (const std::exception& failure) {
        static FailureLog log;
        log.note(fmt::format("The server could not store {} requests: {}", stored.size(), failure.what()));
        for (const auto i : stored)
            if (lost[i]) replies[i] = notStored();
    }
    return replies;
}

}  // namespace vantor
