/*
 * Runs a clip through once, then drops it, leaves the parent and only then calls callBack, if one
 * is set.
 */
#include "g/Magic.h"

#include <cmath>

#include "g/Clips.h"

namespace vantor {

void Magic::init() {
    mc = playClip(*this, names);
    mc->scaleX = scale;
    mc->scaleY = std::abs(scale);
    mc->setFps(fpsNum);
    mc->loop = false;
    mc->callBack_END = guard(&Magic::CgOver);
}

void Magic::CgOver() {
    discard(mc);
    removeFromParent();
    if (callBack) callBack();
}

}  // namespace vantor
