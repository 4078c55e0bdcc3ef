#pragma once
// A stage for the store and offer dialogs on the game runtime proper over the staged demo
// asset tree (FlowStage): the runtime's economy (purchase record, rewards, merchandise, crystal
// store, starter pack, weekend sale) is the game's own, its special-offer machine and social
// manager record what they are asked, its view manager is the game's own; a guest is logged in and
// a scene of the game's base class runs, whose waiting layer is a flag. A store purchase is
// recorded by the platform
// ("buy_<product>") and completes when the test says (complete).
//
//   KQCCBDialog* store = push("FruitStoreLayer.ccbi");
//   frames(kAppearFrames);
//   tap(kBuyButton);

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Game/KQGameRuntimeParts.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "DialogStage.h"
#include "DialogTable.h"
#include "FlowStage.h"
#include "engine/math/Geometry.h"
#include "libQorSDK/core/internal/QorEventListener.h"
#include "support/Runtime/MemoryStore.h"

namespace view_testing {

// The recording parts with the game's own economy in place of the fakes.
class EconomyParts : public testing_support::FakeRuntimeParts {
public:
    std::shared_ptr<KQPurchaseRecord> CreatePurchaseRecord() override;
    std::shared_ptr<KQRewardLogic> CreateRewardLogic() override;
    std::shared_ptr<KQMerchandiseLogic> CreateMerchandiseLogic(
        std::shared_ptr<KQFruitStore> fruitStore) override;
    std::shared_ptr<KQCrystalStoreLogic> CreateCrystalStoreLogic() override;
    std::shared_ptr<KQStarterPackLogic> CreateStarterPackLogic(
        std::shared_ptr<KQStarterPackTable> table) override;
    std::shared_ptr<KQWeekendSaleLogic> CreateWeekendSaleLogic() override;
    // The view manager proper: its transactions show the scene's waiting layer.
    std::shared_ptr<KQViewManager> GetViewManager() override;

private:
    KQGameRuntimeParts m_kGame;
};

class StoreStage : public FlowStage {
protected:
    // The files' timelines: "Appear" 0.3 s, "Disappear" 0.2 s.
    static constexpr int kAppearFrames = 18;
    static constexpr int kDisappearFrames = 12;
    // Where the demo files put their controls.
    static constexpr engine::Point kCloseItem{290, 440};
    static constexpr engine::Point kMainButton{160, 70};
    static constexpr engine::Point kSecondButton{160, 20};
    // The OK button of "MessageBox.ccbi".
    static constexpr engine::Point kMessageBoxOk{160, 180};

    void SetUp() override;
    void TearDown() override;

    // Loads and pushes the file on the scene, then lets its "Appear" run out.
    KQCCBDialog* push(const std::string& file);
    template <class Dialog>
    Dialog* pushAs(const std::string& file) {
        auto* dialog = dynamic_cast<Dialog*>(push(file));
        EXPECT_NE(dialog, nullptr) << file;
        return dialog;
    }
    // Opens the table case's dialog and closes it by its close item, then by the back key.
    void openAndCloseBothWays(const ClosingDialog& dialog) {
        OpenAndCloseBothWays(
            *m_pScene, dialog,
            {[this](int count) { frames(count); }, tap, kAppearFrames, kDisappearFrames});
    }
    // The file of the top dialog, "-" without one.
    std::string top() const { return TopFile(*m_pScene); }
    // The files of the stack, bottom first.
    std::vector<std::string> stack() const;
    // The store purchases started, by product.
    std::vector<std::string> purchases() const;
    // The last store purchase completes on the device (the runtime's purchase message).
    void complete(const std::string& orderId, const std::string& productId);
    // The tracking events dispatched on the bus since SetUp: "10046", "10055 [0]".
    std::vector<std::string> tracked() const { return m_vTracked; }
    // Listens for the tracking ids.
    void track(std::initializer_list<int> ids);
    // The progress record of the guest.
    KQUserData& user() const { return *m_pRuntime->GetUserData(); }
    // The demo file's text with the member renamed, written into the writable folder and
    // loaded from there (its absolute path): the dialog misses the member.
    void loadWithout(const std::string& file, const std::string& member);

    // A holiday sale of the percent opens for an hour: the server's answer and both pictures.
    void openHolidaySale(int percentage);
    // The pricing scripts record what they are fed: every slot keeps "pay=true;" and the like.
    void recordPricing();
    // What the slot's script was fed since recordPricing.
    std::string pricingFed(int32_t slot) const;

    engine::Rc<StackScene> m_pScene;

private:
    std::unique_ptr<testing_support::MemoryStore> m_pScriptStore;
    testing_support::MemoryStore m_kOldScriptStore;
    QorEventListener m_kListener;
    std::vector<std::string> m_vTracked;
};

}  // namespace view_testing
