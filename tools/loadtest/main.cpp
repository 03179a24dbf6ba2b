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
#include <thread>

#include "platform/files/Files.h"
#include "server/LocalServer.h"
#include "tools/loadtest/Crowd.h"
#include "tools/loadtest/Load.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The vantor-server beside this program, on a free port and a data folder of its own.
class Server {
public:
    explicit Server(const fs::path& data) {
        int pipe[2];
        if (::pipe(pipe) != 0) throw std::runtime_error("no pipe");
        process_ = fork();
        if (process_ == 0) {
            dup2(pipe[1], STDOUT_FILENO);
            close(pipe[0]);
            const auto program = (vantor::programFolder() / "vantor-server").string();
            const auto folder = data.string();
            execl(program.c_str(), program.c_str(), "--port", "0", "--data-dir", folder.c_str(), nullptr);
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

private:
    pid_t process_ = -1;
    std::FILE* output_ = nullptr;
    int port_ = 0;
};

// The median and the slowest of `count` fresh requests, in milliseconds.
std::pair<double, double> freshRequests(int port, int count) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const auto time = vantor::load::timeFreshRequest(port);
        if (!time) throw std::runtime_error("a fresh request went unanswered");
        times.push_back(time->count() * 1000);
    }
    std::ranges::sort(times);
    return {times[times.size() / 2], times.back()};
}

