#include <fmt/format.h>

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

class ConnectionsTest : public ServerFixture {
protected:
    // With a table that no buffer of a connection holds, so that a slow reader keeps its answer waiting.
    ConnectionsTest() : server((addLargeTable(), withLimits(settings, 512, 128))) {}

    void addLargeTable() const {
        std::string text = "large\nid\tfiller\n1\t";
        std::minstd_rand random(1);
        while (text.size() < (1 << 20)) text += static_cast<char>('!' + random() % 90);
        replaceFile(settings.tablesFolder / "sys_large.txt", text + "\n");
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

    // The server answers at once; the bound leaves room for a machine that is busy with other work.
    std::chrono::duration<double> slowest{};
    for (int i = 0; i < 50; ++i) {
        const auto fresh = load::timeFreshRequest(crowded.port());
        ASSERT_TRUE(fresh.has_value()) << i;
        slowest = std::max(slowest, *fresh);
    }
    EXPECT_LT(slowest.count(), 1.0);
}

TEST_F(ConnectionsTest, NoSlowClientKeepsItsConnection) {
    // A reader that takes an answer too slowly loses its connection, and a crowded server closes a kept
    // connection after its answer, however quickly its requests came.
    const load::Crowd readers(server.port(), 8, 1, {load::Hold::slowReading});
    const LocalServer crowded(withLimits(settings, 8, 8));
    const load::Crowd tricklers(crowded.port(), 8, 1, {load::Hold::trickling});
    const auto closed = [](const load::Crowd& crowd, load::Hold kind) {
        return crowd.counts()[std::size_t(kind)].closed;
    };
    // A request takes 3.5 s and an answer at most 5 s, so 8 s will do on a quiet machine; a busy one
    // may take longer.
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

}  // namespace
}  // namespace vantor
