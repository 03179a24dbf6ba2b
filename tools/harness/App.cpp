#include "tools/harness/App.h"

#include <stdexcept>

#include "battle/FightUI.h"
#include "battle/Reset.h"
#include "platform/files/Files.h"
#include "shell/GameUtil.h"
#include "shell/HomeUI.h"
#include "shell/UiUtil.h"
#include "shell/Vantor.h"
#include "shell/comp/MyImage.h"
#include "shell/comp/MySwf.h"

namespace vantor {
namespace {

constexpr const char* quickStart = "image/ui/login/dj.png";
constexpr double slideMs = 400;

template <class Widget>
bool shows(const Node& node, std::string_view path) {
    const auto* widget = dynamic_cast<const Widget*>(&node);
    return widget && widget->src == path;
}

NodePtr shownBelow(const Node& root, std::string_view path) {
    for (auto child = root.children().rbegin(); child != root.children().rend(); ++child) {
        if (!(*child)->visible) continue;
        if (auto below = shownBelow(**child, path)) return below;
        if (shows<MyImage>(**child, path) || shows<MySwf>(**child, path)) return *child;
    }
    return nullptr;
}

}  // namespace

App::App(AppOptions options) : Headless(options.headless) {
    if (options.webHost.empty()) {
        if (options.tablesFolder.empty()) options.tablesFolder = packageFolder() / "server";
        server_.emplace(ServerSettings{.dataFolder = dataFolder(), .tablesFolder = options.tablesFolder});
        options.webHost = server_->baseUrl();
    }
    if (!options.makeBattleScreen) options.makeBattleScreen = FightUI::make;
    resetGame();
    Vantor::start({options.webHost, kLocalSignKey, options.makeBattleScreen});
}

App::~App() {
    resetGame();
}

void App::awaitQuickStart() {
    await("the quick-start button", [] { return shown(quickStart) && !GameUtil::busy(); });
    run(slideMs);
}

void App::logIn() {
    awaitQuickStart();
    press(quickStart);
    await("the home screen", [] { return find<HomeUI>(*UiUtil::mainui) != nullptr; });
    run(slideMs);
}

void App::selectHero(int id) {
    for (const auto& tile : findAll<RoleItem>(*UiUtil::mainui))
        if (tile->id == id) return tap(*tile);
    throw std::runtime_error("no tile for hero " + std::to_string(id));
}

void App::startBattle() {
    press("image/s/start");
    awaitBattle();
}

void App::startBattle(const BattleFlags::Teams& teams) {
    BattleFlags::teams = teams;
    HomeUI::goBattle();
    awaitBattle();
}

// The battle raises the frame rate when the fight begins.
void App::awaitBattle() {
    await("the battle", [] { return platform().stage.frameRate() > UiUtil::menuFrameRate; });
}

void App::awaitIdle() {
    await("an idle game", [] { return !GameUtil::busy(); });
}

NodePtr App::shown(std::string_view path) {
    if (auto node = shownBelow(platform().stage.root(), path)) return node;
    return UiUtil::mGpuStage ? shownBelow(UiUtil::mGpuStage->overlay(), path) : nullptr;
}

void App::press(std::string_view path) {
    const NodePtr button = shown(path);
    if (!button) throw std::runtime_error(std::string(path) + " is not on the screen");
    tap(*button);
}

void App::await(std::string_view what, const std::function<bool()>& done) {
    if (runUntil(done)) return;
    throw std::runtime_error("waited in vain for " + std::string(what) +
                             (traces.empty() ? "" : "; the log ends: " + traces.back()));
}

}  // namespace vantor
