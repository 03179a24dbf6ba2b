// The first screen.
#pragma once

#include "platform/net/Http.h"
#include "shell/FileTools.h"
#include "shell/Reply.h"
#include "shell/ShowServerItem.h"

namespace vantor {

// The road to the home screen: it has the zone strip choose a zone, brings the tables up to that
// zone's version, and then offers the quick start, which logs in as the zone's guest.
class LogoUI : public Node {
protected:
    void init() override;

private:
    void placeZoneStrip();
    void chooseS();
    void updateServer(const Zone& zone);

    void checkUpdate(int zone);
    void checkOk(const Reply& reply);
    void reLoadUpdate();
    void tablesReady();

    void showQuick();
    void showControls(bool shown);
    void openAccountPanel();
    void quickLogin();
    void sendLogin(Form fields);
    void loginOk(const Reply& reply);

    int selectServerId = 1;                // the zone in use
    std::shared_ptr<ShowServerItem> show;  // the zone strip
    std::shared_ptr<MyText> logoTxt;       // data and client versions
    NodePtr proBar;                        // the update, with its progress bar
    NodePtr qimg, limg;                    // the quick-start and account buttons
    NodePtr retry_;
    std::shared_ptr<FileTool> classLoader_;
};

}  // namespace vantor
