/*
 * Fetches one package file and decodes it, treating a missing file and an undecodable one as the
 * same failure.
 */
#include "anim/BitmapTool.h"

#include "platform/Platform.h"

namespace vantor {

BitmapTool::BitmapTool(const std::string& str, std::function<void(const Bitmap&)> cb, Callback failed) {
    // Captures copies, as the constructor's arguments may be gone when the bytes arrive.
    platform().package.fetch(*this, str, [=](std::optional<std::string> bytes) {
        const auto bitmap = bytes ? Bitmap::decode(*bytes) : std::nullopt;
        if (!bitmap) {
            log::debug("cannot load " + str);
            if (failed) failed();
        } else if (cb) {
            cb(*bitmap);
        }
    });
}

}  // namespace vantor
