// The screen switcher.
#pragma once

#include "platform/scene/Stage.h"
#include "shell/BattleScreen.h"

namespace vantor {

// Knows the display layers, replaces the screen, shows the busy bar, and starts and stops the one
// GPU stage on which every battle is drawn. The platform's stage owns all that it points at.
class UiUtil {
public:
    static constexpr double menuFrameRate = 24;

    static inline Stage* stage = nullptr;
    static inline Node* mainui = nullptr;         // the screen, its dialogs and the busy bar
    static inline Node* topui = nullptr;          // toasts, which outlast a screen
    static inline GpuStage* mGpuStage = nullptr;  // from the first battle on
    static inline BattleFactory makeBattleScreen;

    template <class Screen>
    static void showUI() {
        removeAllMc();
        mainui->place<Screen>({});
    }
    // Stops the GPU stage, goes back to the menus' display settings and empties the screen layer.
    static void removeAllMc();

    // Both set the busy flag.
    static void showLoadingBar();
    static void closeLoadingBar();
    // Whether the busy bar or a dialog lies over the screen.
    static bool awaitsAnswer() { return mainui->children().size() > 1; }

    // Creates the GPU stage, once. Its root starts it.
    static void showGpuStage();
    static void startGpuStage();
    // Null before the first battle.
    static BattleScreen* battleScreen();
    // The GPU stage's overlay during a battle, else `menuLayer`.
    static Node& frontLayer(Node& menuLayer);

    // Kills every tween, and removes the toasts that would otherwise never fade.
    static void killAllTweens();

    static void reset();
};

}  // namespace vantor
