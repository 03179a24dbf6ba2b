#include <fmt/format.h>

#include <thread>

#include "tests/server/ServerFixture.h"
#include "tools/loadtest/Load.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

class ConnectionsTest : public ServerFixture {
protected:
    ConnectionsTest() : server(settings) {}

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
