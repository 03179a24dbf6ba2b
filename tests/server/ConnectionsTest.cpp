#include <SQLiteCpp/Database.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <random>
#include <thread>

#include "platform/files/Files.h"
#include "tests/server/ServerFixture.h"
#include "tools/loadtest/Crowd.h"
#include "tools/loadtest/Load.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Limits that any machine can give, whatever its limit of open files, so that the tests find the same.
ServerSettings& withLimits(ServerSettings& settings, unsigned connections, unsigned perAddress) {
    raiseOpenFileLimit();
    settings.mostConnections = connections;
    settings.mostConnectionsPerAddress = perAddress;
    return settings;
}

// A device whose receive buffer is as small as a phone's, reading at a pace of its own.
class Device {
public:
    // A buffer of 0 leaves the kernel's own.
    Device(int port, int receiveBuffer, const std::string& from = "127.0.0.1")
        : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        if (receiveBuffer) setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        const auto here = load::ipv4(from, 0);
        bind(socket_, reinterpret_cast<const sockaddr*>(&here), sizeof here);
        const auto server = load::ipv4("127.0.0.1", port);
        if (connect(socket_, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0)
            throw std::runtime_error("cannot connect");
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() { close(socket_); }

    void send(const std::string& bytes) const { ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    void halfClose() const { shutdown(socket_, SHUT_WR); }
    // Reads `most` bytes every `gap` until the first response is whole or the connection ends.
    void readAtPace(std::size_t most, std::chrono::milliseconds gap) {
        while (!load::responseLength(received) && read(most)) std::this_thread::sleep_for(gap);
    }
    // Up to `most` bytes, waiting up to a second for the first; false once the connection has ended.
    bool read(std::size_t most) {
        std::string piece(most, '\0');
        pollfd ready{.fd = socket_, .events = POLLIN};
        if (poll(&ready, 1, 1000) != 1) return true;
        const auto got = recv(socket_, piece.data(), most, 0);
        if (got <= 0) {
            reset_ = got < 0 && errno == ECONNRESET;
            return false;
        }
        received.append(piece, 0, static_cast<std::size_t>(got));
        return true;
    }
    // Whether the server has ended the connection, without reading what it sent.
    bool ended() const {
        pollfd state{.fd = socket_, .events = POLLRDHUP};
        return poll(&state, 1, 0) == 1 && (state.revents & (POLLHUP | POLLERR | POLLRDHUP));
    }
    // Whether the server ended it abortively, leaving nothing of its answer queued.
    bool reset() const { return reset_; }

    std::string received;

private:
    int socket_;
    bool reset_ = false;
};

class ConnectionsTest : public ServerFixture {
protected:
    // With a table that no buffer of a connection holds, so that a slow reader keeps its answer waiting.
    ConnectionsTest() : server((addLargeTable(), withLimits(settings, 512, 128))) {}

    // And one that the kernel takes whole, so that its client's pace shows only once it is all sent.
    void addLargeTable() const {
        for (const auto& [name, size] : {std::pair{"sys_large.txt", 1 << 20}, {"sys_medium.txt", 24 << 10}}) {
            std::string text = "large\nid\tfiller\n1\t";
            std::minstd_rand random(1);
            while (text.size() < static_cast<std::size_t>(size))
                text += static_cast<char>('!' + random() % 90);
            replaceFile(settings.tablesFolder / name, text + "\n");
        }
    }

    // The status and body of the reply to exactly these bytes.
    load::Reply exchange(const std::string& request) {
        load::Connection connection("127.0.0.1", server.port());
        connection.send(request);
        return load::parse(connection.response().value_or(""));
    }

    LocalServer server;
};

TEST_F(ConnectionsTest, IdleAndSlowClientsNeitherDelayOthersNorStay) {
    const auto held = load::holdIdle(server.port(), 300, 100);
    const auto fresh = load::timeFreshRequest(server.port());
    ASSERT_TRUE(fresh.has_value());
    EXPECT_LT(fresh->count(), 2.0);
    EXPECT_EQ(load::closedCount(held, 0ms), 0);
    EXPECT_EQ(load::closedCount(held, 10s), 300);
}

TEST_F(ConnectionsTest, OneAddressCannotTakeEveryConnection) {
    // Which of them is turned away depends on the order in which the threads take them.
    const auto held = load::holdIdle(server.port(), 129, 129);
    EXPECT_EQ(load::closedCount(held, 1s), 1);
    EXPECT_TRUE(load::timeFreshRequest(server.port()).has_value());

    // Unless it is told otherwise, the server takes a 64th of its connections from one address.
    settings.mostConnections = 1024;
    settings.mostConnectionsPerAddress = 0;
    const LocalServer usual(settings);
    EXPECT_EQ(load::closedCount(load::holdIdle(usual.port(), 20, 20), 1s), 4);
}

TEST_F(ConnectionsTest, ACrowdHoldingConnectionsInEverySlowWayLeavesRoomForNewcomers) {
    // More than the server takes, from more addresses than it takes to fill it, each client connecting
    // again as soon as it is closed.
    const LocalServer crowded(withLimits(settings, 200, 20));
    const load::Crowd crowd(crowded.port(), 400, 16);
    std::this_thread::sleep_for(1500ms);

    // A client that waits half a second before its request, as a slow phone may, keeps its place: its
    // address holds one, and others hold many.
    auto slowStarters = std::async(std::launch::async, [&] {
        int answered = 0;
        for (int i = 0; i < 10; ++i) {
            load::Connection slow("127.0.0.1", crowded.port());
            std::this_thread::sleep_for(500ms);
            slow.send(load::getRequest("/Vantor/vantor_zone.txt"));
            answered += slow.response(2s).has_value();
        }
        return answered;
    });
    // The server answers at once; the bound leaves room for a machine that is busy with other work.
    std::chrono::duration<double> slowest{};
    for (int i = 0; i < 50; ++i) {
        const auto fresh = load::timeFreshRequest(crowded.port());
        ASSERT_TRUE(fresh.has_value()) << i;
        slowest = std::max(slowest, *fresh);
    }
    EXPECT_LT(slowest.count(), 1.0);
    EXPECT_EQ(slowStarters.get(), 10);
}

TEST_F(ConnectionsTest, AStalledWriterBesideACrowdLeavesRoomAndAnswersEveryCommand) {
    const LocalServer crowded(withLimits(settings, 100, 20));
    TestClient device{.url = crowded.baseUrl()};
    const auto version = device.checkVersion().at("ver").get<std::string>();
    // Another program holds the database, as a backup would, while more clients post than there are places.
    std::promise<void> held;
    std::thread backup([&] {
        SQLite::Database db((settings.dataFolder / ".server/accounts.db").string(), SQLite::OPEN_READWRITE);
        db.exec("BEGIN EXCLUSIVE");
        held.set_value();
        std::this_thread::sleep_for(8s);
    });
    held.get_future().wait();
    const load::Crowd posting(
        crowded.port(), 300, 15, {load::Hold::posting},
        load::commandOf(
            {{"cver", "1.0"}, {"fver", version}, {"rr", "1"}, {"m", "login"}, {"pid", "nobody"}}));

    // A device's own commands meanwhile are answered well within its patience: that nothing was stored,
    // or, once the lock is gone, what was.
    auto commands = std::async(std::launch::async, [&device] {
        std::vector<std::pair<nlohmann::json, std::chrono::duration<double>>> replies;
        for (int i = 0; i < 3; ++i) {
            const auto start = std::chrono::steady_clock::now();
            auto reply = device.call({{"m", "login"}, {"pid", "nobody"}});
            replies.emplace_back(std::move(reply), std::chrono::steady_clock::now() - start);
        }
        return replies;
    });
    // Commands that wait for the writer neither fill the server nor keep a newcomer waiting.
    std::chrono::duration<double> slowest{};
    int unanswered = 0;
    for (int i = 0; i < 60; ++i) {
        const auto fresh = load::timeFreshRequest(crowded.port());
        fresh ? void(slowest = std::max(slowest, *fresh)) : void(++unanswered);
        std::this_thread::sleep_for(100ms);
    }
    backup.join();
    EXPECT_EQ(unanswered, 0);
    EXPECT_LT(slowest.count(), 1.0);
    for (const auto& [reply, time] : commands.get()) {
        EXPECT_THAT(reply,
                    testing::AnyOf(refusal(ErrorCode::storageFailed), refusal(ErrorCode::unknownPlayer)));
        EXPECT_LT(time, 10s);
    }
    EXPECT_TRUE(device.registerGuest().contains("token"));
}

TEST_F(ConnectionsTest, NoSlowClientKeepsItsConnection) {
    // A reader far below any real link loses its connection, and a crowded server closes a kept connection
    // after its answer, however quickly its requests came.
    const load::Crowd readers(server.port(), 8, 1, {load::Hold::slowReading});
    const LocalServer crowded(withLimits(settings, 8, 8));
    const load::Crowd tricklers(crowded.port(), 8, 1, {load::Hold::trickling});
    const auto closed = [](const load::Crowd& crowd, load::Hold kind) {
        return crowd.counts()[std::size_t(kind)].closed;
    };
    // A request takes 3.5 s and a reader's pace is judged over 4 s windows, so 10 s will do on a quiet
    // machine; a busy one may take longer.
    const auto end = std::chrono::steady_clock::now() + 30s;
    while ((closed(readers, load::Hold::slowReading) < 8 || closed(tricklers, load::Hold::trickling) < 8) &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(100ms);
    EXPECT_GE(closed(readers, load::Hold::slowReading), 8);
    EXPECT_GE(closed(tricklers, load::Hold::trickling), 8);

    // Nor does a quick one for good.
    load::Connection kept("127.0.0.1", server.port());
    int answered = 0;
    for (std::optional<std::string> response; answered < 200; ++answered) {
        kept.send(load::getRequest("/Vantor/vantor_zone.txt"));
        if (!(response = kept.response()) || response->find("Connection: close") != std::string::npos) break;
    }
    EXPECT_LT(answered, 200);
    EXPECT_TRUE(kept.closedByServer(1s));
}

TEST_F(ConnectionsTest, AnAnswerIsCutForItsPaceAloneAndLeavesNothingQueued) {
    using Clock = std::chrono::steady_clock;
    const auto request = load::getRequest("/zone1/update/sys_large.txt");
    // One that stops reading loses its connection within about two windows, and what it did not take is
    // dropped with it rather than left to the kernel: an answer still going out, and one that the kernel
    // holds whole for it.
    const auto stall = [&](const std::string& table) {
        return std::async(std::launch::async, [&, table] {
            Device device(server.port(), 4096);
            device.send(load::getRequest("/zone1/update/" + table));
            const auto start = Clock::now();
            while (!device.ended() && Clock::now() - start < 20s) std::this_thread::sleep_for(100ms);
            const auto held = Clock::now() - start;
            while (device.read(65536)) continue;
            return std::tuple(held, device.received.size(), device.reset());
        });
    };
    std::vector<std::future<std::tuple<Clock::duration, std::size_t, bool>>> stalled;
    for (const char* table : {"sys_large.txt", "sys_medium.txt"}) stalled.push_back(stall(table));

    // A phone on a slow link: a small window, and 8 KiB a second for longer than any fixed deadline for a
    // whole answer would allow; then the rest at once.
    Device phone(server.port(), 16 * 1024);
    phone.send(request);
    for (int second = 0; second < 10; ++second) {
        phone.read(8192);
        std::this_thread::sleep_for(1s);
    }
    while (phone.received.size() < load::responseLength(phone.received) ||
           !load::responseLength(phone.received))
        if (!phone.read(1 << 20)) break;
    EXPECT_EQ(load::parse(phone.received).body, readFile(settings.tablesFolder / "sys_large.txt"));

    // And one that takes an answer that the kernel holds whole slowly, through a small window, for longer
    // than the wait between requests.
    Device slow(server.port(), 4096);
    slow.send(load::getRequest("/zone1/update/sys_medium.txt"));
    while (!load::responseLength(slow.received) && slow.read(1024)) std::this_thread::sleep_for(250ms);
    EXPECT_EQ(load::parse(slow.received).body, readFile(settings.tablesFolder / "sys_medium.txt"));

    for (auto& device : stalled) {
        const auto [held, received, reset] = device.get();
        EXPECT_GT(held, 3s);
        EXPECT_LT(held, 12s);
        EXPECT_TRUE(reset);
        EXPECT_LT(received, 20u * 1024);
    }
}

TEST_F(ConnectionsTest, EveryClientGetsItsWholeAnswerHoweverItAsksToClose) {
    // The server closes after the answer, as each of these asks, yet only once its client has taken it.
    const auto shaped = [](const std::string& table, const std::string& shape) {
        const auto path = "/zone1/update/" + table;
        if (shape == "HTTP/1.0") return "GET " + path + " HTTP/1.0\r\n\r\n";
        if (shape == "Connection: close")
            return "GET " + path + " HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n";
        return load::getRequest(path);
    };
    struct Reader {
        std::string table;
        int window;  // 0 for the kernel's own
        std::size_t perRead;
    };
    // A phone through a small window at 4 KiB a second, and a quick reader of a table that no window holds.
    const std::vector<Reader> readers{{"sys_medium.txt", 4096, 1024}, {"sys_large.txt", 0, 64 << 10}};
    std::vector<std::pair<std::string, std::future<std::pair<std::string, bool>>>> tries;
    for (const auto& [table, window, perRead] : readers)
        for (const std::string shape : {"Connection: close", "HTTP/1.0", "half-closed", "kept"})
            tries.emplace_back(table + ", " + shape,
                               std::async(std::launch::async, [&, table, window, perRead, shape] {
                                   Device device(server.port(), window);
                                   device.send(shaped(table, shape));
                                   if (shape == "half-closed") device.halfClose();
                                   std::this_thread::sleep_for(500ms);
                                   device.readAtPace(perRead, 250ms);
                                   return std::pair(load::parse(device.received).body, device.reset());
                               }));
    for (auto& [name, tried] : tries) {
        const auto [body, reset] = tried.get();
        const auto whole = readFile(settings.tablesFolder / name.substr(0, name.find(','))).value();
        EXPECT_EQ(body.size(), whole.size()) << name;
        EXPECT_TRUE(body == whole) << name;
        EXPECT_FALSE(reset) << name;
    }
}

TEST_F(ConnectionsTest, AClientThatHalfClosesAfterItsRequestGetsItsAnswerAndAPromptClose) {
    const auto version = load::dataVersion(server.port(), kLocalSignKey);
    const auto registration =
        load::commandOf({{"cver", "1.0"}, {"fver", version}, {"rr", "1"}, {"m", "reg"}, {"name", "guest"}});
    for (const auto& request : {registration, load::getRequest("/Vantor/vantor_zone.txt")})
        for (int i = 0; i < 20; ++i) {
            Device device(server.port(), 0);
            device.send(request);
            device.halfClose();
            device.readAtPace(65536, 0ms);
            const auto answered = std::chrono::steady_clock::now();
            while (device.read(65536)) continue;
            EXPECT_EQ(load::parse(device.received).status, 200) << request;
            // At once, or within a second where its close came only as the answer went out.
            EXPECT_LT(std::chrono::steady_clock::now() - answered, 1500ms) << request;
        }
}

TEST_F(ConnectionsTest, AnAnswerItsClientHasYetToTakeKeepsItsPlaceAfterTheClose) {
    const LocalServer few(withLimits(settings, 64, 8));
    // Clients that ask to close and never read: the server has sent all it can and let go of each, yet
    // each keeps its place of their address until it is reset, so that one address holds no more.
    const std::string from = "127.0.0.9";
    std::vector<std::unique_ptr<Device>> stalled;
    for (int i = 0; i < 8; ++i) {
        stalled.push_back(std::make_unique<Device>(few.port(), 4096, from));
        stalled.back()->send(
            "GET /zone1/update/sys_medium.txt HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    }
    std::this_thread::sleep_for(1s);
    const auto served = [&](const std::string& address) {
        Device device(few.port(), 0, address);
        device.send(load::getRequest("/Vantor/vantor_zone.txt"));
        device.readAtPace(65536, 0ms);
        return load::parse(device.received).status == 200;
    };
    EXPECT_FALSE(served(from));
    EXPECT_TRUE(served("127.0.0.10"));

    for (auto& device : stalled) {
        const auto start = std::chrono::steady_clock::now();
        while (!device->ended() && std::chrono::steady_clock::now() - start < 20s)
            std::this_thread::sleep_for(100ms);
        while (device->read(65536)) continue;
        EXPECT_TRUE(device->reset());
        EXPECT_LT(device->received.size(), 20u * 1024);
    }
    EXPECT_TRUE(served(from));
}

TEST_F(ConnectionsTest, ACrowdOfOneConnectionAnAddressLeavesRoomForNewcomers) {
    // More slow clients than places, each from an address of its own and connecting again once cut: a
    // newcomer takes the place that has waited longest, so that a quick request is answered before its
    // turn comes.
    const LocalServer crowded(withLimits(settings, 100, 20));
    const load::Crowd crowd(crowded.port(), 150, 150, {load::Hold::slowHeaders});
    std::this_thread::sleep_for(1500ms);
    int answered = 0;
    for (int i = 0; i < 100; ++i) answered += load::timeFreshRequest(crowded.port()).has_value();
    EXPECT_GE(answered, 99);
}

TEST_F(ConnectionsTest, PlayersBehindOneAddressBesideACrowdOfFewerAnAddressAreServed) {
    // A household or a carrier's shared address, whose players together hold more places than each address
    // of the crowd does: it gives up places first, yet at least half its players' requests are answered.
    const LocalServer crowded(withLimits(settings, 100, 20));
    const load::Crowd crowd(crowded.port(), 150, 30, {load::Hold::slowHeaders});
    std::this_thread::sleep_for(1500ms);
    std::vector<std::future<int>> players;
    for (int player = 0; player < 8; ++player)
        players.push_back(std::async(std::launch::async, [&] {
            int answered = 0;
            for (int i = 0; i < 10; ++i) {
                load::Connection connection("127.0.0.200", crowded.port());
                connection.send(load::getRequest("/Vantor/vantor_zone.txt"));
                answered += load::parse(connection.response().value_or("")).status == 200;
            }
            return answered;
        }));
    int answered = 0;
    for (auto& player : players) answered += player.get();
    EXPECT_GE(answered, 40);
}

TEST_F(ConnectionsTest, ARequestThatTricklesInIsCutOff) {
    // Never silent for long enough to be dropped as idle, yet its headers never end.
    load::Connection trickling("127.0.0.1", server.port());
    const auto start = std::chrono::steady_clock::now();
    const std::string request =
        "GET /Vantor/vantor_zone.txt HTTP/1.1\r\nHost: a\r\nX-Slow: " + std::string(60, 'x');
    std::size_t sent = 0;
    while (sent < request.size() && !trickling.closedByServer(500ms))
        trickling.send(request.substr(sent++, 1));
    const auto held = std::chrono::steady_clock::now() - start;
    EXPECT_GT(held, 4s);
    EXPECT_LT(held, 10s);
    EXPECT_LT(sent, request.size());

    // A kept connection waits for its next request under the same rule, and an answered one is not cut.
    load::Connection kept("127.0.0.1", server.port());
    for (int round = 0; round < 4; ++round) {
        kept.send(load::getRequest("/Vantor/vantor_zone.txt"));
        ASSERT_TRUE(kept.response().has_value()) << round;
        std::this_thread::sleep_for(1500ms);
    }
}

TEST_F(ConnectionsTest, StopsAtOnceBesideSilentClients) {
    auto other = std::make_unique<LocalServer>(settings);
    const auto held = load::holdIdle(other->port(), 20, 10);
    const auto start = std::chrono::steady_clock::now();
    other.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(load::closedCount(held, 1s), 20);
}

TEST_F(ConnectionsTest, StopsWhileWritesWaitAndKeepsWhatItAnswered) {
    auto other = std::make_unique<LocalServer>(settings);
    constexpr std::size_t count = 16;
    PostingGuests guests(other->baseUrl(), kLocalSignKey, count, 400);
    guests.awaitAnswered(300);
    other.reset();
    const auto database = settings.dataFolder / ".server/accounts.db";
    // An answer written as the connection closes may still be lost on its way: at most one a guest.
    const std::size_t stored = guests.expectEachAnsweredStoredOnce(database, server.baseUrl());
    EXPECT_GE(stored, guests.answered());
    EXPECT_LE(stored, guests.answered() + count);
}

TEST_F(ConnectionsTest, StopsPromptlyWhileTheDatabaseIsLocked) {
    auto other = std::make_unique<LocalServer>(withLimits(settings, 8, 8));
    const auto version = TestClient{.url = other->baseUrl()}.checkVersion().at("ver").get<std::string>();
    std::promise<void> held, released;
    std::thread backup([&] {
        SQLite::Database db((settings.dataFolder / ".server/accounts.db").string(), SQLite::OPEN_READWRITE);
        db.exec("BEGIN EXCLUSIVE");
        held.set_value();
        released.get_future().wait();
    });
    held.get_future().wait();
    const load::Crowd posting(
        other->port(), 40, 8, {load::Hold::posting},
        load::commandOf(
            {{"cver", "1.0"}, {"fver", version}, {"rr", "1"}, {"m", "login"}, {"pid", "nobody"}}));
    std::this_thread::sleep_for(2500ms);
    // The commit under way gives up on the lock; every command behind it is told that nothing was stored.
    const auto start = std::chrono::steady_clock::now();
    other.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 6s);
    released.set_value();
    backup.join();
}

TEST_F(ConnectionsTest, AnswersRawRequests) {
    const auto form = [](std::size_t length) {
        return load::postRequest("/Advertise/add.jsp", "code=" + std::string(length - 5, 'x'));
    };
    const std::vector<std::pair<std::string, int>> cases{
        {form(8192), 200},
        {form(8193), 413},
        {"DELETE /Vantor/vantor_zone.txt HTTP/1.1\r\nHost: a\r\n\r\n", 404},
        {"GET /zone1/update/%2e%2e/%2e%2e/data/.server/accounts.db HTTP/1.1\r\nHost: a\r\n\r\n", 404},
    };
    for (const auto& [request, status] : cases)
        EXPECT_EQ(exchange(request).status, status) << request.substr(0, 60);

    // A body of unknown length is cut off once it is too long.
    load::Connection streaming("127.0.0.1", server.port());
    streaming.send("POST /Advertise/add.jsp HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n" +
                   fmt::format("{:x}\r\n{}\r\n0\r\n\r\n", 9000, std::string(9000, 'x')));
    EXPECT_TRUE(streaming.closedByServer(1s));

    // Without a Host header, the zones are where the client reached us.
    for (const char* request : {"GET /Vantor/vantor_zone.txt HTTP/1.0\r\n\r\n",
                                "GET /Vantor/vantor_zone.txt HTTP/1.1\r\nHost:\r\n\r\n"})
        EXPECT_THAT(exchange(request).body,
                    HasSubstr(fmt::format("\thttp://127.0.0.1:{}/zone1/\t", server.port())));
}

TEST_F(ConnectionsTest, RefusesABodyWhoseEndIsInDoubtAndClosesItsConnection) {
    // Each body is followed by a request that only a wrong reading of its framing would find.
    const std::string hidden = load::getRequest("/Vantor/vantor_zone.txt");
    const auto post = [&](const std::string& headers,
                          const std::string& body = "8\r\ncode=abc\r\n0\r\n\r\n") {
        return "POST /Advertise/add.jsp HTTP/1.1\r\nHost: a\r\n" + headers + "\r\n" + body + hidden;
    };
    struct Case {
        std::string request;
        int status;
        bool closes;
    };
    const std::vector<Case> cases{
        {post("Content-Length: 8\r\nContent-Length: 3\r\n", "code=abc"), 400, true},
        {post("Content-Length: 8\r\nContent-Length: 8\r\n", "code=abc"), 200, false},
        {post("Content-Length: 20\r\nTransfer-Encoding: chunked\r\n"), 400, true},
        {post("Transfer-Encoding: chunked\r\nContent-Length: 20\r\n"), 400, true},
        {post("Transfer-Encoding: gzip\r\n", "code=abc"), 501, true},
        {post("Transfer-Encoding: gzip, chunked\r\n"), 501, true},
        {post("Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n"), 400, true},
        {post("Transfer-Encoding: Chunked\r\n"), 200, false},
        {"POST /Advertise/add.jsp HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n8\r\ncode=abc\r\n0\r\n\r\n",
         400, true},
        // Whitespace in a name, and a folded line, make headers that a proxy may read otherwise.
        {post("Content-Length : 8\r\n", "code=abc"), 400, true},
        {post("Transfer-Encoding : chunked\r\nContent-Length: 20\r\n"), 400, true},
        {"GET /Vantor/vantor_zone.txt HTTP/1.1\r\nHost\t: a\r\n\r\n" + hidden, 400, true},
        {"POST /Advertise/add.jsp HTTP/1.1\r\n Content-Length: 8\r\nHost: a\r\n\r\ncode=abc" + hidden, 400,
         true},
        {post("Content-Length:\r\n 8\r\n", "code=abc"), 400, true},
        {post("X-Note: a\r\n\tb\r\nTransfer-Encoding: chunked\r\n"), 400, true},
        // The library reads chunks only where the value is that word alone, and otherwise reads to the end.
        {post("Transfer-Encoding: chunked \r\n"), 400, true},
        {post("Transfer-Encoding: chunked,\r\n"), 400, true},
        {post("Transfer-Encoding: , chunked\r\n"), 400, true},
        {post("Transfer-Encoding: \t chunked\r\nX-Empty:\r\n"), 200, false},
        // The library hands a path on as a C string, so a decoded NUL would cut it to the name of a table.
        {load::getRequest("/zone1/update/sys_hero.txt%00.zip"), 404, false},
        {load::getRequest("/zone1/update/sys_hero.txt%00"), 404, false},
        {load::getRequest("/zone1/update/sys_hero%2etxt"), 200, false},
    };
    for (const auto& [request, status, closes] : cases) {
        load::Connection connection("127.0.0.1", server.port());
        connection.send(request);
        EXPECT_EQ(load::parse(connection.response().value_or("")).status, status) << request;
        EXPECT_EQ(connection.closedByServer(closes ? 1000ms : 100ms), closes) << request;
    }
}

TEST(DecodeForm, DecodesEachFieldAndKeepsRepeats) {
    const std::vector<std::pair<std::string, FormFields>> cases{
        {"", {}},
        {"b=x+y%21&a=1", {{"a", "1"}, {"b", "x y!"}}},
        {"a=1&a=1&a=2", {{"a", "1"}, {"a", "1"}, {"a", "2"}}},
        {"a=b=c&k&=v&&", {{"a", "b=c"}, {"k", ""}}},
        {"%zz=%4&%E6%9E%AB=%e6%9e%ab", {{"%zz", "%4"}, {"枫", "枫"}}},
    };
    for (const auto& [body, fields] : cases) EXPECT_EQ(decodeForm(body), fields) << body;
}

TEST_F(ConnectionsTest, RefusesAFoldOrABareCarriageReturnInAHeadOfAnySize) {
    // Where the library keeps a folded name depends on the head's size, so each shape comes in sizes from
    // well below where its buffer grows to well beyond; a connection's memory holds 16 KiB.
    const std::string hidden = load::getRequest("/Vantor/vantor_zone.txt");
    // Exactly `size` bytes up to the body, padded by a header before `headers`.
    const auto head = [](std::size_t size, const std::string& headers) {
        const std::string start = "POST /Advertise/add.jsp HTTP/1.1\r\nHost: a\r\nX-Pad: ";
        const auto end = "\r\n" + headers + "\r\n";
        return start + std::string(size - start.size() - end.size(), 'p') + end;
    };
    struct Shape {
        std::string headers, body;
        bool served;
    };
    const std::vector<Shape> shapes{
        {"Content-Length: 8\r\nX-Tab: a\t b \t\r\nX-Empty:\r\nX-Spaced: \t\r\n", "code=abc", true},
        // Folded, the length is none to the library, and the body a request of its own.
        {fmt::format("Content-Length:\r\n {}\r\n", hidden.size()), hidden, false},
        {fmt::format("Content-Length:    \r\n {}\r\n", hidden.size()), hidden, false},
        {"Content-Length: 8\r\nX-Note: a\r\n\tb\r\n", "code=abc", false},
        {"Content-Length: 8\r\nX-Note: a\r\n \r\n", "code=abc", false},
        {"X-Note: a\r\n b\r\n c\r\nContent-Length: 8\r\n", "code=abc", false},
        {"Content-Length: 8\r\nX-Note: a\rb\r\n", "code=abc", false},
        {"Content-Length: 8\r\nX-Note: a\r\r\n", "code=abc", false},
        {"Content-Length: 8\r\nX-Note:\r\r\n", "code=abc", false},
    };
    for (const std::size_t size : {1024, 8200, 8400, 8575, 9600, 10750, 12288})
        for (const auto& [headers, body, served] : shapes) {
            load::Connection connection("127.0.0.1", server.port());
            connection.send(head(size, headers) + body + hidden);
            const auto shown = fmt::format("{} bytes: {:?}", size, headers);
            EXPECT_EQ(load::parse(connection.response().value_or("")).status, served ? 200 : 400) << shown;
            EXPECT_EQ(connection.closedByServer(served ? 100ms : 1000ms), !served) << shown;
        }
}

}  // namespace
}  // namespace vantor
