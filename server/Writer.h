// The one thread that writes to the disk.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/WebSite.h"

namespace vantor {

// Posts that write wait here, and its thread runs all that are waiting with one sync, then answers
// each. So a request waits on the disk only for the sync that stores it, and a read never does.
class Writer {
public:
    using Answer = std::function<void(WebReply)>;

    explicit Writer(WebSite& site);
    ~Writer();

    // Calls `park` and queues the post, unless the writer has stopped. `answer` comes on the writer's
    // thread once the post is on disk or has failed, never before `park` has returned.
    bool submit(WebSite::Post post, const std::function<void()>& park, Answer answer);
    // Tells that an answer has gone out to its client, or that its client has gone.
    void delivered();
    // Answers every post that it took, then takes no more; and waits a while for the answers to go out.
    void stop();

private:
    struct Waiting {
        WebSite::Post post;
        Answer answer;
    };

    void run();

    WebSite& site_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Waiting> waiting_;
    bool stopping_ = false;
    std::condition_variable gone_;
    int undelivered_ = 0;
    std::thread thread_;
};

}  // namespace vantor
