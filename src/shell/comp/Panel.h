// What the screens and the panels over them have in common.
#pragma once

#include "platform/scene/Node.h"

namespace vantor {

// Where something of that size lies in the middle of the screen. A half pixel is kept: the renderer
// moves a picture that matches the pixels onto whole ones.
double centredX(int width);
Point centred(Size size);

// A tap handler that does nothing while the game is busy.
PointerHandler whenIdle(Callback action);

// Black over the whole screen, which keeps taps from what lies below.
void placeDimLayer(Node& parent, double alpha);
// In the top right corner of a panel's art; it works only while the game is idle.
void placeCloseButton(Node& panel, Callback close);

// The maple leaves that drift over the logo and home screens.
void placeLeaves(Node& screen);
// The menus' way of bringing a picture in from the side.
void slideTo(Node& node, double x);

}  // namespace vantor
