#include "server/LocalServer.h"

#include <fmt/format.h>
#include <httplib.h>

#include <cstdlib>
#include <future>

#include "platform/core/Strings.h"
#include "server/WebSite.h"

namespace vantor {
namespace {

constexpr int kWorkers = 8;
constexpr std::size_t kLongestBody = 8192;
// Also the longest that a silent client can hold up a shutdown.
constexpr int kPatienceSeconds = 2;
// Bounded, because std::regex recurses once for each character.
constexpr const char* kAnyPath = "/.{0,200}";

std::string authority(const std::string& host, int port) {
    const bool isIpv6 = host.find(':') != std::string::npos;
    return isIpv6 ? fmt::format("[{}]:{}", host, port) : fmt::format("{}:{}", host, port);
}

void configure(httplib::Server& http) {
    http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    http.set_payload_max_length(kLongestBody);
    http.set_tcp_nodelay(true);
    // A connection that is kept open would occupy a worker, and a shutdown would wait for it.
    http.set_keep_alive_max_count(1);
    http.set_keep_alive_timeout(kPatienceSeconds);
    http.set_read_timeout(kPatienceSeconds);
    // The library's own options would let a second server share the port unnoticed.
    http.set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
}

void route(httplib::Server& http, WebSite& site) {
    const auto send = [](const WebReply& reply, httplib::Response& response) {
        response.status = static_cast<int>(reply.status);
        response.set_content(reply.body, reply.contentType);
    };
    http.Get(kAnyPath, [&site, send](const httplib::Request& request, httplib::Response& response) {
        const auto host = request.has_header("Host") ? request.get_header_value("Host")
                                                     : authority(request.local_addr, request.local_port);
        send(site.get(request.path, host), response);
    });
    http.Post(kAnyPath, [&site, send](const httplib::Request& request, httplib::Response& response) {
        send(site.post(request.path, request.params), response);
    });
}

int bindPort(httplib::Server& http, const std::string& host, int port) {
    if (port == 0) return http.bind_to_any_port(host);
    return http.bind_to_port(host, port) ? port : -1;
}

}  // namespace

struct LocalServer::Running {
    explicit Running(const ServerSettings& settings) : site(settings), host(settings.host) {}

    WebSite site;
    httplib::Server http;
    std::string host;
    int port = 0;
    std::future<bool> listener;
};

std::string signKeyFromEnvironment() {
    const char* key = std::getenv("VANTOR_SIGN_KEY");
    if (key == nullptr || *key == '\0') return kLocalSignKey;
    if (decodeUtf8(key).size() == kSignKeyLength) return key;
    throw std::runtime_error(fmt::format("VANTOR_SIGN_KEY must have {} characters", kSignKeyLength));
}

LocalServer::LocalServer(const ServerSettings& settings) : running_(std::make_unique<Running>(settings)) {
    auto& http = running_->http;
    configure(http);
    route(http, running_->site);
    running_->port = bindPort(http, settings.host, settings.port);
    const std::runtime_error failure("cannot listen on " + authority(settings.host, settings.port));
    if (running_->port < 0) throw failure;

    running_->listener = std::async(std::launch::async, [&http] { return http.listen_after_bind(); });
    // A stop that came before the listener had started would be lost.
    while (!http.is_running())
        if (running_->listener.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready)
            throw failure;
}

LocalServer::~LocalServer() {
    running_->http.stop();
    running_->listener.wait();
}

int LocalServer::port() const {
    return running_->port;
}

std::string LocalServer::baseUrl() const {
    return "http://" + authority(running_->host, running_->port);
}

}  // namespace vantor
