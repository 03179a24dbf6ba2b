// The per-frame tick that advances animations.
#pragma once

#include <vector>

namespace vantor {

class Node;

// Calls `advanceTime` of its nodes in the order in which they joined. It does not own them: a node
// leaves when it is disposed or destroyed, which may happen during the walk. One that joins during
// the walk waits for the next.
class Ticker {
public:
    Ticker() = default;
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;
    ~Ticker() { purge(); }

    void add(Node& node);
    void remove(Node& node);
    void purge();
    void advance(double seconds);

private:
    std::vector<Node*> nodes_;  // null where one has left
};

}  // namespace vantor
