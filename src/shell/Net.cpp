#include "shell/Net.h"

#include <fmt/core.h>

#include "base/DataManager.h"
#include "platform/Platform.h"
#include "platform/files/Codecs.h"
#include "shell/AlertUI.h"
#include "shell/Common.h"
#include "shell/GameUtil.h"
#include "shell/LogoUI.h"
#include "shell/UiUtil.h"

namespace vantor {

namespace {

constexpr double idleTimeoutMs = 15000;
constexpr double restartPauseMs = 1000;

enum class Currency { gold = 1, gem = 2 };

void addCommonFields(Form& data) {
    data["rr"] = GameUtil::randTime();
    data["fver"] = GameUtil::fver;
    data["cver"] = GameUtil::cver;
    if (GameUtil::pid) data["pid"] = *GameUtil::pid;
    if (GameUtil::token) data["token"] = *GameUtil::token;
    data.emplace("sign", Net::sign(data, GameUtil::signKey));
}

// Bodies hold tokens, player ids and passwords, so only the outcome is traced.
void trace(std::string_view url, const HttpResponse& response) {
    log::debug(fmt::format("POST {}: {}", url, response.ok ? "ok" : response.error));
}

void restartForUpdate() {
    UiUtil::killAllTweens();
    if (BattleScreen* battle = UiUtil::battleScreen(); battle && BattleFlags::inFighting) battle->removeAll();
    DataManager::dispose();
    UiUtil::showUI<LogoUI>();
    AlertUI::show("对不起,需要更新一下文件哦,如果有问题,建议你彻底关闭游戏重新进入。", 20, 5);
}

// A restart leads straight to the next version check, so a server that answers those with the
// demand would be asked hundreds of times a second.
void demandUpdate(std::string_view act) {
    if (act != Net::versionCheck) return restartForUpdate();
    UiUtil::showLoadingBar();
    platform().loop.after(Owner::app(), restartPauseMs, restartForUpdate);
}

void showError(const std::string& code) {
    const std::string& text = Common::getValue("error", code, "cn");
    AlertUI::show(text.empty() ? code : text);
}

void storeCurrencies(const Reply& currencies) {
    for (const Reply& entry : currencies.list()) {
        switch (static_cast<Currency>(entry["type"].integer())) {
            case Currency::gold: GameUtil::Gold = entry["value"].integer(); break;
            case Currency::gem: GameUtil::Gem = entry["value"].integer(); break;
        }
    }
}

// False when the reply turns the command down.
bool handleSharedFields(const Reply& reply, std::string_view act) {
    if (reply["needupdate_file"].present()) {
        demandUpdate(act);
        return false;
    }
    if (reply["needupdate_app"].present()) {
        AlertUI::show("对不起,请到AppStore更新游戏客服端，才能正常游戏哦，更多精彩内容在等你哦~");
        return false;
    }
    if (const Reply notice = reply["notice"]; notice.present()) AlertUI::show("??" + notice.text());
    if (const Reply code = reply["error_code"]; code.present()) {
        showError(code.text());
        return false;
    }
    storeCurrencies(reply["currency"]);
    return true;
}

}  // namespace

void Net::call(Form data, Handler callback, const std::string& act, Callback net_errback) {
    UiUtil::showLoadingBar();
    addCommonFields(data);
    const HttpRequest request{GameUtil::addUrl + act, std::move(data), idleTimeoutMs};
    platform().http.send(Owner::app(), request, [=, url = request.url](const HttpResponse& response) {
        trace(url, response);
        UiUtil::closeLoadingBar();
        if (!response.ok) {
            showFailure();
            if (net_errback) net_errback();
            return;
        }
        const auto reply = Reply::parse(response.body);
        if (reply && handleSharedFields(*reply, act)) callback(*reply);
    });
}

std::string Net::sign(const Form& data, std::string_view key) {
    std::string text;
    for (const auto& [name, value] : data)
        text += fmt::format("{}{}={}", text.empty() ? "" : "&", name, value);
    return md5(text.append(key));
}

void Net::showFailure() {
    AlertUI::show("您的设备无法连接网络或游戏服务器维护中,请稍后重试.", 24, 3);
}

void Net2::call(Form data, std::string url) {
    platform().http.send(Owner::app(), {url, std::move(data)},
                         [url](const HttpResponse& response) { trace(url, response); });
}

}  // namespace vantor
