/*
 * Ticks a list of nodes, each of which remembers its ticker and its slot, so that leaving needs no
 * search: it blanks the slot, and the next advance closes the gaps and renumbers the slots.
 */
#include "platform/scene/Ticker.h"

#include "platform/scene/Node.h"

namespace vantor {

void Ticker::add(Node& node) {
    if (node.ticker_ == this) return;
    if (node.ticker_ != nullptr) node.ticker_->remove(node);
    node.ticker_ = this;
    node.tickerSlot_ = nodes_.size();
    nodes_.push_back(&node);
}

void Ticker::remove(Node& node) {
    if (node.ticker_ != this) return;
    nodes_[node.tickerSlot_] = nullptr;
    node.ticker_ = nullptr;
}

void Ticker::purge() {
    for (Node* node : nodes_) {
        if (node != nullptr) remove(*node);
    }
}

void Ticker::advance(double seconds) {
    // Indexed, since a node that joins during a tick may make the vector move its storage.
    for (std::size_t i = 0, count = nodes_.size(); i < count; ++i) {
        if (Node* node = nodes_[i]) {
            // Holds the node until its own tick returns, even if that tick drops the last other
            // reference.
            const auto keepAlive = node->weak_from_this().lock();
            contain([&] { node->advanceTime(seconds); });
        }
    }
    if (std::erase(nodes_, nullptr) == 0) return;
    for (std::size_t i = 0; i < nodes_.size(); ++i) nodes_[i]->tickerSlot_ = i;
}

}  // namespace vantor
