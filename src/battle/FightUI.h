// The battle screen.
#pragma once

#include <memory>
#include <vector>

#include "shell/BattleScreen.h"

namespace vantor {

class BattleLoader;
class BitmapAtlasTool;
class FightActBar;
class FightTimesBar;
class LoadingUI;
class PauseUI;
class Role;
class WinUI;
class ZoomUI;

// The root of the GPU stage; one serves every battle of a run. It loads a battle and builds its field
// and HUD (FightSetUp.cpp), then runs its frames, takes the taps on the field, keeps the camera, plays
// the end and tears it down (FightUI.cpp). The HUD and the panels lie on the stage's overlay.
class FightUI : public BattleScreen {
public:
    FightUI();
    ~FightUI() override;

    // For `Vantor::Settings`.
    static std::shared_ptr<BattleScreen> make() { return std::make_shared<FightUI>(); }

    void initLoad() override;
    void gamePauseUI() override;
    void removeAll() override;

    // Centres the camera on the player's hero, as far as the field goes.
    void reSetOffx();
    // Puts the screen's left edge at that x of the field, likewise.
    void reSetOffxByView(int xx);

protected:
    void init() override;
    // The field takes taps wherever the HUD does not.
    Rect contentBounds() const override;

private:
    using Heroes = std::vector<std::shared_ptr<Role>>;

    static Node& overlay();

    void initGame();
    void buildField();
    void buildHud();
    void addHeroes(const Heroes& heroes);
    void startGame();
    void giveUp();

    void gameUpdate();
    void autoAddWaveAndUpLv();
    void addWaves();
    void onMoveP(Point tap);
    void moveCamera(double to);
    void checkGameState();
    void showResult();
    void moveSceneOver();
    void keepPaused();
    void closeM();

    int addCD = 0, upCD = 0;             // ms between waves, and between the enemy's level-ups; 0: none
    int addWaveTime = 0, addLvTime = 0;  // the last of each
    int startTime = 0;                   // of the loading
    int yOff = 0;                        // the field takes no taps from here down

    std::unique_ptr<BitmapAtlasTool> atlas_;  // of the first battle, before its loading screen
    std::unique_ptr<BattleLoader> loader_;
    std::shared_ptr<LoadingUI> load;
    NodePtr bottomMC;  // the field; its x is the camera
    NodePtr topMC;     // the foreground strip, on the overlay
    std::shared_ptr<FightActBar> fightActBar;
    std::shared_ptr<ZoomUI> zoom;
    std::shared_ptr<FightTimesBar> timesBar;
    std::weak_ptr<PauseUI> pausePanel_;
    std::weak_ptr<WinUI> resultPanel_;
};

}  // namespace vantor
