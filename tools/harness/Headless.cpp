#include "tools/harness/Headless.h"

#include <system_error>

#include "platform/files/Files.h"
#include "platform/render/NullRenderer.h"

namespace vantor {
namespace fs = std::filesystem;
namespace {

constexpr std::ptrdiff_t linesKept = 2000;

// Long runs must not grow by their log.
void keep(std::vector<std::string>& lines, std::string_view line) {
    if (std::ssize(lines) >= 2 * linesKept) lines.erase(lines.begin(), lines.end() - linesKept);
    lines.emplace_back(line);
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "vantor-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

Headless::Headless(HeadlessOptions options) : renderer_(std::make_unique<NullRenderer>()) {
    if (options.packageFolder.empty()) options.packageFolder = programFolder() / "package";
    if (options.dataFolder.empty()) options.dataFolder = dataFolder_.path();
    platform_ = std::make_unique<Platform>(PlatformOptions{options.device, options.packageFolder,
                                                           options.dataFolder, options.time, options.seed},
                                           *renderer_, audio);
    log::listen([this](log::Level level, std::string_view line) {
        if (level == log::Level::error) keep(errors, line);
        if (level == log::Level::missing) keep(missing, line);
        keep(traces, line);
    });
}

Headless::~Headless() {
    platform_.reset();
    log::listen({});
}

void Headless::tap(Point at) {
    platform_->stage.press(at);
    platform_->stage.release(at);
}

void Headless::drag(Point from, Point to) {
    platform_->stage.press(from);
    platform_->stage.drag(to);
    platform_->stage.release(to);
}

void Headless::tap(const Node& node) {
    const Rect bounds = node.localBounds();
    tap(node.localToGlobal({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2}));
}

}  // namespace vantor
