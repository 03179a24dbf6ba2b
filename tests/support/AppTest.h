// The fixture of tests that play the whole game.
#pragma once

#include <gmock/gmock.h>

#include "shell/AlertUI.h"
#include "shell/UiUtil.h"
#include "tools/harness/App.h"

namespace vantor {

// One device, on which the game can be launched any number of times. An error that nothing in the
// game caught fails the test.
class AppTest : public testing::Test {
protected:
    // Quits the game if it runs, and starts it again with what it has stored.
    void launch(AppOptions options = {}) {
        quit();
        options.headless.dataFolder = data.path();
        app.emplace(std::move(options));
    }

    void quit() {
        if (app) {
            EXPECT_THAT(app->errors, testing::IsEmpty());
        }
        app.reset();
    }

    void TearDown() override { quit(); }

    // The texts of the toasts that show now, oldest first.
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const auto& toast : findAll<AlertUI>(UiUtil::frontLayer(*UiUtil::topui)))
            texts.push_back(toast->text());
        return texts;
    }

    TemporaryFolder data;
    std::optional<App> app;
};

}  // namespace vantor
