#include "shell/LogoUI.h"

#include "platform/Platform.h"
#include "platform/core/Strings.h"
#include "shell/ChooseServerUI.h"
#include "shell/Cookies.h"
#include "shell/DataUpdate.h"
#include "shell/GameSound.h"
#include "shell/GameUtil.h"
#include "shell/HomeUI.h"
#include "shell/LoginUI.h"
#include "shell/Net.h"
#include "shell/UiUtil.h"
#include "shell/comp/EmbedRes.h"
#include "shell/comp/MyImage.h"
#include "shell/comp/Panel.h"

namespace vantor {

namespace {

void discard(NodePtr& node) {
    if (node) node->removeFromParent();
    node.reset();
}

void sendIdfa() {
    Net2::call({{"code", GameUtil::idfaStr.value_or("null")},
                {"pid", *GameUtil::pid},
                {"pf", GameUtil::isAndroid ? "android" : "ios"},
                {"game", "vantor"}},
               GameUtil::webHost + "/Advertise/add.jsp");
}

}  // namespace

void LogoUI::init() {
    platform().requestAdvertisingId(Owner::app(), [](const std::string& id) { GameUtil::idfaStr = id; });
    GameSound::playMenuMusic();

    const double right = GameUtil::gameWidth, bottom = GameUtil::gameHeight;
    place<MyImage>({}, EmbedRes::backImg);
    place<MyImage>({right - 670, -37}, "image/ui/login/fm.png");
    placeLeaves(*this);
    logoTxt = place<MyText>({right - 300, bottom - 30}, 300, 30, 14, yellowText, TextAlign::right);
    logoTxt->setGlow(darkGlow);

    classLoader_ = std::make_shared<LocalFileTool>(FileTool::Names{"class.txt"},
                                                   FileTool::Reports{.done = [this] { placeZoneStrip(); }});
}

void LogoUI::placeZoneStrip() {
    show = place<ShowServerItem>({centredX(929), 170}, guard(&LogoUI::checkUpdate), guard(&LogoUI::chooseS));
}

void LogoUI::chooseS() {
    place<ChooseServerUI>({}, guard(&LogoUI::updateServer));
}

void LogoUI::updateServer(const Zone& zone) {
    GameUtil::pid = Cookies::getCookieServer_Pid(zone.id);
    show->showServer(zone);
    Cookies::setZone(zone.id);
    checkUpdate(zone.id);
}

void LogoUI::checkUpdate(int zone) {
    discard(proBar);
    selectServerId = zone;
    GameUtil::fver = Cookies::version();
    Net::call({}, guard(&LogoUI::checkOk), Net::versionCheck, guard(&LogoUI::reLoadUpdate));
}

void LogoUI::checkOk(const Reply& reply) {
    // Any version will do, "" too; a reply without one answers something else.
    const Reply version = reply["ver"];
    const FileTool::Names files = split(reply["file_list"].text(), ",");
    if (!version.isScalar() || files.size() > FileTool::maxFiles) {
        Net::showFailure();
        return reLoadUpdate();
    }
    discard(proBar);
    proBar = place<DataUpdate>({centredX(LoadProessBar::frameWidth), 440}, version.text(), files,
                               guard(&LogoUI::tablesReady));
}

// With several zones, the strip is the way to try again. Once there, the button stays.
void LogoUI::reLoadUpdate() {
    if (Zones::count() != 1 || retry_) return;
    retry_ =
        place<MyImage>({460, 450}, "image/ui/win/7.png", whenIdle([this] { checkUpdate(selectServerId); }));
}

void LogoUI::tablesReady() {
    logoTxt->setText(GameUtil::fver + "--" + GameUtil::cver);
    if (!qimg) showQuick();
}

void LogoUI::showQuick() {
    GameUtil::pid = Cookies::getCookieServer_Pid(selectServerId);
    qimg = place<MyImage>({-220, 270}, "image/ui/login/dj.png", whenIdle([this] { quickLogin(); }));
    slideTo(*qimg, 80);
    // Every account is a guest's for now, so the account button is kept out of sight.
    limg = place<MyImage>({-220, 525}, "image/ui/login/3.png", whenIdle([this] { openAccountPanel(); }));
    limg->visible = false;
}

void LogoUI::showControls(bool shown) {
    show->visible = qimg->visible = limg->visible = shown;
}

void LogoUI::openAccountPanel() {
    GameSound::playClick();
    showControls(false);
    const auto goLoginPwd = [this](const std::string& account, const std::string& password) {
        sendLogin({{"m", "login"}, {"acct", account}, {"pwd", password}});
    };
    place<LoginUI>({centredX(LoginUI::size.width), GameUtil::gameHeight - 240.0}, goLoginPwd,
                   [this] { showControls(true); });
}

void LogoUI::quickLogin() {
    GameSound::playClick();
    sendLogin(GameUtil::pid ? Form{{"m", "login"}} : Form{{"m", "reg"}, {"name", "游客"}});
}

void LogoUI::sendLogin(Form fields) {
    Net::call(std::move(fields), guard(&LogoUI::loginOk));
}

void LogoUI::loginOk(const Reply& reply) {
    // Storing a login that names no player would lose the guest account for good.
    const std::string pid = reply["pid"].text();
    if (pid.empty()) return Net::showFailure();

    GameUtil::pid = pid;
    if (reply["token"].present()) GameUtil::token = reply["token"].text();
    GameUtil::account = reply["uid"].text();
    GameUtil::heroList.clear();
    for (const Reply& entry : reply["heros"].list()) GameUtil::addHero(entry);

    Cookies::setCookies(selectServerId, GameUtil::account, pid);
    sendIdfa();
    UiUtil::showUI<HomeUI>();
}

}  // namespace vantor
