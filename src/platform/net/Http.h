// The HTTP client.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/Loop.h"

namespace vantor {

using Form = std::map<std::string, std::string>;

struct HttpRequest {
    std::string url;               // http or https; anything else fails
    std::optional<Form> form;      // posted URL-encoded; without one the request is a GET
    double idleTimeoutMs = 30000;  // the longest time without data
};

struct HttpResponse {
    bool ok = false;  // the whole body arrived, with a status of 2xx
    std::string body;
    std::string error;  // what went wrong; it never holds the request's fields
};

// Runs any number of requests beside the frames. Each completes exactly once, as a later event.
class Http : private Loop::Io {
public:
    static constexpr std::size_t maxBodyBytes = 16 << 20;
    using Completion = std::function<void(const HttpResponse&)>;

    explicit Http(Loop& loop);
    ~Http() override;

    void send(Owner owner, const HttpRequest& request, Completion done);

    // For tests and tools: sees every request, and may answer it in the network's place.
    std::function<std::optional<HttpResponse>(const HttpRequest&)> standIn;
    // On virtual time: the real milliseconds to wait for a silent peer before the clock runs on.
    double patienceMs = 60000;

private:
    struct Transfer;

    bool busy() const override { return !transfers_.empty(); }
    void wait(double ms) override;
    void settle() override;
    void finish(Transfer& transfer, HttpResponse response);
    void deliver(Owner owner, Completion done, HttpResponse response);

    Loop& loop_;
    void* multi_ = nullptr;  // made for the first request
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace vantor
