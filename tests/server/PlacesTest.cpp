#include "server/Places.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using namespace std::chrono_literals;
using Clock = Places::Clock;

// Places that no socket holds, opened a millisecond apart.
struct Server {
    Server(std::size_t places, std::size_t perAddress) : places(places, perAddress) {}

    Places::Place& open(const std::string& address) {
        now += 1ms;
        return places.open(address, -1, nullptr, now, now + 5s);
    }
    void enter(Places::Place& place, Stage stage) {
        now += 1ms;
        places.enter(place, stage, now, now + 5s);
    }

    Places places;
    Clock::time_point now{};
};

TEST(Places, ANewcomerTakesAPlaceOnlyOnceAllAreHeldAndTurnsAwayBeyondItsAddressShare) {
    Server server(3, 2);
    server.open("a");
    auto& second = server.open("a");
    EXPECT_EQ(server.places.forNewcomer(second), nullptr);
    // One more from an address that holds all it may is turned away itself.
    auto& third = server.open("a");
    EXPECT_EQ(server.places.forNewcomer(third), &third);
    server.places.close(third);
    auto& fromB = server.open("b");
    EXPECT_EQ(server.places.forNewcomer(fromB), nullptr);
    EXPECT_EQ(server.places.held(), 3u);
}

TEST(Places, ANewcomerTakesFromTheAddressFurthestOverItsShareAndThereTheLongestWaiting) {
    struct Case {
        const char* name;
        std::vector<std::string> crowd;  // in the order they opened
        std::size_t expected;            // the index in `crowd` of the place taken
    };
    const std::vector<Case> cases{
        // One connection an address: the oldest goes, never the newest.
        {"one each", {"a", "b", "c", "d"}, 0},
        // Players behind one address beside a crowd of fewer an address: the shared address loses one.
        {"a household", {"x", "y", "n", "n", "n", "x", "y"}, 2},
        // Equal holdings: the oldest of them all, whichever address it is of.
        {"equal holdings", {"b", "a", "a", "b"}, 0},
    };
    for (const auto& [name, crowd, expected] : cases) {
        Server server(crowd.size(), 8);
        std::vector<Places::Place*> opened;
        for (const auto& address : crowd) opened.push_back(&server.open(address));
        auto& newcomer = server.open("z");
        EXPECT_EQ(server.places.forNewcomer(newcomer), opened[expected]) << name;
    }
}

TEST(Places, AStoredCommandAndItsReplyAreNeverTakenAndWhatCostsLeastGoesFirst) {
    Server server(4, 8);
    auto& command = server.open("a");
    auto& answer = server.open("a");
    auto& reply = server.open("a");
    auto& waiting = server.open("a");
    server.enter(command, Stage::queued);
    server.enter(answer, Stage::answer);
    // A reply that the writer stored goes out spared, however long its client takes.
    server.enter(reply, Stage::taken);
    server.places.spare(reply, true);
    server.enter(reply, Stage::answer);

    const auto takes = [&] {
        auto& newcomer = server.open("b");
        auto* place = server.places.forNewcomer(newcomer);
        server.places.close(newcomer);
        return place;
    };
    // Waiting for a request first, then an answer, however much newer, then a command the writer may
    // still give back; each time another address fills the place again with a command the writer took.
    const auto replace = [&](Places::Place& place) {
        server.places.close(place);
        server.enter(server.open("c"), Stage::taken);
    };
    EXPECT_EQ(takes(), &waiting);
    replace(waiting);
    EXPECT_EQ(takes(), &answer);
    replace(answer);
    EXPECT_EQ(takes(), &command);
    server.places.spare(command, true);
    EXPECT_EQ(takes(), nullptr);
}

TEST(Places, OnlyAnAddressOverItsShareGivesUpAPlace) {
    // A crowd's address whose commands the writer has all taken, beside a device alone on its address.
    Server server(4, 8);
    for (int i = 0; i < 3; ++i) server.enter(server.open("crowd"), Stage::taken);
    auto& device = server.open("device");
    // Another of the crowd is turned away rather than take the device's place; a newcomer from an
    // address of its own comes in beyond the places.
    auto& more = server.open("crowd");
    EXPECT_EQ(server.places.forNewcomer(more), &more);
    server.places.close(more);
    auto& fresh = server.open("fresh");
    EXPECT_EQ(server.places.forNewcomer(fresh), nullptr);
    // Once the crowd can give one up, it does.
    server.enter(server.places.line(Stage::taken).front(), Stage::request);
    EXPECT_NE(server.places.forNewcomer(fresh), &device);
    EXPECT_NE(server.places.forNewcomer(fresh), nullptr);
}

TEST(Places, AnAddressIsForgottenOnceItHoldsNothingAndCutPlacesHoldNone) {
    Server server(2, 2);
    auto& first = server.open("a");
    auto& second = server.open("a");
    server.enter(first, Stage::cut);
    EXPECT_EQ(server.places.held(), 1u);
    auto& newcomer = server.open("b");
    EXPECT_EQ(server.places.forNewcomer(newcomer), nullptr);
    // The cut one still names its address once the others have gone.
    server.places.close(second);
    server.places.close(newcomer);
    server.places.close(first);
    EXPECT_EQ(server.places.held(), 0u);
    for (const auto stage :
         {Stage::request, Stage::answer, Stage::drain, Stage::queued, Stage::taken, Stage::cut})
        EXPECT_TRUE(server.places.line(stage).empty());
}

TEST(Places, IPv6AddressesAreGroupedByTheirNetwork) {
    const std::string home(16, '\1');
    std::string sameHome = home;
    sameHome[15] = '\2';
    std::string nextHome = home;
    nextHome[7] = '\2';
    EXPECT_EQ(addressKey(home), addressKey(sameHome));
    EXPECT_NE(addressKey(home), addressKey(nextHome));
    const std::string ipv4("\x7f\0\0\1", 4);
    EXPECT_EQ(addressKey(ipv4), ipv4);
}

TEST(Places, AnAnswerIsJudgedByWhatItsClientTakes) {
    struct Case {
        const char* name;
        Progress start, now;
        bool moved, keeps;
    };
    constexpr std::uint64_t kLeast = 10240;
    const std::vector<Case> cases{
        {"all taken", {0, 5000}, {100, 0}, false, true},
        {"reads at pace", {0, 40000}, {kLeast, 40000}, false, true},
        {"reads too little", {0, 40000}, {kLeast - 1, 40000}, false, false},
        {"reads nothing", {5000, 40000}, {5000, 40000}, false, false},
        // Without the kernel's count, only a queue that never moved shows a client that stopped.
        {"no count, moved", {{}, 40000}, {{}, 40000}, true, true},
        {"no count, fell", {{}, 40000}, {{}, 30000}, false, true},
        {"no count, still", {{}, 40000}, {{}, 40000}, false, false},
    };
    for (const auto& [name, start, now, moved, keeps] : cases)
        EXPECT_EQ(keepsPace(start, now, moved, kLeast), keeps) << name;
}

}  // namespace
}  // namespace vantor
