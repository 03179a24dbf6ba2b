/*
 * Runs the real server binary as a child process, to check what only a whole process shows: what
 * outlives a kill, its exit status, its start-up errors and its log. Program starts the server
 * through a shell and reads its process id and address from the pipe; the tests then talk to it
 * over HTTP with the fixture's clients. Reading the rest of that pipe is what fills the log, so a
 * test must stop the server before it looks there. Two Programs in one folder share the same data,
 * which is how a restart is played.
 */
#include <SQLiteCpp/Database.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <future>
#include <optional>
#include <sstream>
#include <thread>

#include "tests/server/ServerFixture.h"

namespace vantor {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kKey = "another-key";

// A running copy of vantor-server, which finds the fixture's tables beside itself.
class Program {
public:
    // An existing copy is kept, so a second Program in the same folder starts on the data that the
    // first one left. Throws if the server does not report its address.
    explicit Program(const std::filesystem::path& folder, const std::string& key = kKey) {
        std::filesystem::copy_file(VANTOR_SERVER, folder / "vantor-server",
                                   std::filesystem::copy_options::skip_existing);
        // The shell prints its own process id and then becomes the server through exec, which
        // keeps that id. Signals therefore reach the server itself and not a shell around it. Port
        // 0 lets the system pick a free port.
        const auto command = fmt::format(
            "echo $$; VANTOR_SIGN_KEY='{1}' exec '{0}/vantor-server' --port 0 --data-dir '{0}/data' 2>&1",
            folder.string(), key);
        output_ = popen(command.c_str(), "r");
        // Both values must be read. If the server prints an error in place of its address, the
        // scan stops there with a count of 1, and finish() collects that text for the exception.
        // The width 63 leaves one byte of url_ for the terminator.
        if (!output_ || std::fscanf(output_, "%d Listening on %63s", &process_, url_) != 2) {
            if (output_) finish();
            throw std::runtime_error("vantor-server did not start: " + log_);
        }
    }
    Program(const Program&) = delete;
    // A null output_ means that the process has already been waited for, so a stopped Program
    // sends no second signal to an id that may by now belong to another process.
    ~Program() {
        if (output_) stop(SIGKILL);
    }

    std::string url() const { return url_; }

    // Gives the wait status.
    int stop(int signal) {
        kill(process_, signal);
        return finish();
    }

    // All that it wrote, once it has stopped.
    const std::string& log() const { return log_; }

