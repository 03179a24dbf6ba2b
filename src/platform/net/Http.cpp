#include "platform/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

namespace vantor {
namespace {

constexpr const char* protocols = "http,https";
constexpr long mostRedirects = 5;

std::string escaped(const std::string& text) {
    const std::unique_ptr<char, decltype(&curl_free)> result(
        curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())), curl_free);
    return result ? result.get() : "";
}

// The separator depends on `body` being empty, so it goes before every field but the first: {a: "1
// 2", b: "&"} gives a=1%202&b=%26.
std::string encoded(const Form& form) {
    std::string body;
    for (const auto& [name, value] : form) {
        body += (body.empty() ? "" : "&") + escaped(name) + "=" + escaped(value);
    }
    return body;
}

}  // namespace

// One request under way. curl keeps its address for the callbacks, so it lives behind a unique_ptr
// and must not move while `transfers_` grows.
struct Http::Transfer {
    Owner owner;
    Completion done;
    double idleTimeoutMs;
    double lastNewsMs;  // on the loop's clock
    std::string body;
    bool news = false;     // data has come since the last look
    bool stalled = false;  // virtual time no longer waits for it
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{curl_easy_init(), curl_easy_cleanup};

    static std::size_t receive(char* data, std::size_t /*one*/, std::size_t size, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        // Taking fewer bytes than offered makes curl abort with a write error, so a body over the
        // limit ends as a failed response, not a truncated one.
        if (transfer.body.size() + size > maxBodyBytes) return 0;
        transfer.body.append(data, size);
        transfer.news = true;
        return size;
    }

    // Headers count as news too, so a server still sending them is not idle.
    static std::size_t receiveHeader(char* /*data*/, std::size_t /*one*/, std::size_t size, void* self) {
        static_cast<Transfer*>(self)->news = true;
        return size;
    }

    // Moves the body out, so it can be called once. Integer division picks the class of the
    // status: 204 / 100 is 2 and passes, 404 / 100 is 4 and fails.
    HttpResponse outcome(CURLcode code) {
        if (code != CURLE_OK) return {.error = curl_easy_strerror(code)};
        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        if (status / 100 != 2) return {.error = "HTTP " + std::to_string(status)};
        return {.ok = true, .body = std::move(body)};
    }
};

Http::Http(Loop& loop) : loop_(loop) {
    loop_.setIo(this);
}

Http::~Http() {
    loop_.setIo(nullptr);
    if (multi_ == nullptr) return;
    // curl wants the easy handles out of the multi handle before either is cleaned up.
    for (const auto& transfer : transfers_) curl_multi_remove_handle(multi_, transfer->easy.get());
    transfers_.clear();
    curl_multi_cleanup(multi_);
}

void Http::send(Owner owner, const HttpRequest& request, Completion done) {
    std::optional<HttpResponse> answer = standIn ? standIn(request) : std::nullopt;
    if (!answer && !curl_strnequal(request.url.c_str(), "http://", 7) &&
        !curl_strnequal(request.url.c_str(), "https://", 8)) {
        answer = HttpResponse{.error = "not an http or https address"};
    }
    if (answer) return deliver(std::move(owner), std::move(done), std::move(*answer));

    if (multi_ == nullptr) {
        // A static, so that curl is set up once for the process, however many clients there are.
        [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    // The idle time counts from here, so a peer that never answers times out as well.
    auto transfer = std::make_unique<Transfer>(
        Transfer{std::move(owner), std::move(done), request.idleTimeoutMs, loop_.now()});
    CURL* easy = transfer->easy.get();
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, mostRedirects);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Giving up on a name lookup must not wait for it.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    // Requests are rare, and curl would repeat a purchase that met a kept connection closed.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    // A proxy from the environment cannot reach the local server.
    if (request.url.starts_with("http://127.") || request.url.starts_with("http://localhost")) {
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.0/8");
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::receiveHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    // The encoded form is a temporary, so curl must copy it. Setting it also turns the request
    // into a POST.
    if (request.form) curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, encoded(*request.form).c_str());
    curl_multi_add_handle(multi_, easy);
    transfers_.push_back(std::move(transfer));
}

void Http::wait(double ms) {
    // Rounded up, since a wait of 0.4 ms cut to 0 would spin instead of sleeping.
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::ceil(ms)), nullptr);
    int count = 0;
    curl_multi_perform(multi_, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
        const auto found = std::ranges::find(transfers_, message->easy_handle,
                                             [](const auto& transfer) { return transfer->easy.get(); });
        // The outcome is read before `finish` removes the handle, which invalidates the message.
        finish(**found, (*found)->outcome(message->data.result));
    }
    // Backwards, because `finish` erases the transfer at `i` and shifts those after it.
    for (std::size_t i = transfers_.size(); i-- > 0;) {
        Transfer& transfer = *transfers_[i];
        if (std::exchange(transfer.news, false)) transfer.lastNewsMs = loop_.now();
        if (loop_.now() - transfer.lastNewsMs >= transfer.idleTimeoutMs)
            finish(transfer, {.error = "timed out"});
    }
}

// Waits in real time until no transfer is left or patience ends. Those left are then marked
// stalled: they stay under way, but later calls do not wait for them.
void Http::settle() {
    const auto patienceEnds =
        std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(patienceMs);
    wait(0);
    while (!std::ranges::all_of(transfers_, &Transfer::stalled)) {
        wait(10);
        if (std::chrono::steady_clock::now() < patienceEnds) continue;
        for (const auto& transfer : transfers_) transfer->stalled = true;
    }
}

void Http::finish(Transfer& transfer, HttpResponse response) {
    curl_multi_remove_handle(multi_, transfer.easy.get());
    deliver(std::move(transfer.owner), std::move(transfer.done), std::move(response));
    // Last, since it destroys `transfer`.
    std::erase_if(transfers_, [&](const auto& other) { return other.get() == &transfer; });
}

void Http::deliver(Owner owner, Completion done, HttpResponse response) {
    loop_.post(std::move(owner),
               [done = std::move(done), response = std::move(response)] { done(response); });
}

}  // namespace vantor
