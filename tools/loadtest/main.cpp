// vantor-loadtest: vantor-server under many idle clients and many busy ones, in figures.
#include <fmt/format.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <random>
#include <sstream>
#include <thread>

#include "platform/files/Files.h"
#include "server/LocalServer.h"
#include "tools/loadtest/Crowd.h"
#include "tools/loadtest/Load.h"

namespace {

namespace fs = std::filesystem;
namespace load = vantor::load;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The vantor-server that the figures measure: the one beside this program, unless another is named.
fs::path serverProgram;

// A vantor-server on a free port and a data folder of its own.
class Server {
public:
    explicit Server(const fs::path& data, const fs::path& program = serverProgram) {
        fs::create_directories(data);
        int pipe[2];
        if (::pipe(pipe) != 0) throw std::runtime_error("no pipe");
        process_ = fork();
        if (process_ == 0) {
            dup2(pipe[1], STDOUT_FILENO);
            close(pipe[0]);
            const auto path = program.string();
            const auto folder = data.string();
            execl(path.c_str(), path.c_str(), "--port", "0", "--data-dir", folder.c_str(), nullptr);
            _exit(127);
        }
        close(pipe[1]);
        output_ = fdopen(pipe[0], "r");
        if (process_ < 0 || !output_ || std::fscanf(output_, "Listening on http://127.0.0.1:%d", &port_) != 1)
            throw std::runtime_error("vantor-server did not start");
    }
    ~Server() {
        kill(process_, SIGTERM);
        waitpid(process_, nullptr, 0);
        if (output_) std::fclose(output_);
    }

    int port() const { return port_; }

    double residentMiB() const {
        std::ifstream status(fmt::format("/proc/{}/status", process_));
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
        return 0;
    }

