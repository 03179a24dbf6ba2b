#include "tools/loadtest/Load.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/files/Codecs.h"
#include "server/Protocol.h"

namespace vantor::load {
namespace {

using Clock = std::chrono::steady_clock;

std::string percentEncoded(const std::string& text) {
    std::string out;
    for (const unsigned char c : text)
        out += std::isalnum(c) || std::strchr("-._~", c) ? std::string(1, static_cast<char>(c))
                                                         : fmt::format("%{:02X}", c);
    return out;
}

}  // namespace

std::optional<std::size_t> announcedLength(const std::string& bytes) {
    const auto end = bytes.find("\r\n\r\n");
    if (end == std::string::npos) return std::nullopt;
    std::size_t length = 0;
    const auto header = bytes.find("Content-Length:");
    if (header != std::string::npos && header < end) length = std::stoul(bytes.substr(header + 15));
    return end + 4 + length;
}

std::size_t responseLength(const std::string& bytes) {
    const auto length = announcedLength(bytes);
    return length && bytes.size() >= *length ? *length : 0;
}

sockaddr_in ipv4(const std::string& host, int port) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1)
        throw std::runtime_error("not an IPv4 address: " + host);
    return address;
}

std::string loopbackAddress(int index) {
    return fmt::format("127.0.{}.{}", (index + 2) / 256, (index + 2) % 256);
}

Connection::Connection(const std::string& from, int port, int window)
    : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const auto local = ipv4(from, 0);
    const auto server = ipv4("127.0.0.1", port);
    // Leaves the port to connect, which may take one that a closed connection to another server still
    // holds. Bind would look for one that none holds, and after some 20,000 connections that search
    // takes milliseconds, which the timings would count.
    const int later = 1;
    if (socket_ >= 0) setsockopt(socket_, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &later, sizeof later);
    // The window is agreed as the connection opens, so it is set before.
    if (socket_ >= 0 && window > 0) setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    if (socket_ < 0 || bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        connect(socket_, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
        const auto reason = std::strerror(errno);
        if (socket_ >= 0) close(socket_);
        throw std::runtime_error(fmt::format("cannot connect from {}: {}", from, reason));
    }
}

Connection::Connection(Connection&& other) noexcept
    : socket_(std::exchange(other.socket_, -1)), buffered_(std::move(other.buffered_)) {}

Connection::~Connection() {
    if (socket_ >= 0) close(socket_);
}

void Connection::send(const std::string& bytes) const {
    for (std::size_t sent = 0; sent < bytes.size();) {
        const auto count = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return;  // the reply, or its absence, tells the rest
        sent += static_cast<std::size_t>(count);
    }
}

std::optional<std::string> Connection::response(std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    while (responseLength(buffered_) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wait{.fd = socket_, .events = POLLIN};
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        char bytes[16384];
        const auto count = recv(socket_, bytes, sizeof bytes, 0);
        if (count <= 0) return std::nullopt;
        buffered_.append(bytes, static_cast<std::size_t>(count));
    }
    const auto length = responseLength(buffered_);
    auto whole = buffered_.substr(0, length);
    buffered_.erase(0, length);
    return whole;
}

