// Every store and offer dialog from its demo file on the demo data: each opens and closes by
// its close item and, where it takes one, by the back key, with no fatal line; and each
// file without one of its required members ends the process with its dialog's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Framework/KQMessageBox.h"
#include "StoreStage.h"
#include "engine/input/KeyDispatcher.h"
#include "support/Fatal.h"

namespace {

struct DialogCase {
    const char* file;
    engine::Point close;
    bool backCloses;
};

const DialogCase kDialogs[] = {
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
                                public testing::WithParamInterface<DialogCase> {};

TEST_P(KQStoreDialogsTableTest, OpensFromItsDemoFileAndClosesByItsCloseItemAndTheBackKey) {
    const DialogCase& c = GetParam();
    // The starter pack's file shows only the starter pack.
    user().SetStarterPackEffective(std::string(c.file) == "StarterPack.ccbi");
    push(c.file);
    ASSERT_EQ(top(), c.file);
    tap(c.close);
    EXPECT_EQ(top(), "-");
    frames(kDisappearFrames);

    push(c.file);
    engine::keys().pressBack();
    EXPECT_EQ(top(), c.backCloses ? "-" : c.file);
    if (!c.backCloses) {
        tap(c.close);
        EXPECT_EQ(top(), "-");
    }
    frames(kDisappearFrames);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, KQStoreDialogsTableTest, testing::ValuesIn(kDialogs),
                         [](const auto& test) {
                             std::string name = test.param.file;
                             return name.substr(0, name.find('.'));
                         });

struct MissingCase {
    const char* file;
    const char* member;
    const char* fatal;
};

const MissingCase kMissing[] = {
    {"CrystalStoreLayer.ccbi", "m_pSelectBack", "miss control"},
    {"HolidayStoreLayer.ccbi", "m_pNum4", "miss control"},
    {"FruitStoreLayer.ccbi", "m_pItemBack2", "miss control"},
    {"PurchaseLayer.ccbi", "m_pTitleLabel", "Miss control!"},
    {"PurchaseBalloonLayer.ccbi", "m_pCrystalSprite", "Miss control!"},
    {"RestoreHeartLayer.ccbi", "m_pMoneyLabelLifeLimit", "Missing Control!"},
    {"SpecialOffer.ccbi", "m_pExclusiveOffer", "Miss control!"},
    {"FreeCrystal.ccbi", "m_pTimesLeft", "Miss control!"},
    {"MerryChristmas.ccbi", "m_pBgImage", "Miss control!"},
    {"WelcomeBack.ccbi", "Reward2", "Miss control!"},
};

class KQStoreDialogsMissingTest : public view_testing::StoreStage,
                                  public testing::WithParamInterface<MissingCase> {};

TEST_P(KQStoreDialogsMissingTest, AFileWithoutARequiredMemberIsFatal) {
    EXPECT_FATAL(loadWithout(GetParam().file, GetParam().member), GetParam().fatal);
}

INSTANTIATE_TEST_SUITE_P(Members, KQStoreDialogsMissingTest, testing::ValuesIn(kMissing),
                         [](const auto& test) { return std::string(test.param.member); });

}  // namespace
