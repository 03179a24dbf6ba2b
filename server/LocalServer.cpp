#include "server/LocalServer.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/core/Strings.h"
#include "server/Framing.h"
#include "server/Log.h"
#include "server/Places.h"
#include "server/Protocol.h"
#include "server/WebSite.h"
#include "server/Writer.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;

// Each thread waits on all of its connections at once, so a few serve any number of slow clients, and
// one a core serves a flood as fast as the machine can. None waits for the disk, which is the writer's.
unsigned threadsOfTheMachine() {
    return std::clamp(std::thread::hardware_concurrency(), 2u, 32u);
}
// A connection that sends nothing for this long between requests is closed, once its client has taken
// all of the last answer.
constexpr unsigned kPatienceSeconds = 2;
// And one whose request is not all in this long after it began to wait for one, however it trickles.
constexpr auto kLongestRequest = 5s;
// An answer is judged by its client's pace, never by its whole time, so that a phone on a slow link gets
// a download of any size: it is cut once the client has taken less than this over a window, as one that
// stopped reading has. Far below any real link, and a stall of seconds within a window passes, yet a
// client that reads nothing loses its place within about two windows.
constexpr auto kPaceWindow = 5s;
constexpr std::uint64_t kLeastPace = 2 * 1024;  // bytes a second
// A command that the writer has not taken this long after its request was in is answered that nothing
// was stored, so that a stalled disk or a foreign lock holds no place for long.
constexpr auto kLongestWait = 4s;
// A connection older than this, or that has carried this many requests, is closed after its answer, so
// that no client keeps a place for good by never breaking a deadline.
constexpr auto kLongestKept = 30s;
constexpr unsigned kMostRequests = 100;
// Connections served at once, where the limit of open files allows. Beyond them a newcomer takes a place
// of the address that holds the most, so that it never waits for one.
constexpr unsigned kMostConnections = 8192;
// Room for the devices of a household or an office behind one address, yet it takes 64 addresses to fill
// the server.
constexpr unsigned kAddressesToFill = 64;
constexpr unsigned kMostConnectionsPerAddress = 128;
// Answers that wait unsent in the kernel, beyond what is on its way. Only that part is bounded: the
// kernel still sizes what is in flight to the link, so a long link is as fast as without a bound, while a
// client that reads slowly holds no more than this and its own window.
constexpr int kMostUnsent = 32 * 1024;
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

// The client's address, as bytes: an IPv4 address the same whether it came as IPv4 or IPv6.
std::string clientAddress(MHD_Connection* connection) {
    const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr) return {};
    const auto* address = info->client_addr;
    if (address->sa_family == AF_INET) {
        const auto& ipv4 = reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
        return {reinterpret_cast<const char*>(&ipv4), sizeof ipv4};
    }
    if (address->sa_family != AF_INET6) return {};
    const auto& ipv6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    const std::string_view bytes(reinterpret_cast<const char*>(&ipv6), sizeof ipv6);
    return std::string(IN6_IS_ADDR_V4MAPPED(&ipv6) ? bytes.substr(12) : bytes);
}

// What the connection has sent or queued that the client has yet to take.
int untaken(int socket) {
    int bytes = 0;
    return ioctl(socket, SIOCOUTQ, &bytes) == 0 ? bytes : 0;
}

// Whether the client has closed its end and left nothing unread: it will send no other request.
bool hasSentAll(int socket) {
    pollfd state{.fd = socket, .events = POLLRDHUP};
    int unread = 0;
    return poll(&state, 1, 0) == 1 && (state.revents & POLLRDHUP) && ioctl(socket, FIONREAD, &unread) == 0 &&
           unread == 0;
}

// What the client has taken of all that the connection sent, or nothing where the kernel does not say.
std::optional<std::uint64_t> bytesTaken(int socket) {
    tcp_info info{};
    socklen_t length = sizeof info;
    if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 ||
        length < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked)
        return std::nullopt;
    return info.tcpi_bytes_acked;
}

