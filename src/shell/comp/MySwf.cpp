#include "shell/comp/MySwf.h"

namespace vantor {

MySwf::MySwf(std::string_view path, PointerHandler click) : src(path) {
    if (click) on().click = std::move(click);
}

void MySwf::onRemovedFromStage() {
    dispose();
}

}  // namespace vantor
