// The zone strip of the logo screen.
#pragma once

#include "platform/net/Http.h"
#include "shell/Zones.h"
#include "shell/comp/MyText.h"

namespace vantor {

// Fetches the zone list, or falls back on the copy of the last one, and chooses a zone. It shows that
// zone's name when there are others to change to.
class ShowServerItem : public Node {
public:
    // `chosen` gets the zone's id; `tapped` asks for the chooser.
    ShowServerItem(std::function<void(int)> chosen, Callback tapped);

    // Shows the zone's name, and sends all further requests there.
    void showServer(const Zone& zone);

protected:
    void init() override;

private:
    void fetch();
    void fetched(const HttpResponse& response);
    void chooseZone();

    std::function<void(int)> callBack;
    Callback clickBack;
    NodePtr strip_, retry_;
    std::shared_ptr<MyText> zoneName_;
};

}  // namespace vantor
