// Every store and offer dialog from its demo file on the demo data: each opens and closes by
// its close item and, where it takes one, by the back key, with no fatal line; and, by a
// manifest of each dialog's required members, its file without any one of them ends the
// process with its dialog's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Framework/KQMessageBox.h"
#include "StoreStage.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

const view_testing::ClosingDialog kDialogs[] = {
    {"CrystalStoreLayerFirst.ccbi", {290, 440}, true},
    {"CrystalStoreLayer.ccbi", {290, 440}, true},
    {"HolidayStoreLayer.ccbi", {290, 440}, true},
    {"FruitStoreLayer.ccbi", {290, 440}, true},
    {"PurchaseLayer.ccbi", {290, 440}, true},
    {"PurchaseBalloonLayer.ccbi", {290, 440}, true},
    {"RestoreHeartLayer.ccbi", {290, 440}, true},
    {"SpecialOffer.ccbi", {290, 440}, false},
    {"StarterPack.ccbi", {290, 440}, false},
    {"WeekendSale.ccbi", {290, 440}, false},
    {"FirstRechargeGifts.ccbi", {290, 440}, true},
    {"FreeCrystal.ccbi", {290, 440}, false},
    {"MerryChristmas.ccbi", {290, 390}, true},
    {"StarterPackReward.ccbi", {290, 350}, true},
    {"WelcomeBack.ccbi", {290, 390}, false},
};

class KQStoreDialogsTableTest : public view_testing::StoreStage,
                                public testing::WithParamInterface<view_testing::ClosingDialog> {};

TEST_P(KQStoreDialogsTableTest, OpensFromItsDemoFileAndClosesByItsCloseItemAndTheBackKey) {
    // The starter pack's file shows only the starter pack.
    user().SetStarterPackEffective(GetParam().file == "StarterPack.ccbi");
    testing_support::LogCapture log;
    openAndCloseBothWays(GetParam());
    for (const testing_support::LogLine& line : log.lines()) {
        EXPECT_LT(line.level, 2) << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, KQStoreDialogsTableTest, testing::ValuesIn(kDialogs),
                         view_testing::NameByFile());

struct MissingCase {
    std::string file;
    std::string member;
    const char* fatal;
};

// Each dialog's required members, with the text its check ends the process with.
struct Manifest {
    const char* file;
    const char* fatal;
    std::vector<std::string> required;
};

std::vector<std::string> RowMembers() {
    std::vector<std::string> members{"m_pSelectBack"};
    for (const char* prefix : {"m_pItemBack", "m_pNum", "m_pPrice"}) {
        for (int row = 1; row <= 6; ++row) {
            members.push_back(prefix + std::to_string(row));
        }
    }
    return members;
}

std::vector<MissingCase> MissingCases() {
    const Manifest manifests[] = {
        {"CrystalStoreLayer.ccbi", "miss control", RowMembers()},
        {"FruitStoreLayer.ccbi", "miss control", RowMembers()},
        {"PurchaseLayer.ccbi",
         "Miss control!",
         {"m_pTitleLabel", "m_pMoneyLabel", "m_pDescLabel", "m_pMidSprite", "m_pLeftSprite",
          "m_pRightSprite", "m_pCrystalSprite", "m_pFruitSprite"}},
        {"RestoreHeartLayer.ccbi",
         "Missing Control!",
         {"m_pMoneyLabel", "m_pMoneyLabel2", "m_pMoneyLabelLifeLimit", "m_pNodeFull",
          "m_pNodeSimple"}},
        // The special offer shows by default: its panel, the other's and its three labels.
        {"SpecialOffer.ccbi",
         "Miss control!",
         {"m_pSpecialOffer", "m_pExclusiveOffer", "m_pCrystalNumberForSpecialOffer",
          "m_pDeprecatedPriceForSpecialOffer", "m_pCurrentPriceForSpecialOffer"}},
        {"FreeCrystal.ccbi", "Miss control!", {"m_pBeforeWatch", "m_pAfterWatch", "m_pTimesLeft"}},
        {"MerryChristmas.ccbi", "Miss control!", {"m_pEventPerc", "m_pTimerLabel", "m_pBgImage"}},
        {"WelcomeBack.ccbi", "Miss control!", {"Reward1", "Reward2", "Reward3"}},
    };
    std::vector<MissingCase> cases;
    for (const Manifest& manifest : manifests) {
        for (const std::string& member : manifest.required) {
            cases.push_back({manifest.file, member, manifest.fatal});
        }
    }
    // The other two crystal store files share the class and its check.
    cases.push_back({"CrystalStoreLayerFirst.ccbi", "m_pPrice3", "miss control"});
    cases.push_back({"HolidayStoreLayer.ccbi", "m_pNum4", "miss control"});
    cases.push_back({"PurchaseBalloonLayer.ccbi", "m_pCrystalSprite", "Miss control!"});
    return cases;
}

class KQStoreDialogsMissingTest : public view_testing::StoreStage,
                                  public testing::WithParamInterface<MissingCase> {};

TEST_P(KQStoreDialogsMissingTest, AFileWithoutARequiredMemberIsFatal) {
    EXPECT_FATAL(loadWithout(GetParam().file, GetParam().member), GetParam().fatal);
}

INSTANTIATE_TEST_SUITE_P(Members, KQStoreDialogsMissingTest, testing::ValuesIn(MissingCases()),
                         view_testing::NameByFileAndMember());

}  // namespace
