#include "server/Writer.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace vantor {
namespace {

// At a stop, for the answers of the last commit to go out.
constexpr auto kLongestDelivery = std::chrono::seconds(1);
// For the lock of another program that holds the database, such as a backup. With the wait in the queue
// before it, a command is answered well within the game's 15 seconds.
constexpr auto kLockPatience = std::chrono::seconds(4);

}  // namespace

Writer::Writer(WebSite& site, std::size_t mostTaken)
    : site_(site), mostTaken_(std::max<std::size_t>(1, mostTaken)), thread_([this] { run(); }) {}

Writer::~Writer() {
    stop();
}

bool Writer::submit(const void* key, WebSite::Post post, const std::function<void()>& park, Answer answer) {
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) return false;
        waiting_.push_back({key, std::move(post), std::move(answer)});
        byKey_[key] = std::prev(waiting_.end());
        park();
    }
    wake_.notify_one();
    return true;
}

bool Writer::withdraw(const void* key) {
    const std::lock_guard lock(mutex_);
    const auto found = byKey_.find(key);
    if (found == byKey_.end()) return false;
    waiting_.erase(found->second);
    byKey_.erase(found);
    return true;
}

void Writer::delivered() {
    {
        const std::lock_guard lock(mutex_);
        --undelivered_;
    }
    gone_.notify_one();
}

void Writer::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    std::unique_lock lock(mutex_);
    gone_.wait_for(lock, kLongestDelivery, [this] { return undelivered_ == 0; });
}

void Writer::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        // Whatever comes in meanwhile waits for the next sync. At a stop, what has not been taken is
        // answered that nothing was stored, rather than kept waiting for the database.
        Queue batch;
        const bool refusing = stopping_;
        const std::size_t count = refusing ? waiting_.size() : std::min(mostTaken_, waiting_.size());
        batch.splice(batch.end(), waiting_, waiting_.begin(),
                     std::next(waiting_.begin(), static_cast<long>(count)));
        for (const auto& taken : batch) byKey_.erase(taken.key);
        undelivered_ += static_cast<int>(batch.size());
        lock.unlock();
        std::vector<WebReply> replies(batch.size(), notStored());
        if (!refusing) {
            std::vector<WebSite::Post> posts;
            for (auto& taken : batch) posts.push_back(std::move(taken.post));
            replies = site_.postTogether(posts, kLockPatience);
        }
        auto reply = replies.begin();
        for (auto& taken : batch) taken.answer(std::move(*reply++));
        lock.lock();
    }
}

}  // namespace vantor
