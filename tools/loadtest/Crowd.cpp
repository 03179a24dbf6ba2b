#include "tools/loadtest/Crowd.h"

#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "server/LocalServer.h"
#include "tools/loadtest/Load.h"

namespace vantor::load {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kNever = Clock::time_point::max();
// How often the clients take their next steps.
constexpr auto kTick = 10ms;

const std::string kTrickled = "GET /trickle HTTP/1.1\r\nHost: a\r\n\r\n";
constexpr auto kTrickleTime = 3500ms;
const std::string kSlowStart = "GET /zone1/update/file.zip HTTP/1.1\r\nHost: a\r\nX-Slow: ";
constexpr auto kHeaderPace = 1s;
// The largest answers, asked for all at once, so that they fill the buffers of both ends.
constexpr int kPipelined = 200;
// Far below any real link, as an attacker reads to keep the server's answers waiting: a small window,
// so that the server's writes stall at once, and then a trickle through it.
constexpr int kReceiveWindow = 4096;
constexpr auto kReadPace = 1s;
constexpr std::size_t kReadBytes = 1024;
struct Client {
    Hold kind;
    sockaddr_in from;
    int socket = -1;
    bool connected = false;
    Clock::time_point next;  // of its next step
    std::size_t sent = 0;    // of the trickled request
    std::string received;
};

// Whether it reads its answers whole, as they come.
bool readsAnswers(Hold kind) {
    return kind == Hold::trickling || kind == Hold::posting;
}

// Whether it leaves what comes in the kernel's buffers, at least until its clock says otherwise.
bool readsNothing(Hold kind) {
    return kind == Hold::slowReading || kind == Hold::stalled;
}

}  // namespace

struct Crowd::Running {
    Running(int port, int count, int addresses, const std::vector<Hold>& kinds, std::string command)
        : server(ipv4("127.0.0.1", port)), posted(std::move(command)), epoll(epoll_create1(EPOLL_CLOEXEC)) {
        if (epoll < 0 || kinds.empty() || addresses < 1) {
            if (epoll >= 0) close(epoll);
            throw std::runtime_error("cannot start a crowd");
        }
        clients.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            clients.push_back({.kind = kinds[static_cast<std::size_t>(i) % kinds.size()],
                               .from = ipv4(loopbackAddress(i % addresses), 0),
                               .next = Clock::now()});
        worker = std::thread([this] { run(); });
    }
    ~Running() {
        stopping = true;
        worker.join();
        for (auto& client : clients)
            if (client.socket >= 0) close(client.socket);
        close(epoll);
    }

    void count(const Client& client, int HoldCounts::*figure, int change) {
        const std::lock_guard lock(mutex);
        counts[static_cast<std::size_t>(client.kind)].*figure += change;
    }