struct Request {
    ~Request() {
        if (writer) writer->delivered();
    }

    std::string body;
    std::optional<WebReply> reply;  // for a connection that the writer, or a withdrawal, resumes
    bool closing = false;           // the connection closes after that reply
    Writer* writer = nullptr;       // told once that has gone out, or the client has gone
};

// The library closes a connection only when it falls silent, takes no newcomer once its limit is reached,
// and leaves to the kernel whatever its client has yet to take of the last answer. A client that sends a
// byte now and then would hold its place for ever, a crowd of them every place, and one that stops
// reading would leave its answers queued in the kernel where no place counts them. So a thread of our own
// carries out what `Places` decides: it cuts off a request that takes too long or an answer that its
// client does not take, gives a newcomer beyond the limit a place, and holds the socket of an answer that
// the library has let go of until its client has taken it all.
//
// A command that waits for the writer is never cut: the library would keep its place until the writer
// resumed it, and the client would miss what was stored. Until the writer takes it, it may be withdrawn
// instead, answered at once that nothing was stored; once taken, it is answered with what was.
class Deadlines {
public:
    Deadlines(unsigned places, unsigned perAddress, Writer& writer)
        : places_(places, perAddress), writer_(writer), sweeper_([this] { sweep(); }) {}
    ~Deadlines() { stop(); }

    // Before the library stops, since its last calls close every connection.
    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (sweeper_.joinable()) sweeper_.join();
        resumeWithdrawn();
        // Answers that only the kernel still holds for their clients go with the server.
        const std::lock_guard lock(mutex_);
        auto& held = places_.line(Stage::drain);
        for (auto next = held.begin(); next != held.end();)
            if (auto& place = *next++; !place.connection) cut(place);
    }

    void opened(MHD_Connection* connection, void** context) {
        const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        setsockopt(info->connect_fd, IPPROTO_TCP, TCP_NOTSENT_LOWAT, &kMostUnsent, sizeof kMostUnsent);
        const auto address = addressKey(clientAddress(connection));
        const auto now = Clock::now();
        const std::lock_guard lock(mutex_);
        auto& place = places_.open(address, info->connect_fd, connection, now, now + kLongestRequest);
        *context = &place;
        while (Place* taken = places_.forNewcomer(place))
            if (evict(*taken)) break;
    }
    // Its request is all in, and its answer under way.
    void answered(MHD_Connection* connection) {
        auto* place = placeOf(connection);
        if (!place) return;
        // The kernel is asked outside the lock, which every connection's thread takes. Only this thread
        // changes the place's socket.
        const Reading reading = readingOf(place->socket);
        {
            const std::lock_guard lock(mutex_);
            if (!begin(*place, reading)) return;
            startAnswer(*place, reading.progress);
        }
        judgedByPace(connection);
    }
    // Its request is a command, which is about to wait for the writer; false when its connection was cut
    // as the request came in, which must then close rather than wait.
    bool awaiting(MHD_Connection* connection, Request& request) {
        auto* place = placeOf(connection);
        if (!place) return false;
        const Reading reading = readingOf(place->socket);
        const std::lock_guard lock(mutex_);
        if (!begin(*place, reading)) return false;
        place->command = &request;
        const auto now = Clock::now();
        places_.enter(*place, Stage::queued, now, now + kLongestWait);
        return true;
    }
    // The writer, or a withdrawal, has resumed a command's connection with its reply. The reply goes out
    // as any answer does, and only its own client's pace may cut it: it tells what was stored.
    void replying(MHD_Connection* connection) {
        auto* place = placeOf(connection);
        if (!place) return;
        const auto progress = progressOf(place->socket);
        {
            const std::lock_guard lock(mutex_);
            if (place->stage == Stage::cut) return;
            place->command = nullptr;
            places_.spare(*place, true);
            startAnswer(*place, progress);
        }
        judgedByPace(connection);
    }
    // The answer is all with the kernel, or has failed. It keeps its place until its client has taken it.
    void completed(MHD_Connection* connection, MHD_RequestTerminationCode code) {
        auto* place = placeOf(connection);
        if (!place) return;
        const bool done = code == MHD_REQUEST_TERMINATED_COMPLETED_OK;
        const auto progress = progressOf(place->socket);
        {
            const std::lock_guard lock(mutex_);
            if (place->stage == Stage::cut) return;
            const auto now = Clock::now();
            if (!done) {
                if (isAnswering(*place)) dropUnsent(place->socket);
                return places_.enter(*place, Stage::cut, now, place->due);
            }
            if (progress.untaken > 0)
                places_.enter(*place, Stage::drain, now, place->due);
            else
                allTaken(*place, now);
        }
        // One whose client closed its end as the answer went out would wait for a request that never
        // comes: the library reads no more once it has seen the end.
        MHD_set_connection_option(connection, MHD_CONNECTION_OPTION_TIMEOUT,
                                  hasSentAll(place->socket) ? 1u : kPatienceSeconds);
    }
    // The library calls this before it closes the socket, so a socket cut below is never another's.
    void closed(void** context) {
        auto* place = static_cast<Place*>(std::exchange(*context, nullptr));
        if (!place) return;
        const std::lock_guard lock(mutex_);
        if (isAnswering(*place)) {
            // It closes as its client asked, or as the server does after an answer: the socket stays ours,
            // and counts against its address, until the client has taken all of the answer.
            const int kept =
                stopping_ || untaken(place->socket) == 0 ? -1 : fcntl(place->socket, F_DUPFD_CLOEXEC, 0);
            if (kept >= 0) {
                place->socket = kept;
                place->connection = nullptr;
                return places_.enter(*place, Stage::drain, Clock::now(), place->due);
            }
            dropUnsent(place->socket);
        }
        places_.close(*place);
    }
    // Whether the connection may carry another request after the answer under way. Only the thread that
    // answers it asks, and only that thread marks it.
    static bool keeps(MHD_Connection* connection) {
        const auto* place = placeOf(connection);
        return place && place->keep;
    }

