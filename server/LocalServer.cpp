#include "server/LocalServer.h"

#include <fmt/format.h>
#include <microhttpd.h>
#include <netdb.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/Strings.h"
#include "server/Framing.h"
#include "server/Protocol.h"
#include "server/WebSite.h"
#include "server/Writer.h"

namespace vantor {
namespace {

// Each thread waits on all of its connections at once, so a few serve any number of slow clients. None
// waits for the disk, which is the writer's.
constexpr unsigned kThreads = 4;
// A connection that sends nothing for this long is closed.
constexpr unsigned kPatienceSeconds = 2;
// And one whose request is not all in this long after it began to wait for one, however it trickles, or
// whose answer is not all out this long after the request was in, however slowly the client reads it.
constexpr auto kLongestRequest = std::chrono::seconds(5);
constexpr auto kLongestAnswer = std::chrono::seconds(5);
// A connection older than this, or that has carried this many requests, is closed after its answer, so
// that no client keeps a place for good by never breaking a deadline.
constexpr auto kLongestKept = std::chrono::seconds(30);
constexpr unsigned kMostRequests = 100;
// Connections served at once, where the limit of open files allows. Beyond them a newcomer takes the
// place of the connection that has waited longest for its request, so that it never waits for one.
constexpr unsigned kMostConnections = 8192;
// Room for the devices of a household or an office behind one address, yet it takes 64 addresses to fill
// the server.
constexpr unsigned kAddressesToFill = 64;
constexpr unsigned kMostConnectionsPerAddress = 128;
// The kernel's buffer for a connection's answers, which it would grow to megabytes for a client that
// reads slowly. It holds several of the largest answers.
constexpr int kSendBuffer = 64 * 1024;
// For the request's line and headers, and the buffers of one connection; this bounds memory.
constexpr std::size_t kConnectionMemory = 16 * 1024;
constexpr std::size_t kLongestBody = 8192;

std::string authority(const std::string& host, int port) {
    const bool isIpv6 = host.find(':') != std::string::npos;
    return isIpv6 ? fmt::format("[{}]:{}", host, port) : fmt::format("{}:{}", host, port);
}

// The numeric host and the port of a socket's own end.
std::pair<std::string, int> localEnd(int socket) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char host[NI_MAXHOST] = "";
    char port[NI_MAXSERV] = "0";
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, port, sizeof port,
                    NI_NUMERICHOST | NI_NUMERICSERV);
    return {host, std::atoi(port)};
}

