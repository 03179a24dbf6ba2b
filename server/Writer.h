// The one thread that writes to the disk.
#pragma once

#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "server/WebSite.h"

namespace vantor {

// Posts that write wait here, and its thread runs those that are waiting with one sync, then answers
// each. So a request waits on the disk only for the sync that stores it, and a read never does.
class Writer {
public:
    using Answer = std::function<void(WebReply)>;

    // A commit takes at most `mostTaken` posts, so that the connections that wait for it, which nothing
    // may cut, leave room for others.
    Writer(WebSite& site, std::size_t mostTaken);
    ~Writer();

    // Calls `park` and queues the post under `key`, unless the writer has stopped. `answer` comes on the
    // writer's thread with the post's true outcome, never before `park` has returned.
    bool submit(const void* key, WebSite::Post post, const std::function<void()>& park, Answer answer);
    // Takes the post of `key` back unless the writer has taken it: then it never runs, and its `answer`
    // never comes.
    bool withdraw(const void* key);
    // Tells that an answer has gone out to its client, or that its client has gone.
    void delivered();
    // Answers every post that it took, and those still waiting that nothing was stored; then takes no
    // more, and waits a while for the answers to go out.
    void stop();

private:
    struct Waiting {
        const void* key;
        WebSite::Post post;
        Answer answer;
    };
    using Queue = std::list<Waiting>;

    void run();

    WebSite& site_;
    const std::size_t mostTaken_;
    std::mutex mutex_;
    std::condition_variable wake_;
    Queue waiting_;
    std::unordered_map<const void*, Queue::iterator> byKey_;
    bool stopping_ = false;
    std::condition_variable gone_;
    int undelivered_ = 0;
    std::thread thread_;
};

}  // namespace vantor
