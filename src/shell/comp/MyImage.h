// Pictures of the package.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Image.h"

namespace vantor {

// Shows the picture at a path of the package, and stays blank when there is none. With a click
// handler it is a button; without, taps go through it.
class MyImage : public Image {
public:
    explicit MyImage(std::string_view path, PointerHandler click = {});

    const std::string src;
};

// A picture for a caller that has more to do once it is there: `loaded` runs as a later event, and
// never for a picture that cannot be loaded.
class MyLoader : public MyImage {
public:
    explicit MyLoader(std::string_view path, Callback loaded = {});
};

// A picture that stands on its origin: the middle of its bottom edge lies there.
class ButtomCenterImg : public Node {
public:
    explicit ButtomCenterImg(std::string_view path);

    // The path of a hero's full-length picture.
    static std::string bodyOf(int heroId) { return "image/body/" + std::to_string(heroId) + ".png"; }
};

}  // namespace vantor