// Bound and listening, or -1; the library alone would take only a numeric address. SO_REUSEADDR lets a
// restart take the port while old connections linger, yet never beside a server that still listens.
int listenOn(const std::string& host, int port) {
    addrinfo hints{
        .ai_flags = AI_NUMERICSERV | AI_PASSIVE, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.empty() ? nullptr : host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    int socket = -1;
    for (auto* address = found; address && socket < 0; address = address->ai_next) {
        socket = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (socket < 0) continue;
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (bind(socket, address->ai_addr, address->ai_addrlen) != 0 || listen(socket, SOMAXCONN) != 0) {
            close(socket);
            socket = -1;
        }
    }
    freeaddrinfo(found);
    return socket;
}

struct Request {
    ~Request() {
        if (writer) writer->delivered();
    }

    std::string body;
    std::optional<WebReply> reply;  // the writer's, for a connection that it resumes
    Writer* writer = nullptr;       // told once that has gone out, or the client has gone
};

// The library closes a connection only when it falls silent, and takes no newcomer once its limit is
// reached. A client that sends a byte now and then would hold its place for ever, and a crowd of them
// every place, so a thread of our own cuts off a request or an answer that takes too long, and a newcomer
// beyond the limit cuts the connection that has waited longest for its request.
class Deadlines {
public:
    explicit Deadlines(unsigned places) : places_(places), sweeper_([this] { sweep(); }) {}
    ~Deadlines() { stop(); }

    // Before the library stops, since its last calls close every connection.
    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (sweeper_.joinable()) sweeper_.join();
    }

    void opened(MHD_Connection* connection, void** context) {
        const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        setsockopt(info->connect_fd, SOL_SOCKET, SO_SNDBUF, &kSendBuffer, sizeof kSendBuffer);
        const auto now = Clock::now();
        const std::lock_guard lock(mutex_);
        auto& place = waiting_.emplace_back(Place{
            .socket = info->connect_fd, .opened = now, .due = now + kLongestRequest, .line = &waiting_});
        place.self = std::prev(waiting_.end());
        *context = &place;
        if (waiting_.size() + answering_.size() <= places_) return;
        // The newcomer itself comes last.
        cut(waiting_.size() > 1 ? waiting_.front() : answering_.front());
    }
    // Its request is all in: the answer is under way.
    void answered(MHD_Connection* connection) {
        auto* place = placeOf(connection);
        const auto now = Clock::now();
        const std::lock_guard lock(mutex_);
        if (!place || place->line == &cut_) return;
        // Between requests a crowded server has better use for a place than to keep it.
        const bool crowded = (waiting_.size() + answering_.size()) * 4 >= places_ * 3;
        place->keep = ++place->requests < kMostRequests && now - place->opened < kLongestKept && !crowded;
        move(*place, answering_, now + kLongestAnswer);
    }
    // A kept connection waits for its next request.
    void completed(MHD_Connection* connection) {
        auto* place = placeOf(connection);
        const std::lock_guard lock(mutex_);
        if (place && place->line != &cut_) move(*place, waiting_, Clock::now() + kLongestRequest);
    }
    // The library calls this before it closes the socket, so a socket cut below is never another's.
    void closed(void** context) {
        auto* place = static_cast<Place*>(std::exchange(*context, nullptr));
        const std::lock_guard lock(mutex_);
        if (place) place->line->erase(place->self);
    }
    // Whether the connection may carry another request after the answer under way. Only the thread that
    // answers it asks, and only that thread marks it.
    static bool keeps(MHD_Connection* connection) {
        const auto* place = placeOf(connection);
        return place && place->keep;
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Place;
    using Line = std::list<Place>;
    struct Place {
        int socket = -1;
        Clock::time_point opened, due;
        unsigned requests = 0;
        bool keep = true;
        Line* line = nullptr;
        Line::iterator self;
    };

    static Place* placeOf(MHD_Connection* connection) {
        const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? static_cast<Place*>(info->socket_context) : nullptr;
    }

    // To the end of the line, which keeps each line in the order of its deadlines.
    static void move(Place& place, Line& line, Clock::time_point due) {
        line.splice(line.end(), *place.line, place.self);
        place.line = &line;
        place.due = due;
    }

    void cut(Place& place) {
        // The library sees the end of the stream, and closes the connection itself.
        shutdown(place.socket, SHUT_RDWR);
        move(place, cut_, place.due);
    }

    void sweep() {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return stopping_; })) {
            const auto now = Clock::now();
            for (auto* line : {&waiting_, &answering_})
                while (!line->empty() && line->front().due <= now) cut(line->front());
        }
    }

    const std::size_t places_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    // Waiting for a request, or for its answer to go out, and the ones cut that the library has yet to close.
    Line waiting_, answering_, cut_;
    std::thread sweeper_;
};

struct Limits {
    unsigned places = 0;      // connections served at once
    unsigned perAddress = 0;  // of them from one address
    unsigned library = 0;     // a few more, so that the library goes on accepting while the cut ones close
};

