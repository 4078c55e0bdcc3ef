/*
 * Checks that the test group is the device identifier, read as a hexadecimal number, modulo six,
 * and that the two group types split this group into a half and a third.
 */
#include "Classes/Support/ABTestManager.h"

#include <gtest/gtest.h>

#include "Classes/Platform/KQPlatformUtil.h"

namespace {

TEST(ABTestManagerTest, GroupIsTheIdentifierAsANumberModuloSix) {
    // 0xff = 255 = 6 * 42 + 3.
    EXPECT_EQ(ABTestManager::GroupOf("ff"), 3);
    EXPECT_EQ(ABTestManager::GroupOf("0"), 0);
    EXPECT_EQ(ABTestManager::GroupOf("FF"), 3);
    EXPECT_EQ(ABTestManager::GroupOf(""), 0);
    // 0x1234 = 4660 = 6 * 776 + 4
    EXPECT_EQ(ABTestManager::GroupOf("1234"), 4);
}

TEST(ABTestManagerTest, TheInstanceUsesTheDeviceIdentifier) {
    ABTestManager* manager = ABTestManager::GetInstance();
    EXPECT_EQ(manager->GetOpenUDID(), KQPlatformUtil::GetOpenUDID());
    EXPECT_EQ(manager->GetOpenUDID().size(), 32u);
    EXPECT_EQ(manager->GetGroupID(), ABTestManager::GroupOf(manager->GetOpenUDID()));
    // The two values together identify the group: 5 gives 1 here and 2 below, and no other group
    // gives that pair.
    EXPECT_EQ(manager->GetGroupIDOfType(AB_GROUP_TYPE_0), manager->GetGroupID() % 2);
    EXPECT_EQ(manager->GetGroupIDOfType(AB_GROUP_TYPE_1), (manager->GetGroupID() / 2) % 3);
}

}  // namespace
