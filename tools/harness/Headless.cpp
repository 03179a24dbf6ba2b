#include "tools/harness/Headless.h"

#include <system_error>

#include "platform/files/Files.h"
#include "platform/render/GlRenderer.h"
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

std::unique_ptr<Renderer> makeRenderer(const HeadlessOptions& options) {
    if (!options.realGl) return std::make_unique<NullRenderer>();
    return std::make_unique<GlRenderer>(GlSurface::Kind::offscreen, options.device.screen);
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

Headless::Headless(HeadlessOptions options)
    : options_(std::move(options)), renderer_(makeRenderer(options_)) {
    if (options_.packageFolder.empty()) options_.packageFolder = programFolder() / "package";
    if (options_.dataFolder.empty()) options_.dataFolder = dataFolder_.emplace().path();
    platform_ = std::make_unique<Platform>(PlatformOptions{options_.device, options_.packageFolder,
                                                           options_.dataFolder, options_.time, options_.seed},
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

Bitmap Headless::screenshot() {
    auto* gl = dynamic_cast<GlRenderer*>(renderer_.get());
    if (gl == nullptr) throw std::logic_error("a screenshot needs the realGl option");
    platform_->stage.render(*gl);
    return gl->readBack();
}

void Headless::saveScreenshot(const fs::path& png) {
    replaceFile(png, screenshot().encodePng(), Readers::umask);
}

}  // namespace vantor
