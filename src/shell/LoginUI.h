// The account panel.
#pragma once

#include "shell/comp/MyText.h"

namespace vantor {

// Takes an account name and a password, as the other way in beside the quick start.
class LoginUI : public Node {
public:
    static constexpr Size size{400, 220};
    using Login = std::function<void(const std::string& account, const std::string& password)>;

    // `back` runs just before the panel removes itself.
    LoginUI(Login login, Callback back) : loginFun(std::move(login)), backFun(std::move(back)) {}

protected:
    void init() override;

private:
    std::shared_ptr<MyText> placeField(Point at, bool masked);
    void logIn();
    void goBack();

    Login loginFun;
    Callback backFun;
    std::shared_ptr<MyText> account_, password_;
};

}  // namespace vantor
