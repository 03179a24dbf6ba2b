// Runs the game's real program.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "platform/files/Files.h"
#include "tools/harness/Headless.h"

namespace vantor {
namespace {

using testing::HasSubstr;

// Every test has a home folder of its own, and `env -i` in run() clears the inherited environment,
// so a game sees just the settings that its test gives.
class Program : public testing::Test {
protected:
    struct Outcome {
        int status = -1;  // -1: killed
        std::string output;
    };

    // A game that logs that it is running is sent `signal`.
    Outcome run(const std::string& environment, const std::string& arguments, int signal = SIGKILL) {
        // The shell prints its process id and then becomes `env`, which becomes the game, so that
        // one id holds throughout and a signal sent to it reaches the game itself. `environment`
        // follows the defaults because `env` lets a later assignment win: a test can replace the
        // offscreen driver.
        const auto command = fmt::format(
            "echo $$; exec env -i HOME='{}' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=none {} '{}' {} 2>&1",
            home.path().string(), environment, program.string(), arguments);
        std::FILE* pipe = popen(command.c_str(), "r");
        char line[4096];
        const pid_t process = std::atoi(std::fgets(line, sizeof line, pipe));
        Outcome outcome;
        while (std::fgets(line, sizeof line, pipe)) {
            outcome.output += line;
            if (std::string_view(line).find("running") != std::string_view::npos) kill(process, signal);
        }
        // The shell became the game, so this is the game's own wait status. A death by signal is
        // no exit, and leaves -1 in place.
        const int status = pclose(pipe);
        if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
        return outcome;
    }

    // A game that starts despite the bad setting is killed once it logs that it is running, and so
    // fails here with -1 instead of hanging the test.
    void expectRefusal(const std::string& environment, const std::string& arguments,
                       const std::string& reason) {
        const auto [status, output] = run(environment, arguments);
        EXPECT_EQ(status, 1) << output;
        EXPECT_THAT(output, HasSubstr(reason));
        // run() has already taken the line with the process id, so the one newline left is that of
        // the message, from either output stream.
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
    }

    TemporaryFolder home;
    std::filesystem::path program = programFolder() / "vantor";
};

TEST_F(Program, RefusesBadSettingsInOneLine) {
    const std::string cases[][3] = {
        {"", "--screen 800", "--screen"},
        {"", "--screen 0x480", "--screen"},
        {"VANTOR_SCREEN=800x480x2", "", "--screen"},
        {"", "--seed=-1", "--seed"},
        {"VANTOR_SEED=7up", "", "--seed"},
        {"", "--web-host file:///etc", "--web-host"},
        {"VANTOR_WEB_HOST=http://", "", "--web-host"},
        {"", "--os ''", "--os"},
        {"VANTOR_DATA_DIR=/dev/null/x", "", "--data-dir"},
        {"VANTOR_SIGN_KEY=short", "", "11 characters"},
        {"", "--sign-key eleven-long", "--sign-key"},
    };
    for (const auto& [environment, arguments, reason] : cases) expectRefusal(environment, arguments, reason);
}

TEST_F(Program, SaysWhatTheMachineLacks) {
    expectRefusal("SDL_VIDEODRIVER=", "", "no display");
    expectRefusal("SDL_VIDEODRIVER=dummy", "", "OpenGL ES 3.0");
    // The copy stands alone in the home folder, without whatever lies beside the real program.
    std::filesystem::copy_file(program, home.path() / "vantor");
    program = home.path() / "vantor";
    expectRefusal("", "", "run.sh");
}

TEST_F(Program, RunsWithoutSoundUntilASignalEndsItCleanly) {
    // Where there is no sound card the game looks for sound itself, and finds it quietly absent.
    const std::string sound = std::filesystem::exists("/dev/snd") ? "" : "SDL_AUDIODRIVER=";
    // A status of 0 shows that the game handled the signal and exited by itself, since dying of it
    // would give -1.
    for (const int signal : {SIGINT, SIGTERM}) {
        // The seed is set both ways, and the argument's 42 must win over the environment's 1.
        const auto [status, output] = run(sound + " VANTOR_VERBOSE=1 VANTOR_SEED=1", "--seed 42", signal);
        EXPECT_EQ(status, 0) << output;
        EXPECT_THAT(output, HasSubstr("seed 42"));
        EXPECT_THAT(output, testing::Not(HasSubstr("ALSA"))) << output;
    }
    // Without --web-host the game's own server keeps its accounts in the game's private folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(home.path() / ".local/share/vantor/.server/accounts.db"));
}

}  // namespace
}  // namespace vantor
