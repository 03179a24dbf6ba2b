#include "shell/ShowServerItem.h"

#include <fmt/core.h>

#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "shell/AlertUI.h"
#include "shell/GameUtil.h"
#include "shell/StoredFile.h"
#include "shell/UiUtil.h"
#include "shell/comp/MyImage.h"
#include "shell/comp/Panel.h"

namespace vantor {

namespace {

constexpr const char* storedList = "zone.txt";

}  // namespace

ShowServerItem::ShowServerItem(std::function<void(int)> chosen, Callback tapped)
    : callBack(std::move(chosen)), clickBack(std::move(tapped)) {}

void ShowServerItem::init() {
    strip_ = place({});
    strip_->visible = false;
    strip_->on().click = whenIdle(clickBack);
    strip_->place<MyImage>({}, "image/ui/login/1.png");
    zoneName_ = strip_->place<MyText>({300, 15}, 200, 40, 25, 0xFFCF0D);
    const auto hint = strip_->place<MyText>({520, 15}, 200, 40, 25, whiteText);
    hint->setText("点击换区");
    hint->setGlow(darkGlow);

    retry_ = place<MyImage>({350, 80}, "image/ui/win/7.png", whenIdle([this] { fetch(); }));
    fetch();
}

void ShowServerItem::showServer(const Zone& zone) {
    zoneName_->setText(zone.name);
    GameUtil::addUrl = zone.url;
}

void ShowServerItem::fetch() {
    retry_->visible = false;
    UiUtil::showLoadingBar();
    platform().http.send(*this, {GameUtil::webUrl()},
                         [this](const HttpResponse& response) { fetched(response); });
}

void ShowServerItem::fetched(const HttpResponse& response) {
    UiUtil::closeLoadingBar();
    if (response.ok && Zones::adopt(response.body)) {
        StoredFile::write(storedList, response.body);  // this run does without the copy
        return chooseZone();
    }
    log::debug(fmt::format("the zone list at {} cannot be had: {}", GameUtil::webUrl(),
                           response.ok ? "it holds no zone" : response.error));
    if (Zones::adopt(StoredFile::read(storedList).value_or(""))) {
        log::debug("using the zone list of an earlier run");
        chooseZone();
    } else {
        AlertUI::show("载入服务器配置文件错误.");
        retry_->visible = true;
    }
}

void ShowServerItem::chooseZone() {
    const Zone zone = Zones::choose();
    showServer(zone);
    strip_->visible = Zones::count() > 1;
    callBack(zone.id);
}

}  // namespace vantor