    void connect(Client& client, Clock::time_point now) {
        client.socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int on = 1;
        setsockopt(client.socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
        // The window is agreed as the connection opens, so it is set before.
        if (client.kind == Hold::slowReading)
            setsockopt(client.socket, SOL_SOCKET, SO_RCVBUF, &kReceiveWindow, sizeof kReceiveWindow);
        epoll_event event{.events = EPOLLOUT | EPOLLRDHUP, .data = {.ptr = &client}};
        const bool started =
            client.socket >= 0 &&
            bind(client.socket, reinterpret_cast<const sockaddr*>(&client.from), sizeof client.from) == 0 &&
            (::connect(client.socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0 ||
             errno == EINPROGRESS) &&
            epoll_ctl(epoll, EPOLL_CTL_ADD, client.socket, &event) == 0;
        if (!started) return failed(client, now);
        count(client, &HoldCounts::connects, 1);
        client.next = kNever;
    }

    // Out of sockets or ports: it tries again a little later.
    void failed(Client& client, Clock::time_point now) {
        if (client.socket >= 0) close(client.socket);
        client.socket = -1;
        client.next = now + 100ms;
    }

    void connected(Client& client, Clock::time_point now) {
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(client.socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
            return failed(client, now);
        client.connected = true;
        count(client, &HoldCounts::open, 1);
        // A slow reader is woken by its clock alone, or it would be woken for ever by what it leaves unread.
        epoll_event event{.events = EPOLLRDHUP | (readsNothing(client.kind) ? 0u : EPOLLIN),
                          .data = {.ptr = &client}};
        epoll_ctl(epoll, EPOLL_CTL_MOD, client.socket, &event);
        client.sent = 0;
        client.received.clear();
        client.next = kNever;
        switch (client.kind) {
            case Hold::idle: break;
            case Hold::slowHeaders:
                send(client, kSlowStart);
                client.next = now + kHeaderPace;
                break;
            case Hold::trickling: client.next = now; break;
            case Hold::slowReading: {
                std::string requests;
                for (int i = 0; i < kPipelined; ++i) requests += getRequest("/zone1/update/file.zip");
                send(client, requests);
                client.next = now + kReadPace;
                break;
            }
            case Hold::posting:
            case Hold::stalled: send(client, posted);
        }
    }

    // Closed by the server: it connects again at once.
    void lost(Client& client, Clock::time_point now) {
        close(client.socket);
        client.socket = -1;
        client.connected = false;
        count(client, &HoldCounts::open, -1);
        count(client, &HoldCounts::closed, 1);
        connect(client, now);
    }

    bool send(Client& client, std::string_view bytes) {
        return ::send(client.socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0 || errno == EAGAIN;
    }

    // False once the server has closed its end.
    bool receive(Client& client, std::size_t most) {
        char bytes[16384];
        while (most > 0) {
            const auto got = recv(client.socket, bytes, std::min(most, sizeof bytes), MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN)) return false;
            if (got < 0) return true;
            if (readsAnswers(client.kind)) client.received.append(bytes, static_cast<std::size_t>(got));
            most -= static_cast<std::size_t>(got);
        }
        return true;
    }

    void ready(Client& client, std::uint32_t events, Clock::time_point now) {
        if (!client.connected) return (events & EPOLLOUT) ? connected(client, now) : failed(client, now);
        const bool reading = !readsNothing(client.kind);
        const bool open = reading ? receive(client, SIZE_MAX) : !(events & (EPOLLRDHUP | EPOLLHUP));
        // Answered: the next request starts on the same connection. An answer counts even when the
        // server's close came with it.
        const bool waiting = client.kind == Hold::posting || client.sent == kTrickled.size();
        if (readsAnswers(client.kind) && waiting && responseLength(client.received)) {
            count(client, &HoldCounts::answered, 1);
            if (client.received.find("\"error_code\"") != std::string::npos)
                count(client, &HoldCounts::refused, 1);
            client.received.clear();
            client.sent = 0;
            if (client.kind == Hold::trickling) client.next = now;
            if (open && client.kind == Hold::posting && !send(client, posted)) return lost(client, now);
        }
        if (!open) lost(client, now);
    }

    void step(Client& client, Clock::time_point now) {
        if (client.socket < 0) return connect(client, now);
        bool open = true;
        switch (client.kind) {
            case Hold::idle: client.next = kNever; break;
            case Hold::slowHeaders:
                open = send(client, "x");
                client.next = now + kHeaderPace;
                break;
            case Hold::trickling:
                open = send(client, std::string_view(kTrickled).substr(client.sent++, 1));
                client.next = client.sent < kTrickled.size()
                                  ? now + kTrickleTime / static_cast<int>(kTrickled.size())
                                  : kNever;
                break;
            case Hold::slowReading:
                open = receive(client, kReadBytes);
                client.next = now + kReadPace;
                break;
            case Hold::posting:
            case Hold::stalled: client.next = kNever;
        }
        if (!open) lost(client, now);
    }

    void run() {
        epoll_event events[256];
        auto nextTick = Clock::now();
        while (!stopping) {
            const int count = epoll_wait(epoll, events, std::size(events), static_cast<int>(kTick.count()));
            auto now = Clock::now();
            for (int i = 0; i < count; ++i)
                ready(*static_cast<Client*>(events[i].data.ptr), events[i].events, now);
            if (now < nextTick) continue;
            nextTick = now + kTick;
            for (auto& client : clients)
                if (client.next <= now) step(client, now);
        }
    }

    const sockaddr_in server;
    const std::string posted;
    const int epoll;
    std::vector<Client> clients;
    mutable std::mutex mutex;
    std::array<HoldCounts, kHoldKinds> counts{};
    std::atomic<bool> stopping = false;
    std::thread worker;
};

Crowd::Crowd(int port, int count, int addresses, std::vector<Hold> kinds, std::string command)
    : running_(std::make_unique<Running>(port, count, addresses, kinds, std::move(command))) {}

std::string commandOf(const std::map<std::string, std::string>& fields) {
    return postRequest("/zone1/gm.action", encodeForm(signedForm(fields, kLocalSignKey)));
}

Crowd::~Crowd() = default;

std::array<HoldCounts, kHoldKinds> Crowd::counts() const {
    const std::lock_guard lock(running_->mutex);
    return running_->counts;
}

}  // namespace vantor::load
