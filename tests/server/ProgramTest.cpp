#include <fmt/format.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>

#include "tests/server/ServerFixture.h"

namespace vantor {
namespace {

constexpr const char* kKey = "another-key";

// A running copy of vantor-server, which finds the fixture's tables beside itself.
class Program {
public:
    explicit Program(const std::filesystem::path& folder) {
        std::filesystem::copy_file(VANTOR_SERVER, folder / "vantor-server",
                                   std::filesystem::copy_options::skip_existing);
        const auto command = fmt::format(
            "echo $$; VANTOR_SIGN_KEY={1} exec '{0}/vantor-server' --port 0 --data-dir '{0}/data'",
            folder.string(), kKey);
        output_ = popen(command.c_str(), "r");
        if (!output_ || std::fscanf(output_, "%d Listening on %63s", &process_, url_) != 2)
            throw std::runtime_error("vantor-server did not start");
    }
    Program(const Program&) = delete;
    ~Program() {
        if (output_) stop(SIGKILL);
    }

    std::string url() const { return url_; }

    // Gives the wait status.
    int stop(int signal) {
        kill(process_, signal);
        return pclose(std::exchange(output_, nullptr));
    }

private:
    std::FILE* output_ = nullptr;
    pid_t process_ = 0;
    char url_[64] = {};
};

using ProgramTest = ServerFixture;

TEST_F(ProgramTest, WhatWasAcknowledgedSurvivesAKill) {
    Program first(folder);
    TestClient client{.url = first.url(), .key = kKey};
    client.registerGuest();
    client.call(purchase(4));
    const auto acknowledged = client.call(result(4, true, 600, 200));
    ASSERT_TRUE(WIFSIGNALED(first.stop(SIGKILL)));

    const Program second(folder);
    client.url = second.url();
    EXPECT_EQ(client.call(result(4, true, 600, 200)), acknowledged);
    EXPECT_EQ(goldOf(client.login()), 1100);
}

TEST_F(ProgramTest, ExitsCleanlyWhenAskedTo) {
    for (const int signal : {SIGINT, SIGTERM}) EXPECT_EQ(Program(folder).stop(signal), 0);
}

}  // namespace
}  // namespace vantor
