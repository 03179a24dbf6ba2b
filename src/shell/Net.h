// Requests to the zone server and the web server.
#pragma once

#include <string>
#include <string_view>

#include "platform/net/Http.h"
#include "shell/Reply.h"

namespace vantor {

// Sends a signed command to the chosen zone under the busy bar, and deals with what any reply may
// hold: a demand to update, a notice, an error code, the account's currencies.
class Net {
public:
    static constexpr const char* versionCheck = "fver.jsp";  // the action that names the data version

    using Handler = std::function<void(const Reply&)>;

    // `callback` gets a reply that accepts the command; `net_errback` runs when none arrives. Both may
    // outlive the caller, so one that touches an object goes through its `guard`.
    static void call(Form data, Handler callback, const std::string& act = "gm.action",
                     Callback net_errback = {});

    // The MD5 of "name=value&..." in the order of the names, followed by the key.
    static std::string sign(const Form& data, std::string_view key);
    // Tells the player that the server cannot be reached.
    static void showFailure();
};

// Posts a form as it is, and shows nothing whatever comes of it.
class Net2 {
public:
    static void call(Form data, std::string url);
};

}  // namespace vantor
