// Clients that load the server: plain sockets from chosen loopback addresses, so that the server
// counts them as many devices.
#pragma once

#include <netinet/in.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vantor::load {

using Fields = std::map<std::string, std::string>;

// A connection to the server's port, closed with the object.
class Connection {
public:
    // From `from`, an IPv4 address of loopback. Throws std::runtime_error when it cannot connect.
    Connection(const std::string& from, int port);
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&&) = delete;
    ~Connection();

    void send(const std::string& bytes) const;
    // One whole response, or nothing when the server closed first or `patience` passed.
    std::optional<std::string> response(std::chrono::milliseconds patience = std::chrono::seconds(5));
    // Whether the server has closed its end, waiting up to `patience` for it.
    bool closedByServer(std::chrono::milliseconds patience = std::chrono::milliseconds(0)) const;

private:
    int socket_;
    std::string buffered_;
};

// The status and body of a response.
struct Reply {
    int status = 0;
    std::string body;
};
Reply parse(const std::string& response);
// The length of the first whole response in `bytes`, or 0 while it is incomplete.
std::size_t responseLength(const std::string& bytes);
// The socket address of an IPv4 `host`. Throws std::runtime_error for any other text.
sockaddr_in ipv4(const std::string& host, int port);
// The `index`th loopback address from 127.0.0.2 on.
std::string loopbackAddress(int index);

std::string getRequest(const std::string& path);
std::string postRequest(const std::string& path, const std::string& body);
std::string encodeForm(const Fields& fields);
// With "sign" added, as the game signs.
Fields signedForm(Fields fields, const std::string& key);

// `count` connections from 127.0.0.2 on, `perAddress` from each. Every other one sends the start of a
// request and then nothing more; the rest send nothing at all.
std::vector<Connection> holdIdle(int port, int count, int perAddress);
int closedCount(const std::vector<Connection>& connections, std::chrono::milliseconds patience);

// The time from connecting to the whole reply of a GET, from 127.0.0.1; nothing if it failed.
std::optional<std::chrono::duration<double>> timeFreshRequest(int port);

struct ResultsRun {
    int posted = 0;
    int counted = 0;  // the wins that the server's replies add up to
    int refused = 0;  // replies without the hero, or that count a result twice or not at all
    double seconds = 0;
    std::vector<double> freshMs;  // the fresh requests made meanwhile, in milliseconds
    int freshUnanswered = 0;
};

// `clients` new guests side by side, each keeping one connection and sending `results` battle results
// one after another, each as soon as the last is answered. Meanwhile another client times fresh
// requests (`timeFreshRequest`), one every millisecond or so.
ResultsRun postResults(int port, int clients, int results, const std::string& key);

}  // namespace vantor::load
