#include "anim/BitmapTool.h"

#include "platform/Platform.h"

namespace vantor {

BitmapTool::BitmapTool(const std::string& str, std::function<void(const Bitmap&)> cb) {
    platform().package.fetch(*this, str, [str, cb = std::move(cb)](std::optional<std::string> bytes) {
        const auto bitmap = bytes ? Bitmap::decode(*bytes) : std::nullopt;
        if (!bitmap) return log::debug("cannot load " + str);
        if (cb) cb(*bitmap);
    });
}

}  // namespace vantor
