/*
 * Builds the device's services around one loop and drives them once per frame. The constructor
 * registers the instance that platform() finds, and the destructor withdraws it once the pending
 * closures are gone.
 */
#include "platform/Platform.h"

#include <malloc.h>

#include <stdexcept>

namespace vantor {

Platform::Platform(const PlatformOptions& options, Renderer& renderer, Audio& audio)
    : device(options.device),
      renderer(renderer),
      audio(audio),
      loop(options.time),
      random(options.seed),
      package(loop, renderer, options.packageFolder),
      storage(loop, options.dataFolder),
      http(loop),
      tweens(loop),
      stage(loop, device.screen) {
    if (current != nullptr) throw std::logic_error("there is a platform already");
    // Set only after the members are built, so their constructors cannot use platform().
    current = this;
    loop.setFrameHandler([this](double seconds) { frame(seconds); });
}

Platform::~Platform() {
    // Closures may hold nodes, which should go while their stage is still there.
    tweens.killAll();
    loop.clear();
    current = nullptr;
}

void Platform::requestAdvertisingId(Owner owner, std::function<void(const std::string&)> done) {
    if (!device.advertisingId) return;
    loop.post(std::move(owner), [done = std::move(done), id = *device.advertisingId] { done(id); });
}

void Platform::releaseFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void Platform::frame(double seconds) {
    if (beforeFrame) contain(beforeFrame);
    // Tweens step before the stage advances and draws, so a frame shows their new values.
    tweens.step();
    stage.advance(seconds);
    stage.render(renderer);
}

}  // namespace vantor