private:
    using Clock = Places::Clock;
    using Place = Places::Place;

    // Not by the library's silence: a slow link may leave the kernel no room for seconds at a time.
    static void judgedByPace(MHD_Connection* connection) {
        MHD_set_connection_option(connection, MHD_CONNECTION_OPTION_TIMEOUT, 0u);
    }

    static Place* placeOf(MHD_Connection* connection) {
        const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? static_cast<Place*>(info->socket_context) : nullptr;
    }
    static bool isAnswering(const Place& place) {
        return place.stage == Stage::answer || place.stage == Stage::drain;
    }
    static Progress progressOf(int socket) {
        return {bytesTaken(socket), static_cast<std::uint64_t>(untaken(socket))};
    }

    // What the kernel shows of a connection as its request comes in.
    struct Reading {
        bool sentAll = false;
        Progress progress;
    };
    static Reading readingOf(int socket) { return {hasSentAll(socket), progressOf(socket)}; }
    // A request is in: whether its connection may carry another after the answer is settled now. False
    // when its connection was cut.
    bool begin(Place& place, const Reading& reading) {
        if (place.stage == Stage::cut) return false;
        // Between requests a crowded server has better use for a place than to keep it.
        const bool crowded = places_.held() * 4 >= places_.places() * 3;
        // Nor does a client that has closed its end, whose close the library would wait out.
        place.keep = ++place.requests < kMostRequests && Clock::now() - place.opened < kLongestKept &&
                     !crowded && !reading.sentAll;
        return true;
    }
    void startAnswer(Place& place, const Progress& progress) {
        const auto now = Clock::now();
        place.window = progress;
        place.moved = false;
        places_.enter(place, Stage::answer, now, now + kPaceWindow);
    }
    // Its client has taken all of the answer: the wait for its next request begins, or the socket closes
    // with nothing queued.
    void allTaken(Place& place, Clock::time_point now) {
        if (!place.connection) return letGo(place);
        places_.spare(place, false);
        places_.enter(place, Stage::request, now, now + kLongestRequest);
    }

    // False when the place turned out to be the writer's.
    bool evict(Place& place) {
        if (place.stage != Stage::queued) {
            cut(place);
            return true;
        }
        if (!withdraw(place, false)) return false;
        wake_.notify_one();
        return true;
    }

    // A socket that the library has already let go of, held for its answer.
    void letGo(Place& place) {
        close(place.socket);
        places_.close(place);
    }

    static void dropUnsent(int socket) {
        const linger abort{.l_onoff = 1, .l_linger = 0};
        setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    void cut(Place& place) {
        // What the client has yet to take of an answer would wait in the kernel for it after the close.
        if (isAnswering(place)) dropUnsent(place.socket);
        if (!place.connection) return letGo(place);
        // The library sees the end of the stream, and closes the connection itself.
        shutdown(place.socket, SHUT_RDWR);
        places_.enter(place, Stage::cut, Clock::now(), place.due);
    }

    // The connection is resumed on the sweeper's thread, outside the library's calls. Once that has
    // stopped, the writer answers every command that it holds as the server stops. A command that the
    // writer does not hold at its deadline was taken; for a newcomer, it may also be just on its way.
    bool withdraw(Place& place, bool due) {
        if (stopping_ || !writer_.withdraw(place.command)) {
            places_.spare(place, true);
            if (due) places_.enter(place, Stage::taken, Clock::now(), Clock::time_point::max());
            return false;
        }
        withdrawn_.push_back({static_cast<MHD_Connection*>(place.connection),
                              static_cast<Request*>(const_cast<void*>(place.command))});
        place.command = nullptr;
        places_.enter(place, Stage::cut, Clock::now(), place.due);
        return true;
    }
    void resumeWithdrawn() {
        std::vector<std::pair<MHD_Connection*, Request*>> resumed;
        {
            const std::lock_guard lock(mutex_);
            resumed.swap(withdrawn_);
        }
        for (auto [connection, request] : resumed) {
            request->reply = notStored();
            request->closing = true;
            MHD_resume_connection(connection);
        }
    }

    void sweep() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait_for(lock, 250ms, [this] { return stopping_ || !withdrawn_.empty(); });
            if (stopping_) return;
            lock.unlock();
            reportRepeatedFailures();
            lock.lock();
            const auto now = Clock::now();
            const auto due = [now](Places::Line& line) { return !line.empty() && line.front().due <= now; };
            while (due(places_.line(Stage::request))) cut(places_.line(Stage::request).front());
            while (due(places_.line(Stage::answer))) {
                auto& place = places_.line(Stage::answer).front();
                judgePace(place, progressOf(place.socket), now);
            }
            auto& draining = places_.line(Stage::drain);
            for (auto next = draining.begin(); next != draining.end();) judgeDrain(*next++, now);
            while (due(places_.line(Stage::queued))) withdraw(places_.line(Stage::queued).front(), true);
            if (withdrawn_.empty()) continue;
            lock.unlock();
            resumeWithdrawn();
            lock.lock();
        }
    }
    // Over each window, whether its client takes the answer.
    void judgePace(Place& place, const Progress& progress, Clock::time_point now) {
        if (!keepsPace(place.window, progress, place.moved,
                       kLeastPace * std::chrono::duration_cast<std::chrono::seconds>(kPaceWindow).count()))
            return cut(place);
        place.window = progress;
        place.moved = false;
        places_.enter(place, place.stage, now, now + kPaceWindow);
    }
    // What is left of an answer with the kernel, at every sweep.
    void judgeDrain(Place& place, Clock::time_point now) {
        const auto progress = progressOf(place.socket);
        if (progress.untaken == 0) return allTaken(place, now);
        place.moved = place.moved || progress.untaken != place.window.untaken;
        if (place.due <= now) judgePace(place, progress, now);
    }

    Places places_;
    Writer& writer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::pair<MHD_Connection*, Request*>> withdrawn_;  // for the sweeper to resume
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
MHD_Result awaitWriter(Context& context, MHD_Connection* connection, Request& request,
                       const WebSite::Post& post) {
    const auto park = [connection] { MHD_suspend_connection(connection); };
    const auto wake = [&writer = context.writer, connection, &request](WebReply reply) {
        request.reply = std::move(reply);
        request.writer = &writer;
        MHD_resume_connection(connection);
    };
    const bool waits =
        context.deadlines.awaiting(connection, request) && context.writer.submit(&request, post, park, wake);
    return waits ? MHD_YES : MHD_NO;
}

