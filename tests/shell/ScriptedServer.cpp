/*
 * Runs an HTTP server on a thread of its own and shares the scripted answers and recorded requests
 * with the test through one mutex. The test sets an answer, lets the game ask, then reads what was
 * asked.
 */
#include "tests/shell/ScriptedServer.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vantor {

struct ScriptedServer::Running {
    httplib::Server http;
    int port = 0;
    std::thread thread;

    // Guards the four members below it, but not the server, port and thread, which the constructor
    // sets up.
    std::mutex mutex;
    std::condition_variable closed;
    bool closing = false;
    std::map<std::string, Answer> answers;
    std::map<std::string, std::vector<Form>> requests;

    void serve(const httplib::Request& request, httplib::Response& response) {
        const std::string route =
            request.path + (request.has_param("m") ? "?" + request.get_param_value("m") : "");
        std::unique_lock lock(mutex);
        // Recorded before the answer is chosen, so requests that end in a 404 or in silence count
        // too.
        requests[route].emplace_back(request.params.begin(), request.params.end());
        const Answer answer = answers.contains(route) ? answers[route] : Answer{.status = 404};

        response.status = answer.status;
        switch (answer.manner) {
            case Manner::whole: response.set_content(answer.body, "text/plain"); break;
            // Waiting releases the mutex, so the test can go on using the server until the
            // destructor sets the flag.
            case Manner::silent: closed.wait(lock, [this] { return closing; }); break;
            case Manner::cutShort:
                // Announces one byte more than it sends, 39 for a body of 38, and then breaks off.
                // The provider runs after serve() has returned, hence its own copy of the answer.
                response.set_content_provider(answer.body.size() + 1, "text/plain",
                                              [answer](std::size_t, std::size_t, httplib::DataSink& sink) {
                                                  sink.write(answer.body.data(), answer.body.size());
                                                  return false;
                                              });
        }
    }
};

ScriptedServer::ScriptedServer() : running_(std::make_unique<Running>()) {
    const auto serve = [this](const auto& request, auto& response) { running_->serve(request, response); };
    running_->http.Get(".*", serve).Post(".*", serve).set_tcp_nodelay(true);
    running_->port = running_->http.bind_to_any_port("127.0.0.1");
    running_->thread = std::thread([this] { running_->http.listen_after_bind(); });
    while (!running_->http.is_running()) std::this_thread::yield();
}

// Silent handlers must be woken before the join, which would otherwise wait for them forever.
// Setting the flag under the mutex keeps a handler from missing the wake-up between its test and
// its sleep.
ScriptedServer::~ScriptedServer() {
    {
        const std::scoped_lock lock(running_->mutex);
        running_->closing = true;
    }
    running_->closed.notify_all();
    running_->http.stop();
    running_->thread.join();
}

std::string ScriptedServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(running_->port);
}

void ScriptedServer::answer(const std::string& route, Answer answer) {
    const std::scoped_lock lock(running_->mutex);
    running_->answers[route] = std::move(answer);
}

// Returns a copy, as the server thread may add requests meanwhile. An unknown route gives an empty
// list.
std::vector<Form> ScriptedServer::requests(const std::string& route) const {
    const std::scoped_lock lock(running_->mutex);
    return running_->requests[route];
}

}  // namespace vantor
