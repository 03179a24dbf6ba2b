#include "shell/comp/MySwf.h"

#include "platform/Platform.h"

namespace vantor {

MySwf::MySwf(std::string_view path, PointerHandler click) : src(path) {
    if (click) on().click = std::move(click);
    platform().clipFiles.load(*this, src, [this](NodePtr clip) { addChild(std::move(clip)); });
}

void MySwf::onRemovedFromStage() {
    dropCallbacks();  // the clip may still be on its way
    removeChildren();
}

}  // namespace vantor