Limits limitsFor(const ServerSettings& settings) {
    rlimit files{.rlim_cur = 1024, .rlim_max = 1024};
    getrlimit(RLIMIT_NOFILE, &files);
    // Each connection takes a file. The rest are for the database, the threads, and the game around the
    // server when it runs inside it.
    const rlim_t spare = std::min<rlim_t>(files.rlim_cur / 4, 256);
    const unsigned wanted = settings.mostConnections ? settings.mostConnections : kMostConnections;
    Limits limits;
    limits.library = static_cast<unsigned>(std::min<rlim_t>(wanted + wanted / 8, files.rlim_cur - spare));
    limits.places = std::max(1u, limits.library - limits.library / 9);
    limits.perAddress = std::min(
        limits.places, settings.mostConnectionsPerAddress
                           ? settings.mostConnectionsPerAddress
                           : std::clamp(limits.places / kAddressesToFill, 16u, kMostConnectionsPerAddress));
    return limits;
}

struct Context {
    WebSite& site;
    Deadlines& deadlines;
    Writer& writer;
};

MHD_Result send(MHD_Connection* connection, unsigned status, const WebReply& reply = {}, bool close = false) {
    const std::string& body = reply.lasting ? *reply.lasting : reply.body;
    auto* response =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()),
                                        reply.lasting ? MHD_RESPMEM_PERSISTENT : MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.c_str());
    if (close || !Deadlines::keeps(connection))
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const auto queued = MHD_queue_response(connection, status, response);
    MHD_destroy_response(response);
    return queued;
}

MHD_Result send(MHD_Connection* connection, const WebReply& reply) {
    return send(connection, static_cast<unsigned>(reply.status), reply);
}

const char* header(MHD_Connection* connection, const char* name) {
    return MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
}

WebReply get(WebSite& site, MHD_Connection* connection, std::string_view path) {
    const char* host = header(connection, MHD_HTTP_HEADER_HOST);
    if (host && *host) return site.get(path, host);
    const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    const auto [address, port] = localEnd(info->connect_fd);
    return site.get(path, authority(address, port));
}

FormFields form(MHD_Connection* connection, const std::string& body) {
    const char* type = header(connection, MHD_HTTP_HEADER_CONTENT_TYPE);
    const bool isForm = type && std::string_view(type).starts_with(MHD_HTTP_POST_ENCODING_FORM_URLENCODED);
    return isForm ? decodeForm(body) : FormFields{};
}

// The connection sleeps while the writer stores the post, and wakes to send its reply. Once the writer
// has stopped, as the server does, the connection closes and the post changes nothing.
MHD_Result awaitWriter(Writer& writer, MHD_Connection* connection, Request& request,
                       const WebSite::Post& post) {
    const auto park = [connection] { MHD_suspend_connection(connection); };
    const auto wake = [&writer, connection, &request](WebReply reply) {
        request.reply = std::move(reply);
        request.writer = &writer;
        MHD_resume_connection(connection);
    };
    return writer.submit(post, park, wake) ? MHD_YES : MHD_NO;
}

// Called once when the headers are in, once for each piece of the body, and once at its end.
MHD_Result answer(void* context, MHD_Connection* connection, const char* url, const char* method,
                  const char* version, const char* upload, std::size_t* uploadSize, void** state) {
    auto* request = static_cast<Request*>(*state);
    if (!request) {
        *state = request = new Request;
        if (const unsigned fault = framingFault(connection, method, version)) {
            static_cast<Context*>(context)->deadlines.answered(connection);
            return send(connection, fault, {}, true);
        }
        const char* length = header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
        const bool tooLong = length && std::strtoull(length, nullptr, 10) > kLongestBody;
        if (!tooLong) return MHD_YES;
        static_cast<Context*>(context)->deadlines.answered(connection);
        return send(connection, MHD_HTTP_CONTENT_TOO_LARGE);
    }
    // A body of unknown length that outgrows the bound ends the connection: the library cannot answer
    // halfway through one, and reading it to its end could take forever.
    if (*uploadSize != 0) {
        if (request->body.size() + *uploadSize > kLongestBody) return MHD_NO;
        request->body.append(upload, *uploadSize);
        *uploadSize = 0;
        return MHD_YES;
    }

    if (request->reply) return send(connection, *request->reply);
    auto& [site, deadlines, writer] = *static_cast<Context*>(context);
    deadlines.answered(connection);
    const std::string_view verb = method;
    try {
        if (verb == MHD_HTTP_METHOD_GET || verb == MHD_HTTP_METHOD_HEAD)
            return send(connection, get(site, connection, url));
        if (verb == MHD_HTTP_METHOD_POST) {
            const WebSite::Post post{url, form(connection, request->body)};
            if (site.writes(url)) return awaitWriter(writer, connection, *request, post);
            return send(connection, site.post(post.path, post.form));
        }
        return send(connection, MHD_HTTP_NOT_FOUND);
    } catch (const std::exception& failure) {
        spdlog::error("The server could not answer a request: {}", failure.what());
        return send(connection, MHD_HTTP_INTERNAL_SERVER_ERROR);
    }
}

