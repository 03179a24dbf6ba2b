#include "server/Writer.h"

#include <chrono>
#include <utility>

namespace vantor {
namespace {

// At a stop, for the answers of the last commit to go out.
constexpr auto kLongestDelivery = std::chrono::seconds(1);

}  // namespace

Writer::Writer(WebSite& site) : site_(site), thread_([this] { run(); }) {}

Writer::~Writer() {
    stop();
}

bool Writer::submit(WebSite::Post post, const std::function<void()>& park, Answer answer) {
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) return false;
        waiting_.push_back({std::move(post), std::move(answer)});
        park();
    }
    wake_.notify_one();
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
        // Whatever comes in meanwhile waits for the next sync.
        auto batch = std::exchange(waiting_, {});
        undelivered_ += static_cast<int>(batch.size());
        lock.unlock();
        std::vector<WebSite::Post> posts;
        for (auto& waiting : batch) posts.push_back(std::move(waiting.post));
        auto replies = site_.postTogether(posts);
        for (std::size_t i = 0; i < batch.size(); ++i) batch[i].answer(std::move(replies[i]));
        lock.lock();
    }
}

}  // namespace vantor
