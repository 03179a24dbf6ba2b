// Every seed of the fuzzers, and every input that once broke one, through its target in an ordinary build.
#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "tests/fuzz/Fuzz.h"

namespace vantor {
namespace {

// Looks its parameter up among the fuzz targets and feeds that target each file in two folders.
// The parameter is target name, folder name and test name at once, so the three have to agree.
class FuzzReplayTest : public testing::TestWithParam<std::string> {};

TEST_P(FuzzReplayTest, EverySeedAndEveryFindingPasses) {
    const auto target = fuzz::targets().find(GetParam());
    ASSERT_NE(target, fuzz::targets().end());
    int inputs = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const auto folder = std::filesystem::path(VANTOR_FUZZ_INPUTS) / kind / GetParam();
        // A target may lack either folder, for instance while it has no regressions yet.
        if (!std::filesystem::exists(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            const std::string bytes = readFile(entry.path()).value();
            target->second(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
    }
    // Fails when both folders are absent or empty, which would otherwise pass without testing
    // anything.
    EXPECT_GT(inputs, 0);
}

INSTANTIATE_TEST_SUITE_P(Of, FuzzReplayTest,
                         testing::Values("bundles", "launch", "replies", "server", "stored", "tables",
                                         "update"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace vantor
