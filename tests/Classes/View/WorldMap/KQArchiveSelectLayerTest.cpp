// The progress conflict on the game runtime proper: an upload that finds another copy on the
// server opens the choice, which shows both copies, confirms and hands the choice over, and
// whose close never pops another dialog.
#include "Classes/View/WorldMap/KQArchiveSelectLayer.h"

#include <gtest/gtest.h>

#include <json/value.h>

#include <string>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/WorldMap/KQConfirmLayer.h"
#include "FlowDialogStage.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

// Each test starts with a device copy at level 12 with 1500 crystals, and conflict() brings in the
// server's copy.
class KQArchiveSelectLayerTest : public view_testing::FlowDialogStage {
protected:
    void SetUp() override {
        // The base comes first, because user() belongs to the runtime that it sets up.
        FlowDialogStage::SetUp();
        reachLevel(12);  // shown as 11
        user().SetCrystalCount(1500);
    }
    // The upload's answer: the server holds a copy at the level with the crystals.
    KQArchiveSelectLayer* conflict(int32_t level, int32_t crystals) {
        // The record carries the player's own social id, so it is a second copy of the same
        // player's progress.
        Json::Value record(Json::objectValue);
        record["SocialUserId"] = user().GetSocialUserId();
        record["curLevelId"] = level;
        record["CrystalCount"] = crystals;
        Json::Value reply(Json::objectValue);
        reply["is_conflict"] = true;
        reply["is_exist"] = true;
        reply["uuid"] = "server-uuid";
        // The copy travels as JSON text inside the reply and not as a nested object.
        reply["user_data"] = StyledJsonText(record);
        // Hands the answer directly to the upload callback, so no request has to be made. The
        // conflict flag in the reply is what opens the dialog.
        m_pRuntime->SaveUserDataCallback(true, reply);
        frames(kAppearFrames);
        // Gives null when another dialog or none is on top, so tests that rely on the result
        // assert it first.
        return dynamic_cast<KQArchiveSelectLayer*>(m_pScene->getTopDialog());
    }
    KQConfirmLayer* confirmation() {
        frames(kAppearFrames);
        return dynamic_cast<KQConfirmLayer*>(m_pScene->getTopDialog());
    }
};

TEST_F(KQArchiveSelectLayerTest, BothCopiesShowTheirLevelAndCrystals) {
    KQArchiveSelectLayer* dialog = conflict(13, 12345);
    ASSERT_NE(dialog, nullptr);
    // The shown level is one below the stored one: 13 reads as 12 on the server side and 12 as 11
    // on the device side. Crystals get a comma between the thousands.
    EXPECT_EQ(dialog->GetServerLevel()->getString(), "Level 12");
    EXPECT_EQ(dialog->GetServerCrystal()->getString(), "12,345");
    EXPECT_EQ(dialog->GetLocalLevel()->getString(), "Level 11");
    EXPECT_EQ(dialog->GetLocalCrystal()->getString(), "1,500");
}

TEST_F(KQArchiveSelectLayerTest, ALevelPastTheLastShowsLevelMax) {
    // 999 is beyond the level table, so the number gives way to "Max" while the crystals are shown
    // as usual.
    KQArchiveSelectLayer* dialog = conflict(999, 3000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetServerLevel()->getString(), "Level Max");
    EXPECT_EQ(dialog->GetServerCrystal()->getString(), "3,000");
}

TEST_F(KQArchiveSelectLayerTest, CancellingTheConfirmationChangesNothing) {
    KQArchiveSelectLayer* dialog = conflict(13, 12345);
    // Both buttons are tried on the same dialog, which works only because a cancelled confirmation
    // leaves it on top and ready for another press.
    for (auto select :
         {&KQArchiveSelectLayer::onSelectServer, &KQArchiveSelectLayer::onSelectLocal}) {
        (dialog->*select)(nullptr);
        KQConfirmLayer* confirm = confirmation();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->GetFileName(), KQArchiveSelectLayer::kConfirmFile);
        confirm->onCancel(nullptr);
        frames(kDisappearFrames);
        EXPECT_EQ(m_pScene->getTopDialog(), dialog);
    }
    // The server's copy is still held, so the choice remains open.
    EXPECT_TRUE(m_pRuntime->HasServerUserData());
    EXPECT_EQ(user().GetCurrentLevel(), 12);
}

TEST_F(KQArchiveSelectLayerTest, EachChoiceIsConfirmedHandedOverAndCloses) {
    struct Row {
        const char* name;
        void (KQArchiveSelectLayer::*select)(engine::Node*);
        const char* question;
        int32_t level;
        int32_t crystals;
    };
    // Choosing the server must end with its 13 and 12345, and choosing the device must keep 12 and
    // 1500.
    const Row rows[] = {
        {"Server", &KQArchiveSelectLayer::onSelectServer,
         "Are you sure to select the server progress? It will replace the device progress. The "
         "action is permanent.",
         13, 12345},
        {"Device", &KQArchiveSelectLayer::onSelectLocal,
         "Are you sure to select the device progress? It will replace the server progress. The "
         "action is permanent.",
         12, 1500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first row replaces the player's progress with the server's, so the device copy is
        // set again for each row.
        reachLevel(12);
        user().SetCrystalCount(1500);
        KQArchiveSelectLayer* dialog = conflict(13, 12345);
        ASSERT_NE(dialog, nullptr);
        (dialog->*row.select)(nullptr);
        KQConfirmLayer* confirm = confirmation();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->GetText()->getString(), row.question);
        confirm->onOK(nullptr);
        // Checked before any frame runs: the confirmation and the choice have both left the stack
        // at once, and their disappearing only plays on afterwards.
        EXPECT_EQ(top(), "-");
        EXPECT_FALSE(m_pRuntime->HasServerUserData());
        EXPECT_EQ(m_pRuntime->GetUserData()->GetCurrentLevel(), row.level);
        EXPECT_EQ(m_pRuntime->GetUserData()->GetCrystalCount(), row.crystals);
        frames(kDisappearFrames);
    }
}

TEST_F(KQArchiveSelectLayerTest, ACloseWhileAnotherDialogIsOnTopIsLoggedAndPopsNothing) {
    KQArchiveSelectLayer* dialog = conflict(13, 12345);
    push("NoticeBox.ccbi");
    testing_support::LogCapture log;
    // The choice lies under the notice here. Popping without looking would take the notice away,
    // so the close is refused and both stay in their order.
    dialog->Close();
    EXPECT_TRUE(log.contains("It must be on top dialog", 2));
    EXPECT_EQ(stack(), (std::vector<std::string>{"ArchiveSelect.ccbi", "NoticeBox.ccbi"}));
}

TEST_F(KQArchiveSelectLayerTest, EachCopysLabelIsRequired) {
    // Taking one of the labels out of the scene is enough to stop the load.
    EXPECT_FATAL(loadWithout(KQArchiveSelectLayer::kFileName, "m_pLocalCrystal"), "Miss control!");
}

}  // namespace
