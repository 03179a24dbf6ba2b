// Random play through every screen, with the app sent away and the network failing.
#include <gmock/gmock.h>

#include "tools/monkey/Monkey.h"

namespace vantor {
namespace {

TEST(MonkeyTest, NothingBreaksTheGameAndEveryStartLeadsHome) {
    const MonkeyReport report = playMonkey({.seed = 5, .minutes = 30});
    EXPECT_THAT(report.violations, testing::IsEmpty());
    EXPECT_GT(report.battles, 0);
    EXPECT_GT(report.starts, 1);
    EXPECT_GT(report.outages, 0);
}

}  // namespace
}  // namespace vantor
