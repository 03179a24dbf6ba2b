// An HTTP server that says whatever a test tells it to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/Http.h"

namespace vantor {

// Listens on a free loopback port. A route is a path, followed for a game command by "?" and its
// field "m", as in "/1/gm.action?login". A route without an answer gets a 404.
class ScriptedServer {
public:
    enum class Manner { whole, cutShort, silent };
    struct Answer {
        std::string body;
        int status = 200;
        Manner manner = Manner::whole;
    };

    ScriptedServer();
    ~ScriptedServer();

    std::string baseUrl() const;
    void answer(const std::string& route, Answer answer);
    // The fields of each request that the route has had, oldest first.
    std::vector<Form> requests(const std::string& route) const;

private:
    struct Running;
    std::unique_ptr<Running> running_;
};

}  // namespace vantor
