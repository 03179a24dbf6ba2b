/*
 * Spreads numbered pieces of work over forked processes and brings the verdicts back in order. The
 * work is dealt out by stride, so the parent knows from an index alone which worker's pipe holds
 * the next verdict. A verdict travels as a mark, its text and a newline, so the text itself must
 * not contain a newline.
 */
#include "tools/sim/Batch.h"

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <deque>
#include <optional>
#include <system_error>

namespace vantor {
namespace {

constexpr char passedMark = '+', failedMark = '-';

// A forked process that does every `stride`th piece of work and sends its verdicts through a pipe.
class Worker {
public:
    // The child never returns from this constructor: serve() ends the process.
    Worker(int first, int stride, int count, const std::function<Verdict(int)>& work) {
        std::array<int, 2> ends{};
        // Output still buffered at the fork would be copied into the child and could appear twice.
        std::fflush(nullptr);
        if (::pipe(ends.data()) != 0 || (pid_ = ::fork()) < 0)
            throw std::system_error(errno, std::generic_category(), "cannot start a job");
        // Each side closes the end it does not use. If the parent kept the write end, a dead child
        // would never show up as end of file.
        const bool child = pid_ == 0;
        ::close(ends[child ? 0 : 1]);
        pipe_ = ::fdopen(ends[child ? 1 : 0], child ? "w" : "r");
        if (child) serve(first, stride, count, work);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    // It is done by now, unless another has died.
    ~Worker() {
        ::kill(pid_, SIGTERM);
        std::fclose(pipe_);
        ::waitpid(pid_, nullptr, 0);
    }

    // None when the process has died.
    std::optional<Verdict> next() {
        Verdict verdict{.passed = std::fgetc(pipe_) == passedMark};
        for (int byte = 0; (byte = std::fgetc(pipe_)) != '\n'; verdict.line += static_cast<char>(byte))
            if (byte == EOF) return std::nullopt;
        return verdict;
    }

private:
    [[noreturn]] void serve(int first, int stride, int count, const std::function<Verdict(int)>& work) {
        try {
            for (int index = first; index < count; index += stride) {
                const Verdict verdict = work(index);
                fmt::print(pipe_, "{}{}\n", verdict.passed ? passedMark : failedMark, verdict.line);
                // _Exit need not flush stdio buffers, so each verdict is pushed out at once, which
                // also lets the parent take it early.
                std::fflush(pipe_);
            }
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}\n", error.what());
        }
        std::_Exit(0);
    }

    pid_t pid_ = 0;
    std::FILE* pipe_ = nullptr;
};

}  // namespace

void runBatch(int count, int jobs, const std::function<Verdict(int)>& work,
              const std::function<void(const Verdict&)>& take) {
    jobs = std::min(jobs, count);
    if (jobs <= 1) {
        for (int index = 0; index < count; ++index) take(work(index));
        return;
    }
    // A deque builds its elements in place and never moves them, as Worker can be neither copied
    // nor moved.
    std::deque<Worker> workers;
    for (int job = 0; job < jobs; ++job) workers.emplace_back(job, jobs, count, work);
    for (int index = 0; index < count; ++index) {
        // With 3 jobs, worker 1 does 1, 4, 7 and so on, and index 7 is read from worker 7 % 3 = 1.
        const auto verdict = workers[static_cast<std::size_t>(index % jobs)].next();
        if (!verdict) throw std::runtime_error(fmt::format("the job of battle {} died", index + 1));
        take(*verdict);
    }
}

}  // namespace vantor