bool Connection::closedByServer(std::chrono::milliseconds patience) const {
    pollfd wait{.fd = socket_, .events = POLLIN};
    if (poll(&wait, 1, static_cast<int>(patience.count())) <= 0) return false;
    char byte;
    return recv(socket_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
}

std::optional<std::string> Connection::take(std::size_t most) {
    std::string bytes(most, '\0');
    std::size_t got = 0;
    while (got < most) {
        const auto count = recv(socket_, bytes.data() + got, most - got, MSG_DONTWAIT);
        if (count == 0 || (count < 0 && errno != EAGAIN)) {
            reset_ = count < 0 && errno == ECONNRESET;
            if (got == 0) return std::nullopt;
            break;
        }
        if (count < 0) break;
        got += static_cast<std::size_t>(count);
    }
    bytes.resize(got);
    return bytes;
}

bool Connection::hungUp() const {
    pollfd wait{.fd = socket_, .events = POLLRDHUP};
    return poll(&wait, 1, 0) > 0 && (wait.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

void Connection::finishSending() const {
    shutdown(socket_, SHUT_WR);
}

int Connection::localPort() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

Reply parse(const std::string& response) {
    Reply reply;
    std::sscanf(response.c_str(), "HTTP/1.%*d %d", &reply.status);
    const auto end = response.find("\r\n\r\n");
    if (end != std::string::npos) reply.body = response.substr(end + 4);
    return reply;
}

std::string getRequest(const std::string& path) {
    return fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", path);
}

std::string postRequest(const std::string& path, const std::string& body) {
    return fmt::format(
        "POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: {}\r\n\r\n{}",
        path, body.size(), body);
}

std::string encodeForm(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += (body.empty() ? "" : "&") + percentEncoded(name) + "=" + percentEncoded(value);
    return body;
}

Fields signedForm(Fields fields, const std::string& key) {
    std::string text;
    for (const auto& [name, value] : fields) text += (text.empty() ? "" : "&") + name + "=" + value;
    fields["sign"] = md5(text + key);
    return fields;
}

std::vector<Connection> holdOpen(int port, int count, int perAddress,
                                 const std::function<std::string(int)>& opening) {
    std::vector<Connection> connections;
    connections.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        connections.emplace_back(loopbackAddress(i / perAddress), port);
        if (const auto bytes = opening(i); !bytes.empty()) connections.back().send(bytes);
    }
    return connections;
}

std::vector<Connection> holdIdle(int port, int count, int perAddress) {
    return holdOpen(port, count, perAddress, [](int i) {
        return i % 2 == 1 ? "POST /zone1/gm.action HTTP/1.1\r\nHost: 127.0.0.1\r\n" : "";
    });
}

int closedCount(const std::vector<Connection>& connections, std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    int closed = 0;
    for (const auto& connection : connections) {
        const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
        closed += connection.closedByServer(std::chrono::duration_cast<std::chrono::milliseconds>(left));
    }
    return closed;
}

std::optional<std::chrono::duration<double>> timeFreshRequest(int port) {
    const auto start = Clock::now();
    Connection connection("127.0.0.1", port);
    connection.send(getRequest("/Vantor/vantor_zone.txt"));
    const auto response = connection.response();
    if (!response || parse(*response).status != 200) return std::nullopt;
    return Clock::now() - start;
}

FreshRequests::FreshRequests(int port, std::chrono::milliseconds gap)
    : worker_([this, port, gap] {
          while (!stopping_) {
              std::optional<std::chrono::duration<double>> time;
              try {
                  time = timeFreshRequest(port);
              } catch (const std::runtime_error&) {
                  // Refused at connecting: unanswered as well.
              }
              {
                  const std::lock_guard lock(mutex_);
                  time ? timings_.ms.push_back(time->count() * 1000) : void(++timings_.unanswered);
              }
              std::this_thread::sleep_for(gap);
          }
      }) {}

FreshRequests::~FreshRequests() {
    stop();
}

std::size_t FreshRequests::made() const {
    const std::lock_guard lock(mutex_);
    return timings_.ms.size() + static_cast<std::size_t>(timings_.unanswered);
}

Timings FreshRequests::stop(std::size_t fewest) {
    const auto end = Clock::now() + std::chrono::minutes(1);
    while (made() < fewest && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    stopping_ = true;
    if (worker_.joinable()) worker_.join();
    const std::lock_guard lock(mutex_);
    return timings_;
}

KernelTcp kernelTcp() {
    std::ifstream sockets("/proc/net/sockstat");
    KernelTcp tcp;
    for (std::string word; sockets >> word;)
        if (word == "orphan")
            sockets >> tcp.orphans;
        else if (word == "mem" && sockets >> tcp.memoryMiB)
            break;                // TCP's line comes first
    tcp.memoryMiB *= 4.0 / 1024;  // pages of 4 KiB
    return tcp;
}

bool serverEndOpen(int serverPort, int clientPort) {
    std::ifstream table("/proc/net/tcp");
    const auto local = fmt::format("0100007F:{:04X}", serverPort);
    const auto remote = fmt::format(":{:04X}", clientPort);
    std::string line;
    std::getline(table, line);  // the headings
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, here, there, state;
        fields >> slot >> here >> there >> state;
        if (here == local && there.ends_with(remote)) return state == "01";  // established
    }
    return false;
}

namespace {

// One guest on one connection, keeping what the replies bring as the game does.
class Guest {
public:
    Guest(int port, std::string key, std::string from = "127.0.0.1")
        : port_(port), key_(std::move(key)), from_(std::move(from)) {}

    nlohmann::json call(const std::string& action, const Fields& fields) {
        auto form = common_;
        form.insert(fields.begin(), fields.end());
        // Closed meanwhile: a request sent now would be lost before the server saw it.
        if (connection_ && connection_->hungUp()) connection_.reset();
        if (!connection_) connection_.emplace(from_, port_);
        connection_->send(postRequest("/zone1/" + action, encodeForm(signedForm(form, key_))));
        const auto response = connection_->response();
        // A server may close a connection after any reply.
        if (!response || response->find("Connection: close\r\n") != std::string::npos) connection_.reset();
        if (!response) return nullptr;
        auto reply = nlohmann::json::parse(parse(*response).body, nullptr, false);
        if (!reply.is_object()) return nullptr;
        if (reply.contains("ver")) common_["fver"] = reply["ver"];
        for (const char* name : {"pid", "token"})
            if (reply.contains(name)) common_[name] = reply[name];
        return reply;
    }

private:
    int port_;
    std::optional<Connection> connection_;
    std::string key_;
    std::string from_;
    Fields common_{{"cver", "1.0"}, {"fver", "0"}, {"rr", "1700000000000"}};
};

// The `i`th battle result of a guest: a win.
nlohmann::json postResult(Guest& guest, int i) {
    return guest.call("gm.action", {{"m", "show"},
                                    {"sid", "3"},
                                    {"htype", "1"},
                                    {"win", "1"},
                                    {"gold", "500"},
                                    {"time", std::to_string(60 + i)},
                                    {"order", fmt::format("20260101{:06}", i)}});
}

// The wins that the replies count, and the results that they did not count exactly once.
std::pair<int, int> fight(Guest& guest, int results) {
    int counted = 0;
    int refused = 0;
    for (int i = 0; i < results; ++i) {
        const auto reply = postResult(guest, i);
        const bool countedOnce =
            reply.is_object() && reply.contains("hero") && reply["hero"]["totalWin"] == i + 1;
        (countedOnce ? counted : refused) += 1;
    }
    return {counted, refused};
}

}  // namespace

std::string dataVersion(int port, const std::string& key) {
    const auto reply = Guest(port, key).call("fver.jsp", {});
    if (!reply.is_object() || !reply.contains("ver")) throw std::runtime_error("no version of the tables");
    return reply["ver"];
}

PostTally postUntil(int port, const std::string& from, int clients, const std::string& name,
                    Clock::time_point end, const std::string& key) {
    const auto post = [&](int index) {
        PostTally tally;
        Guest guest(port, key, from);
        const auto call = [&](const std::string& action, const Fields& fields) {
            try {
                return guest.call(action, fields);
            } catch (const std::runtime_error&) {
                return nlohmann::json();  // refused at connecting
            }
        };
        while (
            Clock::now() < end &&
            !call("gm.action", {{"m", "reg"}, {"name", fmt::format("{} {}", name, index)}}).contains("token"))
            call("fver.jsp", {});
        // A reply counts all the wins stored so far, so one that was cut shows in the next.
        int wins = 0;
        for (int i = 0; Clock::now() < end; ++i) {
            ++tally.posted;
            nlohmann::json reply;
            try {
                reply = postResult(guest, i);
            } catch (const std::runtime_error&) {
            }
            if (!reply.is_object()) {
                ++tally.cut;
            } else if (reply.contains("hero") && reply["hero"]["totalWin"].is_number()) {
                const int counted = reply["hero"]["totalWin"];
                (counted > wins ? tally.stored : tally.other) += 1;
                wins = counted;
            } else {
                (reply.value("error_code", 0) == static_cast<int>(ErrorCode::storageFailed) ? tally.notStored
                                                                                            : tally.other) +=
                    1;
            }
        }
        return tally;
    };
    std::vector<std::future<PostTally>> posters;
    for (int i = 0; i < clients; ++i) posters.push_back(std::async(std::launch::async, post, i));
    PostTally tally;
    for (auto& poster : posters) {
        const auto one = poster.get();
        tally.posted += one.posted;
        tally.stored += one.stored;
        tally.notStored += one.notStored;
        tally.cut += one.cut;
        tally.other += one.other;
    }
    return tally;
}

ResultsRun postResults(int port, int clients, int results, const std::string& key) {
    std::vector<std::unique_ptr<Guest>> guests;
    for (int i = 0; i < clients; ++i) {
        auto& guest = guests.emplace_back(std::make_unique<Guest>(port, key));
        guest->call("fver.jsp", {});
        if (!guest->call("gm.action", {{"m", "reg"}, {"name", fmt::format("guest {}", i)}}).contains("token"))
            throw std::runtime_error("a guest could not register");
    }

    ResultsRun run{.posted = clients * results};
    const auto start = Clock::now();
    FreshRequests fresh(port, std::chrono::milliseconds(1));
    std::vector<std::future<std::pair<int, int>>> fights;
    for (auto& guest : guests)
        fights.push_back(
            std::async(std::launch::async, [&guest, results] { return fight(*guest, results); }));
    for (auto& fought : fights) {
        const auto [counted, refused] = fought.get();
        run.counted += counted;
        run.refused += refused;
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.fresh = fresh.stop();
    return run;
}

}  // namespace vantor::load
