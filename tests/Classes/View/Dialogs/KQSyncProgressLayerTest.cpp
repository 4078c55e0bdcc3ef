// The progress-copy dialog: the level it shows, OK closing it before its function runs, and
// its fatal files.
#include "Classes/View/Dialogs/KQSyncProgressLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "Classes/View/Scenes/GameScene.h"
#include "DialogStage.h"
#include "GameSceneStage.h"
#include "engine/scenes/LoaderRegistry.h"
#include "support/Fatal.h"

namespace {

using KQSyncProgressLayerTest = view_testing::GameSceneStage;

// Shows the dialog for a player record, compares its level name with the runtime's own name for
// that level, and presses OK through the handler. OK does nothing until the opening timeline has
// run, so the tests advance 30 frames first; after that the dialog leaves the stack before the
// caller's function runs. The function may be empty.
TEST_F(KQSyncProgressLayerTest, ShowsTheCopysLevelAndOkClosesBeforeTheFunctionRuns) {
    GameScene* scene = enter();
    runtime->GetUserData()->SetCurrentLevel(12, false);
    std::vector<std::string> heard;
    // The function looks at the stack at the moment it runs, so an entry of stacked would mean
    // that it ran before the close.
    KQSyncProgressLayer* dialog = KQSyncProgressLayer::Show(
        *runtime->GetUserData(), nullptr,
        [&heard, scene] { heard.push_back(scene->getTopDialog() ? "stacked" : "closed"); });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(scene->getTopDialog(), dialog);
    EXPECT_EQ(dialog->GetLevelName()->getString(), runtime->GetLevelShowNameByLevelId(12));

    dialog->onOK(nullptr);
    EXPECT_TRUE(heard.empty()) << "the opening timeline still runs";
    frames(30);
    dialog->onOK(nullptr);
    // Exactly one entry: the early press was dropped and not kept for later.
    EXPECT_EQ(heard, (std::vector<std::string>{"closed"}));
}

TEST_F(KQSyncProgressLayerTest, WithoutAFunctionOkOnlyCloses) {
    GameScene* scene = enter();
    KQSyncProgressLayer* dialog = KQSyncProgressLayer::Show(*runtime->GetUserData(), nullptr, {});
    frames(30);
    dialog->onOK(nullptr);
    EXPECT_EQ(scene->getTopDialog(), nullptr);
}

// Files of the game's own tree that break the dialog's contract end the process.
class KQSyncProgressLayerFileTest : public view_testing::DialogStage {
protected:
    // The loader must be registered for a file that names this class to create it; otherwise the
    // missing-label case would not reach the member check.
    void SetUp() override {
        DialogStage::SetUp();
        engine::LoaderRegistry::shared().add("KQSyncProgressLayer",
                                             KQSyncProgressLayerLoader::loader());
    }
};

TEST_F(KQSyncProgressLayerFileTest, AFileWithoutTheLevelOrOfAnotherClassIsFatal) {
    const std::shared_ptr<KQUserData> copy = KQUserData::Create();
    const struct {
        const char* what;
        std::string file;
        const char* message;
    } cases[] = {
        {"no level label", view_testing::DialogScene("KQSyncProgressLayer"), "Miss control!"},
        {"another class", view_testing::DialogScene("KQCCBDialog"), "failed to load massage box"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Show takes no file name, so each broken scene is stored under the name it loads.
        sceneFile(KQSyncProgressLayer::kFileName, c.file);
        EXPECT_FATAL(KQSyncProgressLayer::Show(*copy, nullptr, {}), c.message);
    }
}

}  // namespace
