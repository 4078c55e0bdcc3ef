// The row files of the mail box, the login reward and the avatar store: by a manifest of each
// file's parts that must exist, a row taken from the file without any one of them ends the
// process with its text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginRewardTable.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailItem.h"
#include "Classes/View/Dialogs/KQAvatarStoreLayer.h"
#include "Classes/View/Dialogs/KQLoginRewardLayer.h"
#include "Classes/View/Dialogs/KQMailLayer.h"
#include "SocialDialogStage.h"
#include "support/Economy/FakeRewardLogic.h"
#include "support/Fatal.h"

namespace {

// One test case: the row file, the single part taken out of it, and the text the process must end
// with.
struct MissingCase {
    std::string file;
    std::string part;
    std::string fatal;
};

struct Manifest {
    const char* file;
    const char* fatal;  // "" for the part's own "miss var" text
    std::vector<std::string> required;
};

// Spreads the manifests into one case per part: 18 for the mail row, 11 for the daily bonus row
// and 5 for the avatar row, 34 in all. A part added to a list becomes a test without further code.
std::vector<MissingCase> MissingCases() {
    const Manifest manifests[] = {
        {"ccbanim/MailItem.ccbi",
         "",
         {"Photo", "Frame", "Heart", "Fruit", "HeartSend", "Crystal", "Key", "Item", "MedalImage",
          "ItemImage", "RankNum", "Tick", "CheckBox", "Back", "Text", "FruitNum", "CrystalNum",
          "ItemNum"}},
        {"ccbanim/DailyBonusItem.ccbi",
         "Miss control!",
         {"ItemTexture", "Item", "ItemNum", "Fruit", "FruitNum", "Crystal", "CrystalNum",
          "Moongrass", "MoongrassNum", "Life", "LifeNum"}},
        {"ccbanim/AvatarStoreList.ccbi", "", {"Button", "Frame", "Price", "Moongrass", "Crystal"}},
    };
    std::vector<MissingCase> cases;
    for (const Manifest& manifest : manifests) {
        for (const std::string& part : manifest.required) {
            // An empty text in the manifest means that the message names the part: "Photo" gives
            // miss var "Photo". The closing quote matters, as it keeps "Item" from matching a
            // message about "ItemNum".
            const std::string fatal =
                *manifest.fatal ? manifest.fatal : "miss var \"" + part + "\"";
            cases.push_back({manifest.file, part, fatal});
        }
    }
    return cases;
}

// Each case swaps in a reduced row file and then opens the dialog that builds rows from it.
class KQRowFilesMissingTest : public view_testing::SocialDialogStage,
                              public testing::WithParamInterface<MissingCase> {
protected:
    void SetUp() override {
        SocialDialogStage::SetUp();
        auto rewards =
            std::dynamic_pointer_cast<testing_support::FakeRewardLogic>(runtime->GetRewardLogic());
        rewards->table = std::make_shared<KQRewardTable>();
        ASSERT_TRUE(rewards->table->Load("tables/reward.json"));
    }
    // Opens the dialog of the row file, which takes its rows.
    void takeRows(const std::string& file) {
        if (file == "ccbanim/MailItem.ccbi") {
            // The mail box needs at least one mail, or it would take no row and never meet the
            // missing part.
            auto item = std::make_shared<KQMailItem>();
            item->m_strId = "m1";
            item->m_eType = KQMAIL_HEART_RECEIVED;
            item->m_strFriend = "0";
            dynamic_cast<testing_support::FakeMailManager&>(*runtime->GetMailManager())
                .mails.push_back(item);
            push<KQMailLayer>(KQMailLayer::kFileName);
        } else if (file == "ccbanim/DailyBonusItem.ccbi") {
            auto logic = std::dynamic_pointer_cast<testing_support::FakeLoginRewardLogic>(
                runtime->GetLoginRewardLogic());
            // The login reward needs its day table and, below, the parts of each day's reward; all
            // five days point to reward row 18.
            logic->table = std::make_shared<KQLoginRewardTable>();
            ASSERT_TRUE(logic->table->Load("tables/login_reward.json"));
            // Every day's reward is one row.
            std::dynamic_pointer_cast<testing_support::FakeRewardLogic>(runtime->GetRewardLogic())
                ->parts = {{3001, {18}}, {3002, {18}}, {3003, {18}}, {3004, {18}}, {3005, {18}}};
            push<KQLoginRewardLayer>(KQLoginRewardLayer::kFileName);
        } else {
            // The avatar store gets no extra data here. This branch also catches every other file
            // name, so a new manifest needs a branch of its own, or its row file would never be
            // opened.
            push<KQAvatarStoreLayer>(KQAvatarStoreLayer::kFileName);
        }
    }
};

TEST_P(KQRowFilesMissingTest, ARowWithoutARequiredPartIsFatal) {
    const MissingCase& c = GetParam();
    // The file must be swapped before the dialog opens, since the rows are taken during opening.
    // Both steps stand inside the macro, as part of the run that has to end.
    EXPECT_FATAL(
        {
            useRowFileWithout(c.file, c.part);
            takeRows(c.file);
        },
        c.fatal);
}

INSTANTIATE_TEST_SUITE_P(Parts, KQRowFilesMissingTest, testing::ValuesIn(MissingCases()),
                         [](const auto& test) {
                             const std::string& file = test.param.file;
                             // Without a slash, rfind gives npos and adding 1 wraps to 0, so the
                             // name is then taken from its start.
                             const std::size_t slash = file.rfind('/') + 1;
                             // Cuts out the bare file name, since a test name may hold no slash or
                             // dot: in "ccbanim/MailItem.ccbi" the name starts at 8 and the dot is
                             // at 16, so 8 characters remain and the case is called
                             // MailItem_Photo. The first dot counts, so a folder name must not
                             // contain one.
                             return file.substr(slash, file.find('.') - slash) + "_" +
                                    test.param.part;
                         });

}  // namespace
