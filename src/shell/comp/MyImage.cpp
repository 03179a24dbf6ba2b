/*
 * Fetches pictures from the package by path and sets them up as images, buttons or standing
 * figures.
 */
#include "shell/comp/MyImage.h"

#include "platform/Platform.h"

namespace vantor {

MyImage::MyImage(std::string_view path, PointerHandler click) : src(path) {
    if (const auto texture = platform().package.picture(path)) setRegion(Region::whole(texture));
    if (click) on().click = std::move(click);
}

MyLoader::MyLoader(std::string_view path, Callback loaded) : MyImage(path) {
    // Posted, not called, so it cannot run before the constructor has returned.
    if (loaded && region().texture) platform().loop.post(*this, std::move(loaded));
}

ButtomCenterImg::ButtomCenterImg(std::string_view path) {
    const auto picture = place<MyImage>({}, path);
    // An 80 by 100 picture goes to (-40, -100).
    picture->moveTo({-picture->width() / 2, -picture->height()});
}

}  // namespace vantor
