// Everything that the server answers, by path and without sockets.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/LocalServer.h"
#include "server/ZoneServer.h"

namespace vantor {

enum class HttpStatus { ok = 200, badRequest = 400, notFound = 404 };

struct WebReply {
    HttpStatus status = HttpStatus::ok;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    // In place of the body: bytes that outlive every answer of the site, such as a table's, sent without
    // a copy of their own for each client.
    const std::string* lasting = nullptr;
};

// The reply to a command of which nothing was stored.
WebReply notStored();

// The zone list and the device report, and under "/zone1/" and "/zone2/" each zone's downloads and
// signed requests. Only the commands of `writes` reach the disk. Any thread may call it.
class WebSite {
public:
    struct Post {
        std::string path;
        FormFields form;
    };

    // The host and port of the settings are not used.
    explicit WebSite(const ServerSettings& settings);

    // `host` is the name and port by which the client reached us.
    WebReply get(std::string_view path, std::string_view host) const;
    WebReply post(std::string_view path, const FormFields& form);
    // Whether a POST to `path` may write to the disk, and so waits for a sync.
    bool writes(std::string_view path) const;
    // What `post` answers to each, with one sync for all. A post that fails changes nothing and
    // keeps the others from nothing; when the sync fails, or the database's lock is not had within
    // `lockPatience`, every one that would have changed something fails, and the rest keep their reply.
    std::vector<WebReply> postTogether(const std::vector<Post>& posts,
                                       std::chrono::milliseconds lockPatience = std::chrono::seconds(5));

private:
    // The zone whose commands `path` takes, or null.
    ZoneServer* commandsOf(std::string_view path);

    GameData data_;
    Accounts accounts_;
    std::map<std::string, ZoneServer> zones_;  // by base path
};

}  // namespace vantor
