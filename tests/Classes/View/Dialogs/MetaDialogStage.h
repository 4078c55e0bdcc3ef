#pragma once
// A stage for the meta-game dialogs on the game's own demo scene files: a game scene entered
// with its clouds open (GameSceneStage), taps in design units, the tracking ids dispatched on
// the event bus, and copies of a demo file without one of its members for the fatal checks.
//
//   GameScene* scene = open();
//   auto* rate = push<KQRateLayer>("Havingfun.ccbi");
//   tap({160, 120});

#include <string>
#include <vector>

#include "Classes/View/Scenes/GameScene.h"
#include "DialogTable.h"
#include "GameSceneStage.h"
#include "engine/math/Geometry.h"
#include "libQorSDK/core/internal/QorEventListener.h"

namespace view_testing {

// The tracking ids 10000 to 10099 in the order they were dispatched, and the share type of
// each share-tracking event among them.
class TrackedIds : public QorEventListener {
public:
    TrackedIds();
    std::vector<int> ids;
    std::vector<int> shareTypes;
};

class MetaDialogStage : public GameSceneStage {
protected:
    // Frames past a dialog's "Appear" (0.3 s) and its "Disappear" (0.2 s).
    static constexpr int kAppearFrames = 20;
    static constexpr int kDisappearFrames = 14;

    // The game scene of demo scene 1, its clouds opened.
    GameScene* open();
    // Loads and pushes the demo file's dialog, and lets it appear.
    template <class Dialog>
    Dialog* push(const std::string& file) {
        auto* dialog = dynamic_cast<Dialog*>(m_pScene->pushDialog(file));
        frames(kAppearFrames);
        return dialog;
    }
    static void tap(engine::Point point);
    // Opens the table case's dialog and closes it by its close item, then by the back key.
    void openAndCloseBothWays(const ClosingDialog& dialog) {
        OpenAndCloseBothWays(*m_pScene, dialog, {frames, tap, kAppearFrames, kDisappearFrames});
    }
    // The demo file with the member renamed away, written to the writable folder; its path.
    static std::string fileWithout(const std::string& file, const std::string& member);

    GameScene* m_pScene = nullptr;
    TrackedIds m_kTracked;
};

}  // namespace view_testing