// The value that a share `rank` of them does not exceed.
double percentile(std::vector<double> values, double rank) {
    std::ranges::sort(values);
    const auto index = static_cast<std::size_t>(std::ceil(rank * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(index, 1, values.size()) - 1];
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
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
            insert.bind(1, i);
            insert.exec();
            insert.reset();
            transaction.commit();
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    fs::remove(file);
    return count / seconds;
}

// Fresh requests, one after another over some 10 s, beside `crowd` clients from `addresses` addresses
// that hold the server's connections in every slow way, each connecting again whenever it is closed.
void measureCrowd(const Server& server, int crowd, int addresses, int samples) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < static_cast<rlim_t>(crowd) + 64)
        throw std::runtime_error(fmt::format("{} clients need {} open files; this process may have {}", crowd,
                                             crowd + 64, files.rlim_cur));
    const vantor::load::Crowd holding(server.port(), crowd, addresses);
    const auto total = [&](int vantor::load::HoldCounts::*figure) {
        int count = 0;
        for (const auto& kind : holding.counts()) count += kind.*figure;
        return count;
    };
    const auto open = [&] { return total(&vantor::load::HoldCounts::open); };
    const auto start = std::chrono::steady_clock::now();
    while (total(&vantor::load::HoldCounts::connects) < crowd &&
           std::chrono::steady_clock::now() - start < 3s)
        std::this_thread::sleep_for(1ms);
    // It waits behind the burst of connections that the server has yet to accept.
    const auto first = vantor::load::timeFreshRequest(server.port());
    while (open() < crowd && std::chrono::steady_clock::now() - start < 3s) std::this_thread::sleep_for(50ms);
    std::this_thread::sleep_for(1s);

    std::vector<double> times;
    int unanswered = 0;
    int fewestOpen = crowd;
    const auto gap = std::max(1ms, 10000ms / samples);
    for (int i = 0; i < samples && unanswered < 5; ++i) {
        const auto time = vantor::load::timeFreshRequest(server.port());
        time ? times.push_back(time->count() * 1000) : void(++unanswered);
        fewestOpen = std::min(fewestOpen, open());
        std::this_thread::sleep_for(gap);
    }
    const auto memory = server.residentMiB();
    const auto counts = holding.counts();
    const auto at = [&](double share) { return times.empty() ? 0.0 : percentile(times, share); };
    fmt::print(
        "Fresh request beside {} clients from {} addresses that hold connections (idle, slow headers, "
        "trickling keep-alive, slow reading): {} right behind their burst; then {:.2f} ms median, {:.2f} ms "
        "at "
        "the 99th percentile, {:.2f} ms slowest of {}; {} unanswered in 5 s\n",
        crowd, addresses, first ? fmt::format("{:.2f} ms", first->count() * 1000) : "unanswered in 5 s",
        at(0.5), at(0.99), at(1), times.size(), unanswered);
    fmt::print("Server's resident memory then: {:.1f} MiB; {} to {} of the clients connected meanwhile\n",
               memory, fewestOpen, crowd);
    const char* names[] = {"idle", "slow headers", "trickling", "slow reading"};
    for (const auto kind : vantor::load::kEveryHold) {
        const auto& count = counts[static_cast<std::size_t>(kind)];
        fmt::print("  {}: {} connected at the end, {} connections made, {} closed by the server\n",
                   names[static_cast<std::size_t>(kind)], count.open, count.connects, count.closed);
    }
    if (unanswered > 0 || !first)
        throw std::runtime_error("a fresh request went unanswered beside the crowd");
}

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
    fs::path data = fs::temp_directory_path() / fmt::format("vantor-loadtest-{}", getpid());
    CLI::App app("Measures vantor-server, which it starts, under idle and busy clients.", "vantor-loadtest");
    app.option_defaults()->always_capture_default();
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
        ->check(CLI::Range(1, 250));
    app.add_option("--samples", samples, "Fresh requests timed beside them")->check(CLI::Range(1, 10000));
    app.add_option("--data-dir", data, "Folder for the server's database, emptied first");
    CLI11_PARSE(app, argc, argv);

    try {
        vantor::raiseOpenFileLimit();
        fs::remove_all(data);
        fs::create_directories(data);
        const Server server(data);
        std::this_thread::sleep_for(200ms);
        const auto [quietMedian, quietSlowest] = freshRequests(server.port(), 20);
        fmt::print("Fresh request, no other client: {:.2f} ms median, {:.2f} ms slowest of 20\n", quietMedian,
                   quietSlowest);
        fmt::print("Server's resident memory: {:.1f} MiB\n", server.residentMiB());

        {
            const auto held = vantor::load::holdIdle(server.port(), idle, perAddress);
            const auto connected = std::chrono::steady_clock::now();
            // It waits behind the burst of connections that the server has yet to accept.
            const auto first = freshRequests(server.port(), 1).first;
            std::this_thread::sleep_for(300ms);
            const auto [median, slowest] = freshRequests(server.port(), 20);
            const auto memory = server.residentMiB();
            const int early = vantor::load::closedCount(held, 0ms);
            fmt::print(
                "Fresh request, {} idle or slow connections open from {} addresses: {:.2f} ms right "
                "after they connected; then {:.2f} ms median, {:.2f} ms slowest of 20\n",
                idle, (idle + perAddress - 1) / perAddress, first, median, slowest);
            fmt::print("Server's resident memory then: {:.1f} MiB; {} of them closed so far\n", memory,
                       early);
            const int closed = vantor::load::closedCount(held, 10s);
            fmt::print("Closed by the server within {:.1f} s of connecting: {} of {}\n",
                       std::chrono::duration<double>(std::chrono::steady_clock::now() - connected).count(),
                       closed, idle);
        }

        if (crowd > 0) measureCrowd(server, crowd, crowdAddresses, samples);

        const double commitsBefore = syncedCommitsPerSecond(data, commits);
        const auto run = vantor::load::postResults(server.port(), clients, results, vantor::kLocalSignKey);
        const double commitsAfter = syncedCommitsPerSecond(data, commits);
        const double rate = run.posted / run.seconds;
        fmt::print(
            "Battle results, {} clients x {}: {} counted once of {} posted, {} not, in {:.2f} s: {:.0f} a "
            "second\n",
            clients, results, run.counted, run.posted, run.refused, run.seconds, rate);
        if (!run.freshMs.empty()) {
            const auto& fresh = run.freshMs;
            fmt::print(
                "Fresh request while they post: {:.2f} ms median, {:.2f} ms p99, {:.2f} ms slowest of {}",
                percentile(fresh, 0.5), percentile(fresh, 0.99), percentile(fresh, 1), fresh.size());
            fmt::print("{}; {} unanswered\n", fresh.size() < 200 ? " (too few for a p99: post more)" : "",
                       run.freshUnanswered);
        }
        fmt::print("Single synced commits on the same disk: {:.0f} a second before them, {:.0f} after\n",
                   commitsBefore, commitsAfter);
        fmt::print("The results came at {:.1f} times the rate of single commits\n",
                   rate * 2 / (commitsBefore + commitsAfter));
        fs::remove_all(data);
        return run.counted == run.posted ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "vantor-loadtest: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
