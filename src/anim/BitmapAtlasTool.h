// The loader of the battle's atlases.
#pragma once

#include <optional>
#include <vector>

#include "anim/BitmapTool.h"
#include "platform/render/Renderer.h"

namespace vantor {

// Loads "image/ui/NAME.png" and "image/ui/NAME.xml" into `sAssets` for each name in turn, for as long
// as it lives. A failure is logged and stops it, and `failed` is called. Either callback may destroy the
// loader.
class BitmapAtlasTool : public Object {
public:
    // `a` holds at least one name.
    BitmapAtlasTool(Callback cb, std::vector<std::string> a, Callback failed = {});

private:
    std::string path(const char* extension) const;
    void loadImage();
    void loadDescription(const Bitmap& bitmap);
    void addAtlas(std::string_view description);
    void fail();

    Callback callback, failed_;
    std::vector<std::string> arr;  // the atlas names
    std::size_t idx = 0;           // the one in hand
    TexturePtr texture;            // its picture
    std::optional<BitmapTool> image_;
};

}  // namespace vantor
