/*
 * Turns a path into a playing clip on the event loop: the posted event looks the timeline up,
 * decodes it on first request and wraps it in a new clip for that call.
 */
#include "platform/gaf/ClipFile.h"

#include "platform/Platform.h"
#include "platform/gaf/Archive.h"
#include "platform/gaf/Clip.h"

namespace vantor {

void ClipFiles::load(Owner owner, std::string path, std::function<void(NodePtr)> done) {
    platform().loop.post(std::move(owner), [this, path = std::move(path), done = std::move(done)] {
        const auto* timeline = find(path);
        if (!timeline) return;
        auto clip = std::make_shared<gaf::Clip>(*timeline, platform().stage.ticker());
        clip->play();
        done(std::move(clip));
    });
}

const gaf::GAFTimeline* ClipFiles::find(const std::string& path) {
    if (const auto known = loaded_.find(path); known != loaded_.end()) return &known->second;
    const auto bytes = platform().package.read(path);
    if (!bytes) return nullptr;

    const auto report = [&](const std::exception& error) { log::debug(path + ": " + error.what()); };
    try {
        // The pointer into the map stays good, since map entries do not move and nothing here
        // erases them. A failure leaves no entry, so the next request reads the file again.
        return &loaded_.emplace(path, gaf::Archive(*bytes, path).makeTimelines(report).front()).first->second;
    } catch (const std::runtime_error& error) {
        report(error);
        return nullptr;
    }
}

}  // namespace vantor
