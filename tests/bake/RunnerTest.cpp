/*
 * Bakes a small plan into a folder of its own and checks what a second run does again, leaves
 * alone or removes. Each test changes a source, the tool file, the plan or the package between
 * runs, and nothing else carries over from run to run but the files on disk.
 */
#include "tools/bake/Runner.h"

#include <gmock/gmock.h>

#include "tests/bake/Scratch.h"

namespace vantor::bake {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Runner : public testing::Test {
protected:
    // Both sources and the tool must exist before the first run.
    Runner() {
        for (const char* file : {"a", "b", "tool"}) scratch.write(file, "1");
    }

    Job copying(const std::string& name) const {
        const auto source = scratch.path / name;
        // The copies of the name and the path let the job outlive this call.
        return {name, {source}, [=] {
                    if (readFile(source) == "bad") throw std::runtime_error("line 3");
                    return std::vector<Output>{{"deep/" + name, readFile(source)}};
                }};
    }

    RunReport run(const std::string& only = {}) const {
        return runPlan(plan, {package, scratch.path / "tool", only});
    }

    Scratch scratch;
    // Needs the path of the scratch folder, so that member has to stay declared first.
    std::filesystem::path package = scratch.path / "package";
    Plan plan{copying("a"), copying("b")};
};

TEST_F(Runner, RedoesOnlyWhatChangedOrWentMissing) {
    EXPECT_THAT(run().baked, ElementsAre("a", "b"));
    scratch.write("a", "1");
    EXPECT_THAT(run().baked, IsEmpty());

    scratch.write("b", "2");
    // A run limited to one job leaves the change in the other pending for the next full run.
    EXPECT_THAT(run("a").baked, IsEmpty());
    EXPECT_THAT(run().baked, ElementsAre("b"));
    EXPECT_EQ(readFile(package / "deep/b"), "2");

    std::filesystem::remove(package / "deep/a");
    EXPECT_THAT(run().baked, ElementsAre("a"));
    scratch.write("tool", "2");
    EXPECT_THAT(run().baked, ElementsAre("a", "b"));
}

TEST_F(Runner, RemovesItsOwnStaleOutputsAndNothingElse) {
    run();
    scratch.write("package/stranger", "");
    run("b");
    // The two baked files and the stranger: a limited run must not take the skipped job's output
    // for a stale one.
    EXPECT_EQ(filesBelow(package).size(), 3u);
    plan.pop_back();
    run();
    EXPECT_THAT(filesBelow(package), ElementsAre(package / "deep/a", package / "stranger"));
}

TEST_F(Runner, AFailedJobStopsNoOtherAndFailsUntilMended) {
    run();
    scratch.write("a", "bad");
    scratch.write("b", "2");
    EXPECT_THAT(run().baked, ElementsAre("b"));
    // Nothing changed since the last run, yet the failed job is tried again, while the other is up
    // to date.
    EXPECT_THAT(run().errors, ElementsAre("a: line 3"));
    scratch.write("a", "3");
    EXPECT_THAT(run().errors, IsEmpty());
    EXPECT_EQ(readFile(package / "deep/a"), "3");
}

}  // namespace
}  // namespace vantor::bake
