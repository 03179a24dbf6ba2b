// The loader of one picture.
#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/render/Bitmap.h"

namespace vantor {

// Fetches and decodes a picture of the package, for as long as it lives. A failure is logged, and
// `failed` is then called in place of `cb`. Either may destroy the loader.
class BitmapTool : public Object {
public:
    explicit BitmapTool(const std::string& str, std::function<void(const Bitmap&)> cb = {},
                        Callback failed = {});
};

}  // namespace vantor