    // Of its threads, on the processors so far.
    double cpuSeconds() const {
        std::ifstream stat(fmt::format("/proc/{}/stat", process_));
        std::string line;
        std::getline(stat, line);
        // After the name, which may hold spaces, user and system time are the 12th and 13th fields.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        for (int i = 0; i < 11; ++i) fields >> field;
        double user = 0;
        double system = 0;
        fields >> user >> system;
        return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    int openFiles() const {
        std::error_code error;
        const fs::directory_iterator files(fmt::format("/proc/{}/fd", process_), error);
        return error ? 0 : static_cast<int>(std::distance(fs::begin(files), fs::end(files)));
    }

private:
    pid_t process_ = -1;
    std::FILE* output_ = nullptr;
    int port_ = 0;
};

// The value that a share `rank` of them does not exceed.
double percentile(std::vector<double> values, double rank) {
    std::ranges::sort(values);
    const auto index = static_cast<std::size_t>(std::ceil(rank * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(index, 1, values.size()) - 1];
}

std::string describe(const load::Timings& times) {
    const auto& ms = times.ms;
    const auto text =
        ms.empty() ? std::string("none answered")
                   : fmt::format("p50 {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms of {}", percentile(ms, 0.5),
                                 percentile(ms, 0.99), percentile(ms, 1), ms.size());
    return fmt::format("{}{}; {} unanswered in 5 s", text, ms.size() < 200 ? " (too few for a p99)" : "",
                       times.unanswered);
}

// `count` fresh requests one after another.
load::Timings freshRequests(int port, int count) {
    load::Timings times;
    for (int i = 0; i < count; ++i) {
        const auto time = load::timeFreshRequest(port);
        time ? times.ms.push_back(time->count() * 1000) : void(++times.unanswered);
    }
    return times;
}

// Transactions of one row each, synced as the server syncs its own, on a scratch database in `folder`:
// how many a second. The disk's pace for writes that are not committed together.
double syncedCommitsPerSecond(const fs::path& folder, int count) {
    const auto file = folder / "single-commits.db";
    double seconds = 0;
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("PRAGMA synchronous = EXTRA; CREATE TABLE row (n INTEGER)");
        SQLite::Statement insert(db, "INSERT INTO row VALUES (?)");
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i) {
            SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
            insert.bind(1, i);
            insert.exec();
            insert.reset();
            transaction.commit();
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    fs::remove(file);
    return count / seconds;
}

void requireOpenFiles(int connections) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < static_cast<rlim_t>(connections) + 64)
        throw std::runtime_error(fmt::format("{} connections need {} open files; this process may have {}",
                                             connections, connections + 64, files.rlim_cur));
}

int total(const load::Crowd& crowd, int load::HoldCounts::*figure) {
    int count = 0;
    for (const auto& kind : crowd.counts()) count += kind.*figure;
    return count;
}

// Until each of the crowd's clients has begun to connect, or 3 s have passed.
void awaitConnects(const load::Crowd& crowd, int count) {
    const auto start = Clock::now();
    while (total(crowd, &load::HoldCounts::connects) < count && Clock::now() - start < 3s)
        std::this_thread::sleep_for(1ms);
}

bool measureIdle(const Server& server, int idle, int perAddress) {
    const auto held = load::holdIdle(server.port(), idle, perAddress);
    const auto connected = Clock::now();
    // It waits behind the burst of connections that the server has yet to accept.
    const auto first = load::timeFreshRequest(server.port());
    std::this_thread::sleep_for(300ms);
    const auto times = freshRequests(server.port(), 200);
    const auto memory = server.residentMiB();
    const int early = load::closedCount(held, 0ms);
    fmt::print(
        "Fresh request, {} idle or slow connections open from {} addresses: {} right after they connected; "
        "then {}\n",
        idle, (idle + perAddress - 1) / perAddress,
        first ? fmt::format("{:.2f} ms", first->count() * 1000) : "unanswered in 5 s", describe(times));
    fmt::print("Server's resident memory then: {:.1f} MiB; {} of them closed so far\n", memory, early);
    const int closed = load::closedCount(held, 10s);
    fmt::print("Closed by the server within {:.1f} s of connecting: {} of {}\n",
               std::chrono::duration<double>(Clock::now() - connected).count(), closed, idle);
    return first && times.unanswered == 0;
}

// Fresh requests, one after another over some 10 s, beside `crowd` clients from `addresses` addresses
// that hold the server's connections in every slow way, each connecting again whenever it is closed.
bool measureCrowd(const Server& server, int crowd, int addresses, int samples) {
    requireOpenFiles(crowd);
    const load::Crowd holding(server.port(), crowd, addresses);
    const auto open = [&] { return total(holding, &load::HoldCounts::open); };
    const auto start = Clock::now();
    awaitConnects(holding, crowd);
    // It waits behind the burst of connections that the server has yet to accept.
    const auto first = load::timeFreshRequest(server.port());
    while (open() < crowd && Clock::now() - start < 3s) std::this_thread::sleep_for(50ms);
    std::this_thread::sleep_for(1s);

    load::Timings times;
    int fewestOpen = crowd;
    const auto gap = std::max(1ms, 10000ms / samples);
    for (int i = 0; i < samples && times.unanswered < 5; ++i) {
        const auto time = load::timeFreshRequest(server.port());
        time ? times.ms.push_back(time->count() * 1000) : void(++times.unanswered);
        fewestOpen = std::min(fewestOpen, open());
        std::this_thread::sleep_for(gap);
    }
    const auto memory = server.residentMiB();
    const auto counts = holding.counts();
    fmt::print(
        "Fresh request beside {} clients from {} addresses that hold connections (idle, slow headers, "
        "trickling keep-alive, slow reading): {} right behind their burst; then {}\n",
        crowd, addresses, first ? fmt::format("{:.2f} ms", first->count() * 1000) : "unanswered in 5 s",
        describe(times));
    fmt::print("Server's resident memory then: {:.1f} MiB; {} to {} of the clients connected meanwhile\n",
               memory, fewestOpen, crowd);
    const char* names[] = {"idle", "slow headers", "trickling", "slow reading"};
    for (const auto kind : load::kEveryHold) {
        const auto& count = counts[static_cast<std::size_t>(kind)];
        fmt::print("  {}: {} connected at the end, {} connections made, {} closed by the server\n",
                   names[static_cast<std::size_t>(kind)], count.open, count.connects, count.closed);
    }
    return first && times.unanswered == 0;
}

bool measureResults(const Server& server, const fs::path& data, int clients, int results, int commits) {
    const double commitsBefore = syncedCommitsPerSecond(data, commits);
    const auto run = load::postResults(server.port(), clients, results, vantor::kLocalSignKey);
    const double commitsAfter = syncedCommitsPerSecond(data, commits);
    const double rate = run.posted / run.seconds;
    fmt::print(
        "Battle results, {} clients x {}: {} counted once of {} posted, {} not, in {:.2f} s: {:.0f} a "
        "second\n",
        clients, results, run.counted, run.posted, run.refused, run.seconds, rate);
    fmt::print("Fresh request while they post: {}\n", describe(run.fresh));
    fmt::print("Single synced commits on the same disk: {:.0f} a second before them, {:.0f} after\n",
               commitsBefore, commitsAfter);
    fmt::print("The results came at {:.1f} times the rate of single commits\n",
               rate * 2 / (commitsBefore + commitsAfter));
    return run.counted == run.posted && run.fresh.unanswered == 0;
}

// Connects from 127.0.0.1, and sends its request only after half a second: whether it is answered.
bool startSlowly(int port) {
    try {
        load::Connection connection("127.0.0.1", port);
        std::this_thread::sleep_for(500ms);
        connection.send(load::getRequest("/Vantor/vantor_zone.txt"));
        const auto response = connection.response();
        return response && load::parse(*response).status == 200;
    } catch (const std::runtime_error&) {
        return false;
    }
}

bool measureSlowStart(const fs::path& data) {
    constexpr int kCrowd = 10000;
    constexpr int kAddresses = 120;
    constexpr int kTries = 100;
    constexpr int kAtOnce = 10;
    requireOpenFiles(kCrowd + kAtOnce);
    const Server server(data / "slow-start");
    const load::Crowd crowd(server.port(), kCrowd, kAddresses);
    awaitConnects(crowd, kCrowd);
    std::this_thread::sleep_for(1s);

    load::FreshRequests fresh(server.port(), 10ms);
    std::atomic<int> answered = 0;
    std::vector<std::thread> starters;
    for (int i = 0; i < kAtOnce; ++i)
        starters.emplace_back([&, i] {
            std::this_thread::sleep_for(i * 50ms);
            for (int round = 0; round < kTries / kAtOnce; ++round) answered += startSlowly(server.port());
        });
    for (auto& starter : starters) starter.join();
    const auto times = fresh.stop(200);
    fmt::print(
        "Slow starter (connects, waits 0.5 s, then sends its GET) beside {} slow clients from {} addresses "
        "({} connected at the end, {} closed by the server so far), {} at a time: {} of {} answered; fresh "
        "request meanwhile: {}\n",
        kCrowd, kAddresses, total(crowd, &load::HoldCounts::open), total(crowd, &load::HoldCounts::closed),
        kAtOnce, answered.load(), kTries, describe(times));
    return answered == kTries && times.unanswered == 0;
}

bool measureStalledWriter(const fs::path& data) {
    constexpr int kCrowd = 10000;
    constexpr int kAddresses = 100;
    constexpr auto kStall = 15s;
    requireOpenFiles(kCrowd);
    const auto folder = data / "stalled-writer";
    const Server server(folder);
    const int filesAlone = server.openFiles();
    // A login of nobody, which the server refuses only once it has read the accounts.
    const auto version = load::dataVersion(server.port(), vantor::kLocalSignKey);
    const load::Crowd crowd(
        server.port(), kCrowd, kAddresses, {load::Hold::posting},
        load::commandOf(
            {{"cver", "1.0"}, {"fver", version}, {"rr", "1"}, {"m", "login"}, {"pid", "nobody"}}));
    awaitConnects(crowd, kCrowd);
    const auto posting = [&] { return crowd.counts()[static_cast<std::size_t>(load::Hold::posting)]; };
    std::this_thread::sleep_for(1s);
    const auto running = posting();
    std::this_thread::sleep_for(1s);
    const auto secondBefore = posting().answered - running.answered;

    // Every command of the server waits on this lock for as long as it is held.
    SQLite::Database db((folder / ".server" / "accounts.db").string(), SQLite::OPEN_READWRITE);
    db.setBusyTimeout(10000);
    db.exec("BEGIN EXCLUSIVE");
    const auto before = posting();
    load::FreshRequests fresh(server.port(), 20ms);
    int mostFiles = 0;
    for (const auto end = Clock::now() + kStall; Clock::now() < end; std::this_thread::sleep_for(100ms))
        mostFiles = std::max(mostFiles, server.openFiles());
    const auto times = fresh.stop();
    const auto during = posting();
    db.exec("ROLLBACK");
    std::this_thread::sleep_for(2s);
    const auto after = posting();

    fmt::print(
        "Database locked for {} s beside {} posting clients from {} addresses: fresh request {}; the posts "
        "got {} answers and {} closes meanwhile ({} connected at the end), against {} answers a second "
        "before, and {} answers in the 2 s after; server's open files at most {} ({} alone)\n",
        kStall.count(), kCrowd, kAddresses, describe(times), during.answered - before.answered,
        during.closed - before.closed, during.open, secondBefore, after.answered - during.answered, mostFiles,
        filesAlone);
    return times.unanswered == 0;
}

// A table of `bytes` that no buffer of a connection holds, written with the shipped ones into `folder`.
void writeTables(const fs::path& folder, const std::string& name, std::size_t bytes) {
    fs::create_directories(folder);
    fs::copy(vantor::programFolder() / "package" / "server", folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string text = "large\nid\tfiller\n1\t";
    std::minstd_rand random(1);
    while (text.size() < bytes - 1) text += static_cast<char>('!' + random() % 90);
    vantor::replaceFile(folder / name, text + "\n");
}

// A download: the whole of it, or as much as came before the server ended it.
struct Download {
    std::size_t got = 0;
    std::size_t whole = 0;  // once the headers are in
    double seconds = 0;     // to the last byte that came
    bool reset = false;
};

// What has come on `connection`, `most` bytes every `every`, from its request on.
Download readAt(load::Connection& connection, std::size_t most, Clock::duration every,
                Clock::duration patience) {
    const auto start = Clock::now();
    auto last = start;
    std::string received;
    while (Clock::now() - start < patience && load::responseLength(received) == 0) {
        const auto bytes = connection.take(most);
        if (!bytes) break;
        if (!bytes->empty()) last = Clock::now();
        received += *bytes;
        std::this_thread::sleep_for(every);
    }
    return {.got = received.size(),
            .whole = load::announcedLength(received).value_or(0),
            .seconds = std::chrono::duration<double>(last - start).count(),
            .reset = connection.wasReset()};
}

Download readSlowly(int port, const std::string& path, std::size_t bytesPerSecond,
                    std::chrono::seconds patience) {
    constexpr auto kPace = 250ms;
    load::Connection connection("127.0.0.1", port);
    connection.send(load::getRequest(path));
    return readAt(connection, bytesPerSecond * kPace.count() / 1000, kPace, patience);
}

// Seconds from its request until the server cuts a client that reads nothing, or nothing within
// `patience`.
std::optional<double> timeCutOfNonReader(int port, const std::string& path, std::chrono::seconds patience) {
    load::Connection connection("127.0.0.1", port);
    connection.send(load::getRequest(path));
    const auto start = Clock::now();
    // A server that closes its end with the answer still queued sends no end that this client could see
    // without reading: the kernel's table shows the close all the same.
    while (Clock::now() - start < patience) {
        if (connection.hungUp() || !load::serverEndOpen(port, connection.localPort()))
            return std::chrono::duration<double>(Clock::now() - start).count();
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

bool isWhole(const Download& download) {
    return download.whole > 0 && download.got == download.whole;
}

bool measureDownload(const fs::path& data) {
    constexpr std::size_t kTable = 4 << 20;
    constexpr std::size_t kPace = 32 << 10;
    const auto folder = data / "download";
    writeTables(folder / "tables", "sys_large.txt", kTable);
    const vantor::LocalServer server({.dataFolder = folder / "data", .tablesFolder = folder / "tables"});
    const std::string path = "/zone1/update/sys_large.txt";

    auto nonReader =
        std::async(std::launch::async, [&] { return timeCutOfNonReader(server.port(), path, 30s); });
    const auto download =
        readSlowly(server.port(), path, kPace, std::chrono::seconds(kTable / kPace * 2 + 10));
    const auto cut = nonReader.get();
    const bool whole = isWhole(download);
    fmt::print("Download of a {:.1f} MiB table read at {} KiB/s: {} of {} bytes in {:.1f} s{}\n",
               kTable / 1048576.0, kPace / 1024, download.got, download.whole, download.seconds,
               whole ? "" : ", the rest cut off");
    fmt::print("The same download beside it, none of it read: {}\n",
               cut ? fmt::format("cut {:.1f} s after its request", *cut) : "not cut within 30 s");
    return whole && cut;
}

struct Memory {
    load::KernelTcp tcp;
    double serverMiB = 0;
};

Memory memoryOf(const Server& server) {
    return {load::kernelTcp(), server.residentMiB()};
}

std::string describe(const Memory& memory) {
    return fmt::format("kernel's TCP {:.1f} MiB, {} orphans; server {:.1f} MiB resident",
                       memory.tcp.memoryMiB, memory.tcp.orphans, memory.serverMiB);
}

// Before, every 2.5 s for `steps` of them, and for 5 s once the readers have left. Over the first
// `arrivals` steps, `arriving` more slow readers from `addresses` addresses come at the start of each.
void sampleMemory(const Server& server, int steps, int arrivals, int arriving, int addresses) {
    constexpr auto kEvery = 2500ms;
    fmt::print("  before: {}\n", describe(memoryOf(server)));
    std::vector<std::unique_ptr<load::Crowd>> crowds;
    for (int step = 0; step < steps; ++step) {
        const auto at = Clock::now() + kEvery;
        if (step < arrivals)
            crowds.push_back(std::make_unique<load::Crowd>(server.port(), arriving, addresses,
                                                           std::vector{load::Hold::slowReading}));
        std::this_thread::sleep_until(at);
        int open = 0;
        int closed = 0;
        for (const auto& crowd : crowds) {
            open += total(*crowd, &load::HoldCounts::open);
            closed += total(*crowd, &load::HoldCounts::closed);
        }
        fmt::print("  at {:4.1f} s, {} readers, {} connected, {} closed by the server so far: {}\n",
                   (step + 1) * 2.5, arriving * std::min(step + 1, arrivals), open, closed,
                   describe(memoryOf(server)));
    }
    crowds.clear();
    for (int step = 1; step <= 2; ++step) {
        std::this_thread::sleep_for(kEvery);
        fmt::print("  {:.1f} s after they left: {}\n", step * 2.5, describe(memoryOf(server)));
    }
}

bool measureMemory(const fs::path& data) {
    constexpr int kWave = 128;
    constexpr int kWaves = 12;
    constexpr int kCrowd = 8000;
    constexpr int kAddresses = 80;
    requireOpenFiles(std::max(kWave * kWaves, kCrowd));
    {
        const Server server(data / "memory-waves");
        fmt::print(
            "Memory beside slow readers (a 4 KiB window, 1 KiB read a second), {} more every 2.5 s "
            "for {} s from one address:\n",
            kWave, kWaves * 2.5);
        sampleMemory(server, kWaves, kWaves, kWave, 1);
    }
    {
        const Server server(data / "memory-crowd");
        fmt::print("Memory beside {} slow readers from {} addresses, held for 15 s:\n", kCrowd, kAddresses);
        sampleMemory(server, 6, 1, kCrowd, kAddresses);
    }
    return true;
}

bool measureHeldBodies(const fs::path& data) {
    constexpr int kHeld = 8192;
    constexpr int kPerAddress = 128;
    constexpr std::size_t kBody = 8192;
    requireOpenFiles(kHeld);
    const Server server(data / "held-bodies");
    std::this_thread::sleep_for(200ms);
    const double alone = server.residentMiB();
    const auto opening = fmt::format(
        "POST /zone1/gm.action HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\n{}",
        kBody, std::string(kBody - 1, 'x'));
    const auto start = Clock::now();
    const auto held = load::holdOpen(server.port(), kHeld, kPerAddress, [&](int) { return opening; });
    const double sending = std::chrono::duration<double>(Clock::now() - start).count();
    std::this_thread::sleep_for(300ms);
    const double memory = server.residentMiB();
    const int open = kHeld - load::closedCount(held, 0ms);
    fmt::print(
        "Held bodies: {} connections from {} addresses, each the headers of a POST of {} bytes and all but "
        "the last of them, sent in {:.1f} s: {} still open; server {:.1f} MiB resident, {:.1f} alone: "
        "{:.1f} KiB a connection\n",
        kHeld, kHeld / kPerAddress, kBody, sending, open, memory, alone,
        open > 0 ? (memory - alone) * 1024 / open : 0.0);
    return true;
}

// A copy of the server under test in `folder`, which serves the shipped tables and a table of `bytes`.
fs::path serverWithTable(const fs::path& folder, const std::string& name, std::size_t bytes) {
    writeTables(folder / "package" / "server", name, bytes);
    const auto program = folder / "vantor-server";
    fs::copy_file(serverProgram, program, fs::copy_options::overwrite_existing);
    return program;
}

std::string describe(const load::PostTally& tally) {
    return fmt::format("{} posted: {} stored, {} answered not stored, {} cut, {} answered otherwise",
                       tally.posted, tally.stored, tally.notStored, tally.cut, tally.other);
}

int rowsOf(const fs::path& data, const char* query) {
    SQLite::Database db((data / ".server" / "accounts.db").string(), SQLite::OPEN_READONLY);
    db.setBusyTimeout(10000);
    return db.execAndGet(query).getInt();
}

// Guests posting battle results from an address of their own, beside a crowd that registers guests on a
// few connections from each of many addresses.
bool measureSharedAddress(const fs::path& data) {
    constexpr int kCrowd = 10000;
    constexpr int kAddresses = 2000;
    constexpr int kHonest = 8;
    constexpr auto kRun = 20s;
    requireOpenFiles(kCrowd + kHonest + 16);
    const auto folder = data / "shared-address";
    const Server server(folder);
    const auto version = load::dataVersion(server.port(), vantor::kLocalSignKey);
    const load::Crowd crowd(
        server.port(), kCrowd, kAddresses, {load::Hold::posting},
        load::commandOf({{"cver", "1.0"}, {"fver", version}, {"rr", "1"}, {"m", "reg"}, {"name", "x"}}));
    awaitConnects(crowd, kCrowd);
    std::this_thread::sleep_for(1s);
    const auto posting = [&] { return crowd.counts()[static_cast<std::size_t>(load::Hold::posting)]; };
    const auto before = posting();
    const int playersBefore = rowsOf(folder, "SELECT count(*) FROM player");
    const auto start = Clock::now();
    const auto tally = load::postUntil(server.port(), load::loopbackAddress(kAddresses), kHonest, "honest",
                                       start + kRun, vantor::kLocalSignKey);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto after = posting();
    const int playersAfter = rowsOf(folder, "SELECT count(*) FROM player");
    const int kept = rowsOf(
        folder, "SELECT count(*) FROM battle JOIN player USING (account) WHERE player.name LIKE 'honest %'");
    const int answered = after.answered - before.answered;
    const int refused = after.refused - before.refused;
    fmt::print(
        "Shared address: {} guests posting results from one address beside {} clients registering guests "
        "from {} addresses, {:.1f} s: {}; {} results in the database; the crowd got {:.0f} answers a second "
        "and {:.0f} refusals, {} closes, and {:.0f} players a second were stored\n",
        kHonest, kCrowd, kAddresses, seconds, describe(tally), kept, (answered - refused) / seconds,
        refused / seconds, after.closed - before.closed, (playersAfter - playersBefore) / seconds);
    return tally.stored * 2 >= tally.posted && kept >= tally.stored;
}

// Fresh requests beside slow clients, each from an address of its own.
bool measureSlowHeaders(const fs::path& data, int clients) {
    requireOpenFiles(clients + 16);
    const Server server(data / fmt::format("slow-headers-{}", clients));
    const load::Crowd crowd(server.port(), clients, clients, {load::Hold::slowHeaders});
    awaitConnects(crowd, clients);
    std::this_thread::sleep_for(2s);
    load::FreshRequests fresh(server.port(), 50ms);
    std::this_thread::sleep_for(10s);
    const auto times = fresh.stop(150);
    const auto counts = crowd.counts()[static_cast<std::size_t>(load::Hold::slowHeaders)];
    fmt::print(
        "Fresh request beside {} clients sending a byte of headers a second, each from an address of its "
        "own ({} connected at the end, {} closed by the server): {} answered of {}; {}\n",
        clients, counts.open, counts.closed, times.ms.size(), times.ms.size() + times.unanswered,
        describe(times));
    return times.unanswered * 100 <= static_cast<int>(times.ms.size() + times.unanswered) &&
           !times.ms.empty() && percentile(times.ms, 0.99) <= 100;
}

// How a client asks for a download that it wants no more after.
struct Shape {
    const char* name;
    std::string (*request)(const std::string& path);
    bool halfClose;
};

std::string closingRequest(const std::string& path) {
    return fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", path);
}
std::string oldRequest(const std::string& path) {
    return fmt::format("GET {} HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n", path);
}
const Shape kShapes[] = {{"Connection: close", closingRequest, false},
                         {"HTTP/1.0", oldRequest, false},
                         {"half-closed", load::getRequest, true},
                         {"keep-alive", load::getRequest, false}};

std::string describe(const Download& download) {
    return fmt::format("{} of {} bytes{}", download.got, download.whole, download.reset ? ", reset" : "");
}

bool measureCloseDownload(const fs::path& data) {
    constexpr std::size_t kTable = 4 << 20;
    constexpr int kWindow = 4096;
    constexpr int kTries = 5;
    const auto folder = data / "close-download";
    const Server server(folder / "data", serverWithTable(folder / "program", "sys_large.txt", kTable));
    bool whole = true;
    fmt::print("Downloads that ask to close:\n");
    for (const auto& shape : kShapes) {
        const auto small = [&] {
            load::Connection connection("127.0.0.1", server.port(), kWindow);
            connection.send(shape.request("/zone1/update/sys_skill.txt"));
            if (shape.halfClose) connection.finishSending();
            std::this_thread::sleep_for(500ms);
            return readAt(connection, 1 << 20, 1ms, 10s);
        }();
        std::vector<std::future<Download>> tries;
        for (int i = 0; i < kTries; ++i)
            tries.push_back(std::async(std::launch::async, [&] {
                load::Connection connection("127.0.0.1", server.port());
                connection.send(shape.request("/zone1/update/sys_large.txt"));
                if (shape.halfClose) connection.finishSending();
                return readAt(connection, 256 << 10, 250ms, 30s);
            }));
        int wholeLarge = 0;
        for (auto& one : tries) wholeLarge += isWhole(one.get());
        fmt::print(
            "  {}: sys_skill.txt through a {} KiB window from 0.5 s on: {}; {:.0f} MiB read at 1 MiB/s: "
            "{} of {} whole\n",
            shape.name, kWindow / 1024, describe(small), kTable / 1048576.0, wholeLarge, kTries);
        whole = whole && isWhole(small) && wholeLarge == kTries;
    }
    return whole;
}

// Connections from one address that each ask for a table many times over and read none of it, as
// the server closes them and they come again.
bool measureOrphans(const fs::path& data) {
    constexpr int kClients = 1000;
    constexpr int kPipelined = 200;
    requireOpenFiles(kClients + 16);
    const Server server(data / "orphans");
    std::string requests;
    for (int i = 0; i < kPipelined; ++i) requests += load::getRequest("/zone1/update/sys_skill.txt");
    fmt::print(
        "Orphans beside {} clients from one address, each asking for sys_skill.txt {} times and reading "
        "none of it:\n  before: {}\n",
        kClients, kPipelined, describe(memoryOf(server)));
    load::KernelTcp most;
    {
        const load::Crowd crowd(server.port(), kClients, 1, {load::Hold::stalled}, requests);
        for (int second = 1; second <= 10; ++second) {
            std::this_thread::sleep_for(1s);
            const auto memory = memoryOf(server);
            most.orphans = std::max(most.orphans, memory.tcp.orphans);
            most.memoryMiB = std::max(most.memoryMiB, memory.tcp.memoryMiB);
            const auto counts = crowd.counts()[static_cast<std::size_t>(load::Hold::stalled)];
            if (second % 2 == 0)
                fmt::print("  at {} s, {} connected, {} closed by the server so far: {}\n", second,
                           counts.open, counts.closed, describe(memory));
        }
    }
    for (int step = 1; step <= 2; ++step) {
        std::this_thread::sleep_for(2500ms);
        fmt::print("  {:.1f} s after they gave up: {}\n", step * 2.5, describe(memoryOf(server)));
    }
    fmt::print("  at most {} orphans, {:.1f} MiB\n", most.orphans, most.memoryMiB);
    return most.orphans <= 128;
}

// Keep-alive clients asking for a small table as fast as it comes, beside fresh requests.
bool measureFlood(const fs::path& data) {
    constexpr int kClients = 10000;
    constexpr int kAddresses = 100;
    // Each crowd runs on a thread of its own, and one thread alone would be slower than the server.
    constexpr int kCrowds = 8;
    constexpr auto kRun = 10s;
    requireOpenFiles(kClients + 16);
    const Server server(data / "flood");
    std::vector<std::unique_ptr<load::Crowd>> crowds;
    for (int i = 0; i < kCrowds; ++i)
        crowds.push_back(std::make_unique<load::Crowd>(server.port(), kClients / kCrowds, kAddresses,
                                                       std::vector{load::Hold::posting},
                                                       load::getRequest("/zone1/update/sys_hero_exp.txt")));
    for (const auto& crowd : crowds) awaitConnects(*crowd, kClients / kCrowds);
    std::this_thread::sleep_for(2s);
    const auto sum = [&](int load::HoldCounts::*figure) {
        int count = 0;
        for (const auto& crowd : crowds) count += total(*crowd, figure);
        return count;
    };
    const auto ownCpu = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    const int before = sum(&load::HoldCounts::answered);
    const int closedBefore = sum(&load::HoldCounts::closed);
    const double cpuBefore = server.cpuSeconds();
    const double ownBefore = ownCpu();
    const auto start = Clock::now();
    load::FreshRequests fresh(server.port(), 20ms);
    std::this_thread::sleep_for(kRun);
    const auto times = fresh.stop(200);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    fmt::print(
        "Flood of {} keep-alive clients from {} addresses asking for a small table as fast as it comes: "
        "{:.0f} answers a second, {:.0f} closes a second; CPU: server's {:.0f}%, the clients' {:.0f}%; fresh "
        "request meanwhile: {}\n",
        kClients, kAddresses, (sum(&load::HoldCounts::answered) - before) / seconds,
        (sum(&load::HoldCounts::closed) - closedBefore) / seconds,
        (server.cpuSeconds() - cpuBefore) * 100 / seconds, (ownCpu() - ownBefore) * 100 / seconds,
        describe(times));
    return times.unanswered == 0;
}

// A reader that takes a large download in bursts, as a link that comes and goes does.
bool measureBursty(const fs::path& data) {
    constexpr std::size_t kTable = 4 << 20;
    constexpr std::size_t kBurst = 200 << 10;
    constexpr int kRuns = 6;
    const auto folder = data / "bursty";
    const Server server(folder / "data", serverWithTable(folder / "program", "sys_large.txt", kTable));
    std::vector<std::string> runs;
    bool whole = true;
    for (int i = 0; i < kRuns; ++i) {
        load::Connection connection("127.0.0.1", server.port());
        connection.send(load::getRequest("/zone1/update/sys_large.txt"));
        const auto got = readAt(connection, kBurst, 100ms, 60s);
        runs.push_back(isWhole(got) ? fmt::format("{:.2f} s", got.seconds) : describe(got));
        whole = whole && isWhole(got);
    }
    fmt::print("Bursty reader of a {:.0f} MiB table, {} KiB every 100 ms: to the whole, {}\n",
               kTable / 1048576.0, kBurst / 1024, fmt::join(runs, ", "));
    return whole;
}

const std::vector<std::string> kFigures{"idle",           "crowd",        "results",        "slow-start",
                                        "stalled-writer", "download",     "memory",         "held-bodies",
                                        "shared-address", "slow-headers", "close-download", "orphans",
                                        "flood",          "bursty"};

}  // namespace

int main(int argc, char** argv) {
    int idle = 1000;
    int perAddress = 100;
    int clients = 64;
    int results = 200;
    int commits = 300;
    int crowd = 5000;
    int crowdAddresses = 40;
    int samples = 300;
    std::vector<std::string> only;
    fs::path data = fs::temp_directory_path() / fmt::format("vantor-loadtest-{}", getpid());
    CLI::App app("Measures vantor-server, which it starts, under idle and busy clients.", "vantor-loadtest");
    app.option_defaults()->always_capture_default();
    app.add_option("--only", only, "The figures to take, of: " + fmt::format("{}", fmt::join(kFigures, ", ")))
        ->check(CLI::IsMember(kFigures))
        ->delimiter(',');
    app.add_option("--idle", idle, "Idle or slow connections to hold open")->check(CLI::Range(0, 1500));
    app.add_option("--per-address", perAddress, "Of those, how many from each loopback address")
        ->check(CLI::Range(1, 128));
    app.add_option("--clients", clients, "Clients posting battle results side by side")
        ->check(CLI::Range(1, 128));
    app.add_option("--results", results, "Battle results that each client posts")
        ->check(CLI::Range(1, 10000));
    app.add_option("--commits", commits, "Single synced commits to time, before the results and after")
        ->check(CLI::Range(10, 10000));
    app.add_option("--crowd", crowd, "Clients holding connections in every slow way, beside fresh requests")
        ->check(CLI::Range(0, 10000));
    app.add_option("--crowd-addresses", crowdAddresses, "Loopback addresses that they come from")
        ->check(CLI::Range(1, 10000));
    app.add_option("--samples", samples, "Fresh requests timed beside them")->check(CLI::Range(1, 10000));
    serverProgram = vantor::programFolder() / "vantor-server";
    app.add_option("--server", serverProgram, "The vantor-server to measure")->check(CLI::ExistingFile);
    app.add_option("--data-dir", data, "Folder for the server's database, emptied first");
    CLI11_PARSE(app, argc, argv);
    const auto chosen = [&](const std::string& figure) {
        return only.empty() || std::ranges::find(only, figure) != only.end();
    };

    // Each figure as it is taken, wherever the output goes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        vantor::raiseOpenFileLimit();
        fs::remove_all(data);
        fs::create_directories(data);
        std::vector<std::string> shortfalls;
        const auto take = [&](const std::string& figure, const std::function<bool()>& measure) {
            if (!chosen(figure)) return;
            try {
                if (!measure()) shortfalls.push_back(figure);
            } catch (const std::exception& failure) {
                fmt::print("{}: could not be measured: {}\n", figure, failure.what());
                shortfalls.push_back(figure);
            }
        };
        {
            const Server server(data / "shared");
            std::this_thread::sleep_for(200ms);
            fmt::print("Fresh request, no other client: {}\n", describe(freshRequests(server.port(), 200)));
            fmt::print("Server's resident memory: {:.1f} MiB\n", server.residentMiB());
            if (idle > 0) take("idle", [&] { return measureIdle(server, idle, perAddress); });
            if (crowd > 0)
                take("crowd", [&] { return measureCrowd(server, crowd, crowdAddresses, samples); });
            take("results", [&] { return measureResults(server, data, clients, results, commits); });
        }
        take("slow-start", [&] { return measureSlowStart(data); });
        take("stalled-writer", [&] { return measureStalledWriter(data); });
        take("download", [&] { return measureDownload(data); });
        take("memory", [&] { return measureMemory(data); });
        take("held-bodies", [&] { return measureHeldBodies(data); });
        take("shared-address", [&] { return measureSharedAddress(data); });
        take("slow-headers",
             [&] { return measureSlowHeaders(data, 8250) & measureSlowHeaders(data, 10000); });
        take("close-download", [&] { return measureCloseDownload(data); });
        take("orphans", [&] { return measureOrphans(data); });
        take("flood", [&] { return measureFlood(data); });
        take("bursty", [&] { return measureBursty(data); });
        fs::remove_all(data);
        if (shortfalls.empty()) return EXIT_SUCCESS;
        fmt::print("Short of what they should be: {}\n", fmt::join(shortfalls, ", "));
        return EXIT_FAILURE;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "vantor-loadtest: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
