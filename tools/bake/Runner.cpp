/*
 * Runs the jobs of a plan in parallel and skips those whose stamp from the last run still fits.
 * The stamps are read first, each job is then compared with its own and run if needed, and the
 * results are gathered on the calling thread in the plan's order. Finally, files that no stamp
 * lists any more are removed and the new stamps are written. Worker threads share the old stamps
 * read-only and write to separate outcomes, so they need no lock.
 */
#include "tools/bake/Runner.h"

#include <sha2.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "tools/bake/Files.h"

namespace vantor::bake {
namespace {

namespace fs = std::filesystem;

// What a job was last made from, and what it made.
struct Stamp {
    // Covers the tool and the names and contents of the inputs. After a failure it holds the word
    // "failed", which no digest equals, so the job is tried again next time.
    std::string hash;
    std::vector<std::string> outputs;
};
using Stamps = std::map<std::string, Stamp>;

struct Outcome {
    enum { skipped, upToDate, baked, failed } state = skipped;
    Stamp stamp;
    std::string error;
};

std::string hashOf(const std::string& bytes) {
    char hex[SHA256_DIGEST_STRING_LENGTH];
    return SHA256Data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), hex);
}

// One job a line: name, hash and outputs, with tabs between them.
Stamps readStamps(const fs::path& file) {
    Stamps stamps;
    // Without a stamp file there are no stamps, and every job counts as new.
    std::istringstream lines(fs::exists(file) ? readFile(file) : "");
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name;
        std::getline(fields, name, '\t');
        Stamp& stamp = stamps[name];
        std::getline(fields, stamp.hash, '\t');
        for (std::string path; std::getline(fields, path, '\t');) stamp.outputs.push_back(path);
    }
    return stamps;
}

void writeStamps(const fs::path& file, const Stamps& stamps) {
    std::string text;
    for (const auto& [name, stamp] : stamps) {
        text += name + '\t' + stamp.hash;
        for (const auto& path : stamp.outputs) text += '\t' + path;
        text += '\n';
    }
    writeFile(file, text);
}

Outcome runJob(const Job& job, const Stamp& last, const std::string& toolHash, const fs::path& package) {
    try {
        std::string sources = toolHash;
        // File names count but their folders do not, so moving the whole source tree bakes nothing
        // anew.
        for (const auto& input : job.inputs) sources += input.filename().string() + hashOf(readFile(input));
        // Taken before the job runs, so an input edited in the meantime is found changed by the
        // next run.
        Stamp stamp{hashOf(sources)};
        const auto present = [&](const std::string& path) { return fs::exists(package / path); };
        // An output that was deleted by hand brings the job back even if its inputs are the same.
        if (stamp.hash == last.hash && std::ranges::all_of(last.outputs, present))
            return {Outcome::upToDate, last};
        for (const auto& output : job.run()) {
            writeFile(package / output.path, output.bytes);
            stamp.outputs.push_back(output.path);
        }
        return {Outcome::baked, stamp};
    } catch (const std::exception& error) {
        // The old outputs stay listed, so removeStale leaves the files of the last good run in
        // place.
        return {Outcome::failed, {"failed", last.outputs}, job.name + ": " + error.what()};
    }
}

void inParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next = 0;
    // The threads join when the pool is destroyed, so all work is done on return. The pool is
    // declared after the counter and therefore goes first, while the threads still use it.
    std::vector<std::jthread> pool(threads ? threads : std::max(1u, std::thread::hardware_concurrency()));
    for (auto& thread : pool)
        thread = std::jthread([&] {
            // The atomic increment hands each index to one thread, and a thread that finishes
            // early simply takes the next.
            for (std::size_t i = next++; i < count; i = next++) work(i);
        });
}

void removeStale(const Stamps& before, const Stamps& after, const fs::path& package) {
    std::set<std::string> wanted;
    // All wanted paths are gathered before anything is removed, since a file may have passed from
    // one job to another.
    for (const auto& [name, stamp] : after) wanted.insert(stamp.outputs.begin(), stamp.outputs.end());
    for (const auto& [name, stamp] : before)
        for (const auto& path : stamp.outputs)
            if (!wanted.contains(path)) fs::remove(package / path);
}

}  // namespace

RunReport runPlan(const Plan& plan, const RunOptions& options) {
    // The added empty part evens out a trailing slash: "out/pkg" and "out/pkg/" both give
    // "out/pkg.stamps".
    const fs::path stampFile = (options.package / "").parent_path().string() + ".stamps";
    const Stamps before = readStamps(stampFile);
    const std::string toolHash = options.tool.empty() ? "" : hashOf(readFile(options.tool));

    std::vector<Outcome> outcomes(plan.size());
    inParallel(plan.size(), options.threads, [&](std::size_t i) {
        const auto found = before.find(plan[i].name);
        const Stamp last = found == before.end() ? Stamp{} : found->second;
        // An empty `only` is found in every name, so it chooses all jobs.
        const bool chosen = plan[i].name.find(options.only) != std::string::npos;
        // A job that is not chosen carries its last stamp forward; otherwise its files would be
        // removed as stale.
        outcomes[i] = chosen ? runJob(plan[i], last, toolHash, options.package) : Outcome{.stamp = last};
    });

    RunReport report;
    Stamps after;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const Outcome& outcome = outcomes[i];
        // Stamps are kept by name, so of two jobs with one name the first keeps its stamp and the
        // second is reported.
        if (!after.emplace(plan[i].name, outcome.stamp).second)
            report.errors.push_back(plan[i].name + ": two jobs have this name");
        if (outcome.state == Outcome::baked) report.baked.push_back(plan[i].name);
        if (outcome.state == Outcome::failed) report.errors.push_back(outcome.error);
        if (outcome.state == Outcome::upToDate) ++report.upToDate;
    }
    // Removal comes before the new stamps are written, so a run that stops in between still finds
    // the old paths listed next time.
    removeStale(before, after, options.package);
    writeStamps(stampFile, after);
    return report;
}

}  // namespace vantor::bake
