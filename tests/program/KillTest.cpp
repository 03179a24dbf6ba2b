// The game, with the server it embeds, killed at a random moment of its data update, its login or a
// purchase: the next start works, on the same account, with every purchase that the game was told of.
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <random>
#include <set>
#include <thread>

#include "shell/GameUtil.h"
#include "shell/HomeUI.h"
#include "tools/harness/App.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;

// What a run of the game told the test before it ended.
struct Told {
    std::vector<std::string> lines;
    bool has(const std::string& line) const { return std::ranges::count(lines, line) > 0; }
    std::optional<std::string> after(std::string_view prefix) const {
        for (const auto& line : lines)
            if (line.starts_with(prefix)) return line.substr(prefix.size());
        return std::nullopt;
    }
};

// Plays in a process of its own: starts the game on `data`, updates and logs in, then buys `hero`,
// saying "update", "login" and "buy" as each begins, "account ID" once logged in and "bought ID" once
// the game shows the hero as its own. Owned heroes are listed as "owns ID" after the login. Its
// temporary files go into `scratch`.
class Player {
public:
    Player(const std::filesystem::path& data, int hero, const std::filesystem::path& scratch) {
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("no pipe");
        process_ = fork();
        if (process_ == 0) {
            close(ends[0]);
            setenv("TMPDIR", scratch.c_str(), 1);
            play(ends[1], data, hero);
        }
        close(ends[1]);
        output_ = ends[0];
    }
    Player(const Player&) = delete;
    ~Player() {
        if (process_ > 0) finish(SIGKILL);
        close(output_);
    }

    // False when the line did not come within the time.
    bool await(const std::string& line, std::chrono::milliseconds limit = 120s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!told.has(line)) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left <= 0ms || !readSome(static_cast<int>(left.count()))) return false;
        }
        return true;
    }

    // Sends `signal`, or none when it is 0, and gives the exit code, or -1 for a death by signal.
    int finish(int signal) {
        if (signal) kill(process_, signal);
        while (readSome(120000)) {
        }
        int status = 0;
        waitpid(std::exchange(process_, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Told told;

private:
    [[noreturn]] static void play(int output, const std::filesystem::path& data, int hero) {
        const auto say = [output](const std::string& line) {
            const std::string text = line + "\n";
            (void)!write(output, text.data(), text.size());
        };
        int code = 0;
        try {
            say("update");
            App app({.headless = {.dataFolder = data}});
            app.awaitQuickStart();
            say("login");
            app.logIn();
            say("account " + GameUtil::account);
            for (const HeroRecord& owned : GameUtil::heroList) say("owns " + std::to_string(owned.type));
            say("buy");
            if (!GameUtil::checkHeroUnlock(hero)) {
                app.selectHero(hero);
                app.press("image/ui/yes.png");
                if (!app.runUntil([hero] { return GameUtil::checkHeroUnlock(hero) && !GameUtil::busy(); }))
                    throw std::runtime_error("the purchase went unanswered");
            }
            say("bought " + std::to_string(hero));
            if (!app.errors.empty()) throw std::runtime_error(app.errors.front());
        } catch (const std::exception& error) {
            say(std::string("error ") + error.what());
            code = 1;
        }
        std::_Exit(code);
    }

    // False at the end of the output, or when nothing came within the time.
    bool readSome(int ms) {
        pollfd ready{.fd = output_, .events = POLLIN};
        if (poll(&ready, 1, ms) <= 0) return false;
        char buffer[4096];
        const auto count = read(output_, buffer, sizeof buffer);
        if (count <= 0) return false;
        pending_.append(buffer, static_cast<std::size_t>(count));
        for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
            told.lines.push_back(pending_.substr(0, end));
            pending_.erase(0, end + 1);
        }
        return true;
    }

    pid_t process_ = 0;
    int output_ = -1;
    std::string pending_;
};

TEST(KillTest, AKilledGameStartsAgainWithItsAccountAndEveryAcknowledgedPurchase) {
    const char* phases[] = {"update", "login", "buy"};
    std::mt19937 random(20261230);
    for (int trial = 0; trial < 15; ++trial) {
        const char* phase = phases[trial % 3];
        SCOPED_TRACE(fmt::format("trial {}, killed in {}", trial, phase));
        const TemporaryFolder data, scratch;
        std::optional<std::string> account;
        std::set<std::string> bought;
        // A new guest can afford this one hero. The second round is killed on an account that has it.
        const int hero = 4;
        for (int round = 0; round < 2; ++round) {
            {
                Player killed(data.path(), hero, scratch.path());
                ASSERT_TRUE(killed.await(phase)) << fmt::format("{}", fmt::join(killed.told.lines, "\n"));
                // Spread over the short phases and the long one alike: from 0.1 to 500 ms.
                const double ms = std::pow(10.0, std::uniform_real_distribution(-1.0, 2.7)(random));
                std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
                killed.finish(SIGKILL);
                if (const auto id = killed.told.after("account ")) account = account.value_or(*id);
                if (killed.told.has(fmt::format("bought {}", hero))) bought.insert(std::to_string(hero));
                EXPECT_FALSE(killed.told.after("error ")) << *killed.told.after("error ");
            }
            Player next(data.path(), hero, scratch.path());
            EXPECT_EQ(next.finish(0), 0) << fmt::format("{}", fmt::join(next.told.lines, "\n"));
            EXPECT_EQ(next.told.after("account "),
                      account.value_or(next.told.after("account ").value_or("")));
            account = next.told.after("account ");
            for (const auto& id : bought) EXPECT_TRUE(next.told.has("owns " + id)) << "hero " << id;
            EXPECT_TRUE(next.told.has(fmt::format("bought {}", hero)));
            bought.insert(std::to_string(hero));
        }
        // A game that is killed removes nothing, so it must leave nothing there.
        EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
    }
}

}  // namespace
}  // namespace vantor
