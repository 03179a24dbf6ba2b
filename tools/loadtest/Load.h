// Clients that load the server: plain sockets from chosen loopback addresses, so that the server
// counts them as many devices.
#pragma once

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vantor::load {

using Fields = std::map<std::string, std::string>;

// A connection to the server's port, closed with the object.
class Connection {
public:
    // From `from`, an IPv4 address of loopback, with a receive window of `window` bytes where it is not 0.
    // Throws std::runtime_error when it cannot connect.
    Connection(const std::string& from, int port, int window = 0);
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&&) = delete;
    ~Connection();

    void send(const std::string& bytes) const;
    // One whole response, or nothing when the server closed first or `patience` passed.
    std::optional<std::string> response(std::chrono::milliseconds patience = std::chrono::seconds(5));
    // Whether the server has closed its end, waiting up to `patience` for it.
    bool closedByServer(std::chrono::milliseconds patience = std::chrono::milliseconds(0)) const;
    // Up to `most` of the bytes that have come, without waiting; nothing once the stream has ended.
    std::optional<std::string> take(std::size_t most);
    // Whether the server's close or reset has reached this end, however much it has left unread.
    bool hungUp() const;
    // Whether the stream ended in a reset rather than a close, once `take` has found its end.
    bool wasReset() const { return reset_; }
    // Ends this side of the stream, as a client does that has nothing more to ask.
    void finishSending() const;
    int localPort() const;

private:
    int socket_;
    std::string buffered_;
    bool reset_ = false;
};

// The status and body of a response.
struct Reply {
    int status = 0;
    std::string body;
};
Reply parse(const std::string& response);
// The length of the first whole response in `bytes`, or 0 while it is incomplete.
std::size_t responseLength(const std::string& bytes);
// The same as soon as its headers are in, however little of its body is.
std::optional<std::size_t> announcedLength(const std::string& bytes);
// The socket address of an IPv4 `host`. Throws std::runtime_error for any other text.
sockaddr_in ipv4(const std::string& host, int port);
// The `index`th loopback address from 127.0.0.2 on.
std::string loopbackAddress(int index);

std::string getRequest(const std::string& path);
std::string postRequest(const std::string& path, const std::string& body);
std::string encodeForm(const Fields& fields);
// With "sign" added, as the game signs.
Fields signedForm(Fields fields, const std::string& key);

// `count` connections from 127.0.0.2 on, `perAddress` from each, the ith sending `opening(i)` and then
// nothing more.
std::vector<Connection> holdOpen(int port, int count, int perAddress,
                                 const std::function<std::string(int)>& opening);
// Every other one sends the start of a request; the rest send nothing at all.
std::vector<Connection> holdIdle(int port, int count, int perAddress);
int closedCount(const std::vector<Connection>& connections, std::chrono::milliseconds patience);

// The time from connecting to the whole reply of a GET, from 127.0.0.1; nothing if it failed.
std::optional<std::chrono::duration<double>> timeFreshRequest(int port);

struct Timings {
    std::vector<double> ms;  // of the answered ones
    int unanswered = 0;      // within 5 s
};

// Times fresh requests (`timeFreshRequest`) one after another, `gap` apart, on a thread of its own
// from its constructor until `stop`.
class FreshRequests {
public:
    FreshRequests(int port, std::chrono::milliseconds gap);
    FreshRequests(const FreshRequests&) = delete;
    FreshRequests& operator=(const FreshRequests&) = delete;
    ~FreshRequests();

    // Once `fewest` have been made, answered or not, or a minute has passed.
    Timings stop(std::size_t fewest = 0);
    std::size_t made() const;

private:
    mutable std::mutex mutex_;
    Timings timings_;
    std::atomic<bool> stopping_ = false;
    std::thread worker_;
};

struct ResultsRun {
    int posted = 0;
    int counted = 0;  // the wins that the server's replies add up to
    int refused = 0;  // replies without the hero, or that count a result twice or not at all
    double seconds = 0;
    Timings fresh;  // of the requests made meanwhile
};

// The kernel's TCP sockets, all of them.
struct KernelTcp {
    int orphans = 0;  // closed by their program, with what they still have to send
    double memoryMiB = 0;
};
KernelTcp kernelTcp();
// Whether the server's end of a loopback connection from `clientPort` to `serverPort` is still open as
// the kernel sees it: false once the server has shut it down or reset it, whatever is still on its way.
bool serverEndOpen(int serverPort, int clientPort);

// The version of the tables that zone 1 serves, which a command must carry to reach the database.
std::string dataVersion(int port, const std::string& key);

// The results that guests posted, by what became of them.
struct PostTally {
    int posted = 0;
    int stored = 0;     // answered with the result counted once
    int notStored = 0;  // answered that nothing was stored
    int cut = 0;        // closed or unanswered, which leaves the guest not knowing
    int other = 0;      // any other answer
};

// `clients` new guests from `from`, each registering as `name` and a number, and then posting battle results
// one after another until `end`, connecting again whenever the server closes its connection.
PostTally postUntil(int port, const std::string& from, int clients, const std::string& name,
                    std::chrono::steady_clock::time_point end, const std::string& key);

// `clients` new guests side by side, each keeping one connection and sending `results` battle results
// one after another, each as soon as the last is answered. Meanwhile another client times fresh
// requests (`timeFreshRequest`), one every millisecond or so.
ResultsRun postResults(int port, int clients, int results, const std::string& key);

}  // namespace vantor::load
