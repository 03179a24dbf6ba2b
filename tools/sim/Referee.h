// The checks that hold in every frame of a battle.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "g/Kinds.h"
#include "tools/harness/Headless.h"

namespace vantor {

class Fighter;
class GameObject;

// Watches one battle from the outside, and notes each broken rule once for each unit: listed twice,
// dead but not staying so, not revived on time, a building that moves, a position that is not finite, a
// state that outlasts its cause, an error that reached the loop. It also sums the battle up in a hash.
class Referee {
public:
    explicit Referee(const Headless& device) : device_(device) {}

    // After each frame, until the battle is torn down.
    void check();

    const std::vector<std::string>& violations() const { return violations_; }
    // Of every listed unit's state, health and position in every frame so far.
    std::uint64_t hash() const { return hash_; }

private:
    // What is known of one unit.
    struct Record {
        GameObject* unit = nullptr;
        Fighter* fighter = nullptr;  // null for a building
        bool revives = false;        // a hero, and not a clone
        bool watched = false;
        int listedInFrame = 0;
        Point origin;  // where it was first seen

        State state = State::wait;
        int since = 0;             // in that state, with that clip
        std::weak_ptr<Node> clip;  // of a fighter that is busy
        std::string lastAction;    // of a fighter that is dead
        int deaths = 0, level = 1;
        int revivalFrom = 0, revivalBy = 0;
    };

    void noteListed(GameObject& unit);
    void checkPosition(const Record& record);
    void checkDeath(Record& record);
    void checkCorpse(const Record& record);
    void checkStuck(Record& record);
    void checkErrors();
    void report(const GameObject& unit, std::string_view fault);
    void mix(std::uint64_t value);

    const Headless& device_;
    int frame_ = 0;
    std::vector<Record> records_;  // by the units' serial numbers
    std::vector<int> watched_;     // those that are on the field or may come back
    std::size_t errorsSeen_ = 0;
    std::set<std::string> reported_;
    std::vector<std::string> violations_;
    std::uint64_t hash_ = 0xCBF29CE484222325;
};

}  // namespace vantor