    // With nobody reading its output meanwhile: the wait status, or nothing if it is still running
    // after `patience`.
    std::optional<int> stopUnread(int signal, std::chrono::milliseconds patience) {
        // Unlike stop(), this leaves the pipe unread, so a server that blocks while writing stays
        // blocked and shows up as a timeout.
        kill(process_, signal);
        const auto end = std::chrono::steady_clock::now() + patience;
        int status = 0;
        // exec kept the id of popen's own child, so it can be waited for here. WNOHANG gives 0
        // while it still runs, which allows the deadline. On a timeout output_ stays set, and the
        // destructor kills the process.
        while (waitpid(process_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // The child is already reaped, so pclose only frees the stream here; the status to return
        // is the one from waitpid.
        pclose(std::exchange(output_, nullptr));
        return status;
    }
    // Lets no more than a page of output wait for a reader.
    void narrowOutput() const { fcntl(fileno(output_), F_SETPIPE_SZ, 4096); }

private:
    // Reads to the end of the output before it waits. The other way round, a server with more to
    // write than the pipe holds could not exit, and pclose would wait for ever.
    int finish() {
        char line[512];
        while (std::fgets(line, sizeof line, output_)) log_ += line;
        return pclose(std::exchange(output_, nullptr));
    }

    std::FILE* output_ = nullptr;
    pid_t process_ = 0;
    char url_[64] = {};
    std::string log_;
};

using ProgramTest = ServerFixture;

// Runs the copy that a Program made to its end: the exit status, and all that it wrote.
std::pair<int, std::string> runToEnd(const std::filesystem::path& folder, const std::string& arguments) {
    // Needs a Program made earlier in the same folder, since that is what copies the binary there.
    const auto command = fmt::format("'{}/vantor-server' {} 2>&1", folder.string(), arguments);
    std::FILE* output = popen(command.c_str(), "r");
    std::string log;
    char line[512];
    while (std::fgets(line, sizeof line, output)) log += line;
    const int status = pclose(output);
    // A process ended by a signal has no exit status and gives -1, which no real exit status
    // equals.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, log};
}

TEST_F(ProgramTest, WhatWasAcknowledgedSurvivesAKill) {
    Program first(folder);
    TestClient client{.url = first.url(), .key = kKey};
    client.registerGuest();
    client.call(purchase(4));
    const auto acknowledged = client.call(result(4, true, 600, 200));
    // Thanks to exec this is the server's own wait status, so it tells a death by signal from an
    // ordinary exit.
    ASSERT_TRUE(WIFSIGNALED(first.stop(SIGKILL)));

    const Program second(folder);
    client.url = second.url();
    // Both calls carry the same default order, so the repeat must bring the stored answer and pay
    // nothing more.
    EXPECT_EQ(client.call(result(4, true, 600, 200)), acknowledged);
    // 1500 at the start, less 1000 for hero 4, plus 600 for the battle gives 1100. Paying the
    // repeated result again would give 1700.
    EXPECT_EQ(goldOf(client.login()), 1100);
}

TEST_F(ProgramTest, EveryAnsweredResultOfManyGuestsSurvivesAKillOnce) {
    Program first(folder);
    // Up to 8 times 400, or 3200, results can be posted, so a kill after about 300 answers falls
    // amid the traffic.
    PostingGuests guests(first.url(), kKey, 8, 400);
    guests.awaitAnswered(300);
    ASSERT_TRUE(WIFSIGNALED(first.stop(SIGKILL)));
    guests.join();

    const Program second(folder);
    guests.expectEachAnsweredStoredOnce(folder / "data/.server/accounts.db", second.url());
}

TEST_F(ProgramTest, ExitsCleanlyWhenAskedTo) {
    // The wait status is 0 only for a normal exit with code 0; a death by the signal itself would
    // give another value. Each temporary Program is gone before the next one starts.
    for (const int signal : {SIGINT, SIGTERM}) EXPECT_EQ(Program(folder).stop(signal), 0);
}

TEST_F(ProgramTest, TakesOnlyAKeyThatTheGameCanHold) {
    // The constructor throws with the server's output in its message, which is where the reason is
    // found. The default key has the 11 characters asked for; this one has 5.
    EXPECT_THAT([&] { Program(folder, "short"); }, testing::ThrowsMessage<std::runtime_error>(
                                                       HasSubstr("VANTOR_SIGN_KEY must have 11 characters")));
}

TEST_F(ProgramTest, AStartThatFailsSaysWhyInOneLineAndLeavesNoDatabase) {
    // Serves twice: it occupies a port for the last two cases, and it puts the binary where
    // runToEnd looks for it.
    const Program taken(folder);
    const std::string port = taken.url().substr(taken.url().rfind(':') + 1);
    std::filesystem::create_directory(folder / "empty");
    // Arguments, data folder, and a word that the message must hold. The taken port is tried with
    // a folder that does not exist and with one that does, as each could be left changed in its
    // own way.
    const std::string cases[][3] = {
        {"--port 70000", "new/data", "--port"},
        {"--colour red", "new/data", "--colour"},
        {"--port " + port, "new/data", "cannot listen"},
        {"--port " + port, "empty", "cannot listen"},
    };
    for (const auto& [arguments, data, reason] : cases) {
        const auto [status, log] =
            runToEnd(folder, arguments + " --data-dir '" + (folder / data).string() + "'");
        EXPECT_EQ(status, 1) << arguments;
        EXPECT_THAT(log, HasSubstr("The server cannot start: ")) << arguments;
        EXPECT_THAT(log, HasSubstr(reason)) << arguments;
        EXPECT_EQ(std::ranges::count(log, '\n'), 1) << log;
    }
    // Not even the parent of the data folder may have been created.
    EXPECT_FALSE(std::filesystem::exists(folder / "new"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "empty"));
}

TEST_F(ProgramTest, ItsLogHoldsNoSecret) {
    Program program(folder);
    TestClient client{.url = program.url(), .key = kKey};
    client.registerGuest();
    client.login();
    EXPECT_EQ(client.call({{"m", "login"}, {"acct", "guest1"}, {"pwd", "hunter2"}}),
              refusal(ErrorCode::guestsOnly));
    // From now on every UPDATE of a player row aborts with this text, while the running server
    // keeps the same database open.
    SQLite::Database(folder / "data/.server/accounts.db", SQLite::OPEN_READWRITE)
        .exec("CREATE TRIGGER full BEFORE UPDATE ON player BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_EQ(client.call(purchase(4)), refusal(ErrorCode::storageFailed));
    // The log is read from the pipe only during this stop; before it, the checks for secrets would
    // pass on an empty string.
    program.stop(SIGTERM);

    EXPECT_THAT(program.log(), HasSubstr("disk full"));
    for (const auto& secret :
         {client.common["pid"], client.common["token"], std::string("hunter2"), std::string(kKey)})
        EXPECT_THAT(program.log(), Not(HasSubstr(secret)));
}

// Every device's command fails for `duration`, as on a full disk, each failure carrying `message`; gives
// how many failed, or -1 if a command went unanswered.
int floodWithFailures(const std::filesystem::path& folder, const Program& program,
                      std::chrono::milliseconds duration, const std::string& message = "disk full") {
    TestClient client{.url = program.url(), .key = kKey};
    client.registerGuest();
    // The trigger comes after the registration, so that the guest exists before its updates begin
    // to fail.
    SQLite::Database(folder / "data/.server/accounts.db", SQLite::OPEN_READWRITE)
        .exec(fmt::format("CREATE TRIGGER full BEFORE UPDATE ON player BEGIN SELECT RAISE(ABORT, '{}'); END",
                          message));
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::future<int>> devices;
    for (int device = 0; device < 8; ++device)
        devices.push_back(std::async(std::launch::async, [client, start, duration]() mutable {
            int refused = 0;
            while (std::chrono::steady_clock::now() - start < duration) {
                if (client.call(purchase(4)) != refusal(ErrorCode::storageFailed)) return -1;
                ++refused;
            }
            return refused;
        }));
    int failures = 0;
    for (auto& refused : devices) {
        const int count = refused.get();
        // Once one device reports -1 the sum stays -1, whatever the later ones counted.
        failures = failures < 0 || count < 0 ? -1 : failures + count;
    }
    return failures;
}

// Each line stands for itself and for those it counts: the lines about failures, and the failures.
std::pair<int, int> failuresLogged(const std::string& output) {
    std::istringstream log(output);
    int lines = 0;
    int logged = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.find("disk full") == std::string::npos) continue;
        ++lines;
        const auto more = line.find(" (");
        // A line without a count stands for 1. One that goes on with " (41" stands for itself and
        // 41 others, so 42.
        logged += 1 + (more == std::string::npos ? 0 : std::stoi(line.substr(more + 2)));
    }
    return {lines, logged};
}

TEST_F(ProgramTest, AFloodOfFailuresIsLoggedOnceASecondAndHoldsUpNoAnswer) {
    Program program(folder);
    // Nobody reads the server's output meanwhile, and one line for each failure would soon fill the pipe.
    const auto start = std::chrono::steady_clock::now();
    const int failures = floodWithFailures(folder, program, std::chrono::milliseconds(2500));
    EXPECT_GE(failures, 0) << "a command went unanswered";
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The count of the last second comes once that is over.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    program.stop(SIGTERM);

    // Every failure is in the log, once.
    const auto [lines, logged] = failuresLogged(program.log());
    // One line a second, with 3 to spare for the edges: a flood that took 2.6 seconds may leave 2
    // + 3 = 5 lines.
    EXPECT_LE(lines, static_cast<int>(seconds) + 3);
    EXPECT_EQ(logged, failures);
}

TEST_F(ProgramTest, AStopRightAfterAFloodOfFailuresCountsThemAll) {
    Program program(folder);
    const int failures = floodWithFailures(folder, program, std::chrono::milliseconds(1500));
    EXPECT_GE(failures, 0) << "a command went unanswered";
    // No pause comes before the signal, so failures not yet logged have to be written during the
    // shutdown.
    EXPECT_EQ(program.stop(SIGTERM), 0);
    EXPECT_EQ(failuresLogged(program.log()).second, failures);
}

TEST_F(ProgramTest, StopsWhenNobodyReadsItsOutput) {
    Program program(folder);
    // One message of more than 8192 bytes cannot fit into the 4096 that remain, so the first such
    // line already fills the pipe.
    program.narrowOutput();
    // Each line about a failure outgrows what the output holds.
    EXPECT_GE(floodWithFailures(folder, program, std::chrono::milliseconds(1500),
                                "disk full " + std::string(8192, 'x')),
              0);
    // stop() would not do here: it reads the pipe and so would free a blocked writer.
    const auto status = program.stopUnread(SIGTERM, std::chrono::seconds(10));
    ASSERT_TRUE(status.has_value()) << "it is still running";
    EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace vantor
