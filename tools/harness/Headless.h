// A device without a window, for tests and tools.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace vantor {

// A folder of its own, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct HeadlessOptions {
    Device device;
    std::uint64_t seed = 1;
    bool realGl = false;                  // draw offscreen with GL, rather than not at all
    std::filesystem::path packageFolder;  // default: "package" beside the program
    std::filesystem::path dataFolder;     // default: a temporary one
    Loop::Time time = Loop::Time::simulated;
};

// A platform on virtual time with scripted input, a recording audio device and the log kept in
// memory. While it lives, `platform()` is its platform.
class Headless {
public:
    explicit Headless(HeadlessOptions options = {});
    ~Headless();

    void run(double ms) { platform_->loop.runFor(ms); }
    void runFrames(int count) { platform_->loop.runFrames(count); }
    // False when `done` does not hold within `limitMs`.
    bool runUntil(const std::function<bool()>& done, double limitMs = 60000) {
        return platform_->loop.runUntil(done, limitMs);
    }

    // In pixels of the screen. No time passes.
    void tap(Point at);
    void drag(Point from, Point to);
    // Taps the middle of a node, on a screen that is not scaled.
    void tap(const Node& node);

    // Draws the scene as it is now; needs `realGl`.
    Bitmap screenshot();
    // For others to see, so it follows the umask.
    void saveScreenshot(const std::filesystem::path& png);

    const std::filesystem::path& packageFolder() const { return options_.packageFolder; }
    const std::filesystem::path& dataFolder() const { return options_.dataFolder; }

    RecordingAudio audio;
    std::vector<std::string> errors;   // that nothing caught
    std::vector<std::string> missing;  // files, regions, timelines, rows and glyphs
    std::vector<std::string> traces;   // the latest lines of the log, of every level

private:
    HeadlessOptions options_;
    // Made only when no data folder was given: a process that is killed never removes it.
    std::optional<TemporaryFolder> dataFolder_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Platform> platform_;
};

// Every node of a type below `root`, back to front.
template <class T>
std::vector<std::shared_ptr<T>> findAll(const Node& root) {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& child : root.children()) {
        if (auto match = std::dynamic_pointer_cast<T>(child)) found.push_back(std::move(match));
        for (auto& below : findAll<T>(*child)) found.push_back(std::move(below));
    }
    return found;
}

// The front-most one, or null.
template <class T>
std::shared_ptr<T> find(const Node& root) {
    const auto found = findAll<T>(root);
    return found.empty() ? nullptr : found.back();
}

}  // namespace vantor
