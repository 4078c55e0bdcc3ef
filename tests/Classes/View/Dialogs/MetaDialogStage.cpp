/*
 * Brings a game scene to the point where dialogs can be pushed, and writes altered copies of demo
 * files. open() sets m_pScene, so it comes before anything that uses the scene. The tracking
 * listener fills its lists on its own as events arrive.
 */
#include "MetaDialogStage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/View/WorldMap/KQGameLoadingLayer.h"
#include "engine/FileUtils.h"
#include "engine/input/TouchDispatcher.h"

namespace view_testing {

TrackedIds::TrackedIds() {
    for (int id = 10000; id < 10100; ++id) {
        ListenOnEvent(id, [this, id](const QorEvent& event) {
            ids.push_back(id);
            if (const auto* share = dynamic_cast<const KQShareTypeTrackingEvent*>(&event)) {
                shareTypes.push_back(share->GetShareType());
            }
        });
    }
}

GameScene* MetaDialogStage::open() {
    seenATutorial();
    m_pScene = enter();
    // Gives up after 240 frames, so clouds that never open fail the check below instead of hanging
    // the test.
    for (int i = 0; i < 240 && m_pScene->getCloudLayer()->isVisible(); ++i) {
        frames(1);
    }
    EXPECT_FALSE(m_pScene->getCloudLayer()->isVisible());
    return m_pScene;
}

void MetaDialogStage::tap(engine::Point point) {
    engine::TouchDispatcher::shared().began(1, point);
    engine::TouchDispatcher::shared().ended(1, point);
}

std::string MetaDialogStage::fileWithout(const std::string& file, const std::string& member) {
    std::ifstream in(std::string(KQ_DEMO_ASSET_ROOT) + "/" + file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string name = "\"name\": \"" + member + "\"";
    const std::size_t at = text.find(name);
    EXPECT_NE(at, std::string::npos) << member << " in " << file;
    // A failed EXPECT doesn't return, and replace at npos would throw.
    if (at != std::string::npos) {
        text.replace(at, name.size(), "\"name\": \"" + member + "Gone\"");
    }
    // "ccbanim/InviteItem.ccbi" without "Name" becomes "WithoutName_InviteItem.ccbi".
    const std::string path = engine::FileUtils::shared().writablePath() + "Without" + member + "_" +
                             file.substr(file.rfind('/') + 1);
    std::ofstream(path) << text;
    return path;
}

}  // namespace view_testing
