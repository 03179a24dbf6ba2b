// The zone chooser.
#pragma once

#include "platform/scene/Node.h"
#include "shell/Zones.h"

namespace vantor {

// The tile of one zone.
class ServerItem : public Node {
public:
    explicit ServerItem(Zone shown);

    const Zone zone;
};

// Covers the logo screen with the zones used last and a list of all. It removes itself when a tile
// or its close button is tapped.
class ChooseServerUI : public Node {
public:
    explicit ChooseServerUI(std::function<void(const Zone&)> chosen) : callBack(std::move(chosen)) {}

protected:
    void init() override;

private:
    void placeList(Node& panel);
    void placeTile(Node& holder, Point at, const std::optional<Zone>& zone);

    std::function<void(const Zone&)> callBack;
};

}  // namespace vantor