void forget(void* context, MHD_Connection* connection, void** state, MHD_RequestTerminationCode) {
    delete static_cast<Request*>(std::exchange(*state, nullptr));
    static_cast<Deadlines*>(context)->completed(connection);
}

void notice(void* context, MHD_Connection* connection, void** place, MHD_ConnectionNotificationCode change) {
    auto& deadlines = *static_cast<Deadlines*>(context);
    change == MHD_CONNECTION_NOTIFY_STARTED ? deadlines.opened(connection, place) : deadlines.closed(place);
}

// In place, as the library asks; the result is never longer.
std::size_t unescape(void*, MHD_Connection*, char* text) {
    const auto decoded = decodePath(text);
    std::memcpy(text, decoded.c_str(), decoded.size() + 1);
    return decoded.size();
}

}  // namespace

struct LocalServer::Running {
    explicit Running(const ServerSettings& settings)
        : site(settings), limits(limitsFor(settings)), deadlines(limits.places), host(settings.host) {}
    ~Running() {
        deadlines.stop();
        // The library must not stop with a connection suspended, so the writer answers all first.
        writer.stop();
        if (daemon) MHD_stop_daemon(daemon);
    }

    WebSite site;
    Limits limits;
    Deadlines deadlines;
    Writer writer{site};
    Context context{site, deadlines, writer};
    std::string host;
    int port = 0;
    MHD_Daemon* daemon = nullptr;
};

std::string signKeyFromEnvironment() {
    const char* key = std::getenv("VANTOR_SIGN_KEY");
    if (key == nullptr || *key == '\0') return kLocalSignKey;
    if (decodeUtf8(key).size() == kSignKeyLength) return key;
    throw std::runtime_error(fmt::format("VANTOR_SIGN_KEY must have {} characters", kSignKeyLength));
}

void raiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

LocalServer::LocalServer(const ServerSettings& settings) : running_(std::make_unique<Running>(settings)) {
    const std::runtime_error failure("cannot listen on " + authority(settings.host, settings.port));
    const int socket = listenOn(settings.host, settings.port);
    if (socket < 0) throw failure;
    running_->port = localEnd(socket).second;

    const unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC | MHD_ALLOW_SUSPEND_RESUME;
    running_->daemon = MHD_start_daemon(
        flags, 0, nullptr, nullptr, answer, &running_->context, MHD_OPTION_LISTEN_SOCKET, socket,
        MHD_OPTION_THREAD_POOL_SIZE, kThreads, MHD_OPTION_CONNECTION_TIMEOUT, kPatienceSeconds,
        MHD_OPTION_CONNECTION_LIMIT, running_->limits.library, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        running_->limits.perAddress, MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
        MHD_OPTION_NOTIFY_COMPLETED, forget, &running_->deadlines, MHD_OPTION_NOTIFY_CONNECTION, notice,
        &running_->deadlines, MHD_OPTION_UNESCAPE_CALLBACK, unescape, nullptr, MHD_OPTION_END);
    if (!running_->daemon) {
        close(socket);
        throw failure;
    }
}

LocalServer::~LocalServer() = default;

int LocalServer::port() const {
    return running_->port;
}

std::string LocalServer::baseUrl() const {
    return "http://" + authority(running_->host, running_->port);
}

}  // namespace vantor
