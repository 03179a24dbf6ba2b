// Clients that hold the server's connections for as long as they can, as a flood of slow or hostile
// devices would.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vantor::load {

enum class Hold {
    idle,         // sends nothing
    slowHeaders,  // a byte of headers a second, never ending them
    trickling,    // a whole request over 3.5 s, then its answer read, and again on the same connection
    slowReading,  // through a 4 KiB window, many downloads at once, then 1 KiB of them read a second
    posting,      // a command, its answer read, and again on the same connection: each waits on the disk
    stalled,      // its `command`, a pipeline of downloads, sent once, and nothing of them read
};
// The slow kinds; posting and stalled are asked for by name.
inline constexpr std::array kEveryHold{Hold::idle, Hold::slowHeaders, Hold::trickling, Hold::slowReading};
inline constexpr std::size_t kHoldKinds = 6;

struct HoldCounts {
    int open = 0;      // connected now
    int connects = 0;  // so far, the first ones included
    int closed = 0;    // by the server, so far
    int answered = 0;  // whole answers read, so far: of trickling and posting clients only
    int refused = 0;   // of those, the ones that say a command was refused
};

// Holds its connections on a thread of its own from its constructor to its destructor. A client
// connects again at once whenever the server closes it.
// What a posting client sends: `fields`, signed with the key of local play, as a command of zone 1. Only
// one that is signed and made for the server's tables reaches the database.
std::string commandOf(const std::map<std::string, std::string>& fields);

class Crowd {
public:
    // `count` clients, the ith holding as `kinds[i % size]` does, from the (i % addresses)th loopback
    // address from 127.0.0.2 on. A posting client sends `command` again and again; a stalled one, once
    // each time it connects.
    Crowd(int port, int count, int addresses,
          std::vector<Hold> kinds = {kEveryHold.begin(), kEveryHold.end()},
          std::string command =
              commandOf({{"cver", "1.0"}, {"fver", "0"}, {"rr", "1700000000000"}, {"m", "login"}}));
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;
    ~Crowd();

    // By kind, in the order of `Hold`.
    std::array<HoldCounts, kHoldKinds> counts() const;

private:
    struct Running;
    std::unique_ptr<Running> running_;
};

}  // namespace vantor::load
