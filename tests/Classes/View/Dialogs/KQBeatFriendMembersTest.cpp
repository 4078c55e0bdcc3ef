// The beat-friend dialog's file: each of its members is required, and a missing one of the two
// sides is named before the fatal error.

#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Dialogs/KQBeatFriendLayer.h"
#include "MetaDialogStage.h"
#include "support/Fatal.h"

namespace {

class KQBeatFriendMembersTest : public view_testing::MetaDialogStage {
protected:
    void SetUp() override {
        MetaDialogStage::SetUp();
        open();
    }
};

TEST_F(KQBeatFriendMembersTest, AFileWithoutAMemberIsFatalNamingTheSidesMembers) {
    for (const char* member :
         {"m_pAvatar1", "m_pAvatar2", "m_pName1Label", "m_pName2Label", "m_pRank1Label",
          "m_pRank2Label", "m_pScore1Label", "m_pScore2Label"}) {
        EXPECT_DEATH(m_pScene->loadFromFile(fileWithout(KQBeatFriendLayer::kFileName, member)),
                     std::string("Assertion failed: ") + member + ":0(.|\n)*Error: Miss control!")
            << member;
    }
    EXPECT_FATAL(m_pScene->loadFromFile(fileWithout(KQBeatFriendLayer::kFileName, "m_pDescLabel")),
                 "Miss control!");
}

}  // namespace
