// A scratch folder with tables of its own, and a client that speaks the protocol over real HTTP.
#pragma once

#include <gmock/gmock.h>

#include <atomic>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "server/LocalServer.h"
#include "server/Protocol.h"

namespace vantor {

using Fields = std::map<std::string, std::string>;

// `base` with `changes` written over it.
Fields with(Fields base, const Fields& changes);

// One player's device. Like the game, it keeps the version, id and token that replies bring.
struct TestClient {
    // Empty unless the status is 200.
    std::string get(const std::string& path) const;
    // Sends exactly these fields.
    std::string post(const std::string& path, const Fields& fields) const;
    // The common fields that `fields` lacks added, and signed.
    Fields sign(const Fields& fields) const;
    nlohmann::json call(const Fields& fields, const std::string& action = "gm.action");

    nlohmann::json checkVersion() { return call({}, "fver.jsp"); }
    nlohmann::json registerGuest();
    nlohmann::json login() { return call({{"m", "login"}}); }

    std::string url;
    std::string zone = "/zone1/";
    std::string key = kLocalSignKey;
    Fields common{{"cver", "1.0"}, {"fver", "0"}, {"rr", "1700000000000"}};
};

Fields purchase(int hero);
Fields unlock(int hero, int skill);
Fields result(int hero, bool won, int gold, int seconds, const std::string& order = "202637952");

nlohmann::json refusal(ErrorCode code);
int goldOf(const nlohmann::json& reply);

// Guests that post won battles side by side, each one after another, until the server stops answering or
// each has posted `most`.
class PostingGuests {
public:
    PostingGuests(const std::string& url, const std::string& key, int count, int most);
    ~PostingGuests() { join(); }

    // Returns once `count` results have been answered in all, or every guest has stopped.
    void awaitAnswered(std::size_t count) const;
    void join();
    // Once they have stopped: in `database`, and on the server at `url` that now serves it, each answered
    // result was stored, and none is counted twice. Gives how many were stored.
    std::size_t expectEachAnsweredStoredOnce(const std::filesystem::path& database, const std::string& url);
    std::size_t answered() const { return answered_; }

private:
    struct Guest {
        TestClient client;
        std::int64_t account = 0;
        std::vector<std::string> answered;  // orders
        std::size_t posted = 0;
    };

    std::vector<Guest> guests_;
    std::atomic<std::size_t> answered_ = 0;
    std::atomic<std::size_t> stopped_ = 0;
    std::vector<std::thread> threads_;
};

// Its tables have fixed prices, so that tuning the game leaves these tests alone: heroes 1 to 5, each
// 250 gold times its id, and every super skill 200.
class ServerFixture : public testing::Test {
protected:
    ServerFixture();
    ~ServerFixture() override;

    std::filesystem::path folder;
    ServerSettings settings;
};

}  // namespace vantor