// Called once when the headers are in, once for each piece of the body, and once at its end.
MHD_Result answer(void* context, MHD_Connection* connection, const char* url, const char* method,
                  const char* version, const char* upload, std::size_t* uploadSize, void** state) {
    auto& served = *static_cast<Context*>(context);
    auto* request = static_cast<Request*>(*state);
    if (!request) {
        *state = request = new Request;
        if (const unsigned fault = framingFault(connection, method, version)) {
            served.deadlines.answered(connection);
            return send(connection, fault, {}, true);
        }
        const char* length = header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
        const auto declared = length ? std::strtoull(length, nullptr, 10) : 0;
        if (declared <= kLongestBody) {
            request->body.reserve(declared);
            return MHD_YES;
        }
        served.deadlines.answered(connection);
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

    if (request->reply) {
        served.deadlines.replying(connection);
        return send(connection, static_cast<unsigned>(request->reply->status), *request->reply,
                    request->closing);
    }
    const std::string_view verb = method;
    try {
        if (verb == MHD_HTTP_METHOD_POST && served.site.writes(url))
            return awaitWriter(served, connection, *request, {url, form(connection, request->body)});
        served.deadlines.answered(connection);
        if (verb == MHD_HTTP_METHOD_GET || verb == MHD_HTTP_METHOD_HEAD)
            return send(connection, get(served.site, connection, url));
        if (verb == MHD_HTTP_METHOD_POST)
            return send(connection, served.site.post(url, form(connection, request->body)));
        return send(connection, MHD_HTTP_NOT_FOUND);
    } catch (const std::exception& failure) {
        static FailureLog log;
        log.note(fmt::format("The server could not answer a request: {}", failure.what()));
        return send(connection, MHD_HTTP_INTERNAL_SERVER_ERROR);
    }
}

void forget(void* context, MHD_Connection* connection, void** state, MHD_RequestTerminationCode code) {
    delete static_cast<Request*>(std::exchange(*state, nullptr));
    static_cast<Deadlines*>(context)->completed(connection, code);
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
        : site(settings),
          limits(limitsFor(settings)),
          writer(site, limits.places / 4),
          deadlines(limits.places, limits.perAddress, writer),
          host(settings.host) {}
    ~Running() {
        deadlines.stop();
        // The library must not stop with a connection suspended, so the writer answers all first.
        writer.stop();
        if (daemon) MHD_stop_daemon(daemon);
    }

    WebSite site;
    Limits limits;
    Writer writer;
    Deadlines deadlines;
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

LocalServer::LocalServer(const ServerSettings& settings) {
    const std::runtime_error failure("cannot listen on " + authority(settings.host, settings.port));
    // The port first, so that a start that fails has written nothing.
    const int socket = listenOn(settings.host, settings.port);
    if (socket < 0) throw failure;
    try {
        running_ = std::make_unique<Running>(settings);
    } catch (...) {
        close(socket);
        throw;
    }
    running_->port = localEnd(socket).second;

    const unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC | MHD_ALLOW_SUSPEND_RESUME;
    running_->daemon = MHD_start_daemon(
        flags, 0, nullptr, nullptr, answer, &running_->context, MHD_OPTION_LISTEN_SOCKET, socket,
        MHD_OPTION_THREAD_POOL_SIZE, threadsOfTheMachine(), MHD_OPTION_CONNECTION_TIMEOUT, kPatienceSeconds,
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
