// Who holds the server's places, how long each may hold it, and which one a newcomer takes once they are
// all held. Nothing here touches a socket: the server reads the kernel and carries out what this decides.
#pragma once

#include <chrono>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace vantor {

// How a place is held, from the least to the most costly to take away.
enum class Stage : std::uint8_t {
    request,  // waiting for its request, or for the rest of it
    answer,   // with an answer that the library is still sending
    drain,    // with an answer all sent, of which the kernel still holds some for its client
    queued,   // with a command that the writer may still give back
    taken,    // with a command that the writer has taken
    cut,      // closed or reset, for the library to let go
};

// What the kernel shows of an answer on its way.
struct Progress {
    std::optional<std::uint64_t> acknowledged;  // all that the client has taken, where the kernel counts it
    std::uint64_t untaken = 0;                  // sent or waiting to be, that the client has yet to take
};

// Whether an answer's client still takes it, over a window that began at `start`: by what it acknowledged
// where the kernel counts that, or else by whether what it has yet to take `moved` in the window.
bool keepsPace(const Progress& start, const Progress& now, bool moved, std::uint64_t least);

// Connections grouped by address: an IPv4 address alone, an IPv6 one by its /64, as a household's
// devices share one.
std::string addressKey(std::string_view address);

class Places {
public:
    using Clock = std::chrono::steady_clock;
    struct Address;
    struct Place;
    using Line = std::list<Place>;

    struct Place {
        void* connection = nullptr;  // the caller's, while the library holds it
        int socket = -1;
        Stage stage = Stage::request;
        // A command's reply, which only its own client's pace may cut: the writer stored what it says.
        bool spared = false;
        Clock::time_point since;  // in this stage
        Clock::time_point due;    // of the stage's next judgement
        Progress window;          // at the start of the pace window
        bool moved = false;       // what it has yet to take, since then, where the kernel counts nothing
        const void* command = nullptr;  // the caller's, while it waits for the writer
        Clock::time_point opened;
        unsigned requests = 0;
        bool keep = true;  // for another request after the answer under way

    private:
        friend class Places;
        std::uint64_t order = 0;  // of opening
        Address* address = nullptr;
        Line::iterator self;
    };

    Places(std::size_t places, std::size_t perAddress);

    // A newcomer from `address` (as `addressKey` gives it), in the request stage until `due`.
    Place& open(const std::string& address, int socket, void* connection, Clock::time_point now,
                Clock::time_point due);
    void close(Place& place);
    // Into `stage` until `due`, at the end of its line: each line keeps the order of its deadlines.
    void enter(Place& place, Stage stage, Clock::time_point now, Clock::time_point due);
    void spare(Place& place, bool spared);

    // Which place `newcomer` takes: itself, turned away, when its address already holds all it may; else,
    // once every place is held, one of the address furthest over its fair share of the places, which, as
    // every address has the same share, is the one that holds the most. It takes the cheapest to lose
    // first (one waiting for its request, then an answer, then a command the writer may still give back),
    // and of those the one that has waited longest, so that among addresses that hold as many the newest
    // place goes last. A command the writer has taken, or its reply, it never takes, nor a place of an
    // address within its share. Nothing when it need take none, or none may be taken.
    Place* forNewcomer(Place& newcomer);

    // Every place but those cut.
    std::size_t held() const { return held_; }
    std::size_t places() const { return places_; }
    Line& line(Stage stage) { return lines_[static_cast<std::size_t>(stage)]; }

    // A place's claim to stay, the weakest first: its cost to lose, how long it has waited, and its order.
    using Claim = std::tuple<int, Clock::time_point, std::uint64_t>;
    struct Address {
        std::string key;
        std::uint64_t order = 0;
        std::size_t held = 0;            // by places that are not cut
        std::size_t members = 0;         // cut ones too, which still name it
        std::map<Claim, Place*> claims;  // of the places that a newcomer may take
    };

private:
    static std::optional<Claim> claimOf(const Place& place);
    // Around any change to an address's places, so that its standing among the others follows.
    void unrank(const Address& address);
    void rank(Address& address);
    void withdrawClaim(Place& place);
    void makeClaim(Place& place);
    Place* weakest(Address& address, const Place& newcomer) const;
    void hold(Address& address, int change);

    const std::size_t places_;
    const std::size_t perAddress_;
    std::size_t held_ = 0;
    std::size_t holding_ = 0;  // addresses that hold a place
    std::uint64_t opened_ = 0;
    std::vector<Line> lines_;
    std::unordered_map<std::string, Address> addresses_;
    // Addresses by how many places they hold, most first, then by their weakest claim. As every address
    // has the same fair share, the one that holds the most is the one furthest over it.
    using Standing = std::tuple<std::size_t, Claim, std::uint64_t>;
    struct Sooner {
        bool operator()(const Standing& a, const Standing& b) const;
    };
    std::map<Standing, Address*, Sooner> standings_;
};

}  // namespace vantor
