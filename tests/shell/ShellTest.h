// The fixture of the menus' tests.
#pragma once

#include "platform/files/Codecs.h"
#include "shell/Common.h"
#include "shell/GameUtil.h"
#include "tests/shell/ScriptedServer.h"
#include "tests/support/AppTest.h"

namespace vantor {

// A battle screen that only notes what the menus ask of it.
class FakeBattle : public BattleScreen {
public:
    void initLoad() override;
    void gamePauseUI() override { calls.emplace_back("pause"); }
    void removeAll() override;

    std::vector<std::string> calls;

protected:
    void init() override;
};

// The game against a server unlike our own: its tables have CR LF line ends and other columns, and it
// sends numbers as text and text as numbers. It has the zones 1 and 2, under "/1/" and "/2/", at data
// version 7. A guest is player 777, with 500 gold and the heroes 1 and 2.
class ShellTest : public AppTest {
protected:
    static constexpr const char* zoneList = "/Vantor/vantor_zone.txt";
    static constexpr const char* quickStart = "image/ui/login/dj.png";
    static constexpr const char* zoneStrip = "image/ui/login/1.png";
    static constexpr const char* retryButton = "image/ui/win/7.png";
    static constexpr const char* offlineToast = "您的设备无法连接网络或游戏服务器维护中,请稍后重试.";

    ShellTest();

    // Launches the game, and lets it get as far as it can by itself.
    void start(Device device = {});
    // Launches the game, and runs nothing yet.
    void launchGame(Device device = {});
    void startAtHome(Device device = {});

    // Lists the zones from 1 to `count`, of which new players get those in `random`.
    void listZones(int count, const std::vector<int>& random = {1});
    // Has a zone offer these files, both as an archive and singly.
    void publish(int zone, int version, const std::vector<ZipEntry>& files);
    // The tables, with hero 3 at that price. Other heroes cost 501 and super skills 200.
    static std::vector<ZipEntry> tables(int price = 500);

    // Posts a command that the server answers so; true when the caller got the reply.
    bool exchange(const std::string& body);
    // Opens the chooser and taps the zone in its list.
    void changeZone(int zone);

    static KeyValueStore& store() { return platform().storage.store("moorwick"); }
    // The bytes of every file in the private folder, by path.
    std::map<std::string, std::string> storedFiles() const;
    static FakeBattle& battle() { return dynamic_cast<FakeBattle&>(*UiUtil::battleScreen()); }
    // The front-most node of a type on the screen layer, or null.
    template <class T>
    static std::shared_ptr<T> onScreen() {
        return find<T>(*UiUtil::mainui);
    }

    ScriptedServer server;
    std::uint64_t seed = 1;
};

}  // namespace vantor
