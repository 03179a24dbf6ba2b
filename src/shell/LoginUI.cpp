#include "shell/LoginUI.h"

#include "platform/core/Strings.h"
#include "platform/scene/Shape.h"
#include "shell/AlertUI.h"
#include "shell/Cookies.h"
#include "shell/GameSound.h"
#include "shell/comp/MyImage.h"
#include "shell/comp/Panel.h"

namespace vantor {

namespace {

constexpr int minLength = 3, maxLength = 15;

bool fits(std::string_view text) {
    const int length = utf16Length(text);
    return length >= minLength && length <= maxLength;
}

}  // namespace

void LoginUI::init() {
    const auto backing = place<Shape>({});
    backing->fillRoundRect({0, 0, size.width, size.height}, 20, {.alpha = 0});
    backing->blocksPointer = true;

    place<MyImage>({0, 10}, "image/ui/login/i9.png");
    place<MyImage>({2, 25}, "image/ui/login/a.png");
    account_ = placeField({70, 12}, false);
    account_->setText(Cookies::account());

    place<MyImage>({0, 70}, "image/ui/login/i9.png");
    place<MyImage>({2, 82}, "image/ui/login/p.png");
    password_ = placeField({70, 71}, true);

    place<MyImage>({0, 130}, "image/ui/login/j.png", whenIdle([this] { logIn(); }));
    place<MyImage>({200, 130}, "image/ui/login/f.png", whenIdle([this] { goBack(); }));
}

std::shared_ptr<MyText> LoginUI::placeField(Point at, bool masked) {
    auto field = place<MyText>(at, 350, 50, 40, whiteText);
    field->makeInput({.characters = "A-Z0-9a-z", .maxLength = maxLength, .masked = masked});
    return field;
}

void LoginUI::logIn() {
    GameSound::playClick();
    const std::string account(trimmed(account_->text())), password(trimmed(password_->text()));
    if (!fits(account)) {
        AlertUI::show("请输入正确的账号名称，长度3-15个字符.");
    } else if (!fits(password)) {
        AlertUI::show("请输入正确的密码，长度3-15个字符.");
    } else {
        loginFun(account, password);
    }
}

void LoginUI::goBack() {
    GameSound::playClick();
    backFun();
    removeFromParent();
}

}  // namespace vantor
