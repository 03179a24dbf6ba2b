// Carries out a plan: on all cores, and only the jobs whose inputs changed.
#pragma once

#include "tools/bake/Job.h"

namespace vantor::bake {

struct RunOptions {
    std::filesystem::path package;  // stamps are kept beside it, in "<package>.stamps"
    std::filesystem::path tool;     // a change to this file redoes every job
    std::string only;               // do just the jobs whose name contains this
    unsigned threads = 0;           // 0: one for each core
};

struct RunReport {
    std::vector<std::string> baked;   // job names, in the plan's order
    std::vector<std::string> errors;  // a failed job does not stop the others
    int upToDate = 0;
};

// Also removes the files that an earlier run wrote and that no job makes any more.
RunReport runPlan(const Plan& plan, const RunOptions& options);

}  // namespace vantor::bake
