// Everything that the game asks of a device, in one place.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/files/Package.h"
#include "platform/files/Storage.h"
#include "platform/gaf/ClipFile.h"
#include "platform/net/Http.h"
#include "platform/scene/Stage.h"
#include "platform/scene/Tweens.h"
#include "platform/text/Typesetter.h"
#include "platform/time/Loop.h"

namespace vantor {

// The device that the game sees.
struct Device {
    std::string os = "Linux";
    Size screen{1136, 640};
    std::optional<std::string> advertisingId;  // a desktop has none

    // Such a system may take the GPU context away, so atlas textures keep their pictures.
    bool mayLoseContext() const { return os.find("Linux") != std::string::npos; }
};

struct PlatformOptions {
    Device device;
    std::filesystem::path packageFolder;
    std::filesystem::path dataFolder;
    Loop::Time time = Loop::Time::real;
    std::uint64_t seed = 0;
};

// One exists at a time, and `platform()` finds it. Whoever makes it chooses the renderer and the
// audio output, and keeps them for longer.
class Platform {
public:
    Platform(const PlatformOptions& options, Renderer& renderer, Audio& audio);
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    ~Platform();

    // Calls back with the advertising identifier as a later event, or never.
    void requestAdvertisingId(Owner owner, std::function<void(const std::string&)> done);
    // Gives the pages that the heap holds free back to the system. Worth it after much has been freed
    // at once, such as a battle: the allocator keeps them otherwise, scattered between what lives on.
    static void releaseFreeMemory();

    const Device device;
    Renderer& renderer;
    Audio& audio;
    Loop loop;
    Random random;
    Package package;
    Typesetter typesetter{package, renderer};
    Storage storage;
    Http http;
    Tweens tweens;
    Stage stage;
    ClipFiles clipFiles;

    // Runs first in every frame; the window reads its events here.
    Callback beforeFrame;

private:
    friend Platform& platform();
    static inline Platform* current = nullptr;

    void frame(double seconds);
};

inline Platform& platform() {
    return *Platform::current;
}

// The millisecond clock since start.
inline int now() {
    return toInt(platform().loop.now());
}

}  // namespace vantor
