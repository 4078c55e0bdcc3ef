/*
 * Create loads the dialog into the running scene and then spreads the reward icons, leaving the
 * push to its caller. bindMember collects the nodes while the file loads, and AfterCreate demands
 * those that LayOut later uses without a check. Sharing holds the dialog and the waiting overlay
 * until the post is answered, whereas OK, close and the back key share one direct way out.
 */
#include "KQGiftLayer.h"

#include <algorithm>
#include <memory>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/Widgets/KQCCBItem.h"
#include "engine/FileUtils.h"
#include "engine/Rc.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The position of a name here is the index of its icon in m_apRewards, and so the index of the
// reward it shows.
constexpr const char* kRewardNames[] = {"Reward1", "Reward2", "Reward3"};
// By row count 1 to 3: each shown icon's place as a share of the area's width.
constexpr float kPlaces[][KQGiftLayer::kRewardCount] = {{0.5f}, {0.25f, 0.75f}, {0.0f, 0.5f, 1.0f}};

}  // namespace

KQGiftLayer::KQGiftLayer() {
    SetControlSelector("onShare", &KQGiftLayer::onShare);
    SetControlSelector("onOk", &KQGiftLayer::onOk);
    SetMenuSelector("onClose", &KQGiftLayer::onClose);
}

KQGiftLayer* KQGiftLayer::Create(const std::vector<REWARD_TABLE_ENTRY>& rewards) {
    GameBaseScene* scene = CurrentScene();
    // Scene and file are tested before loading, so either one missing ends in a null result with
    // nothing loaded.
    if (!scene || !engine::FileUtils::shared().exists(kFileName)) {
        QorLog(2, "%s:%d, %s", "Create", 37, "no Gift.ccbi file");
        return nullptr;
    }
    auto* gift = LoadIntoCurrentScene<KQGiftLayer>("KQGiftLayer", kFileName,
                                                   "Gift.ccbi holds no gift dialog");
    // Has to follow loading, because the layout reads the width of the bound area and moves the
    // bound icons.
    gift->LayOut(rewards);
    return gift;
}

bool KQGiftLayer::bindMember(engine::Object* target, const std::string& name, engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    // Names meant for another target are not stored here, even if they match one of the members
    // below.
    if (target != this) {
        return false;
    }
    for (std::size_t index = 0; index < kRewardCount; ++index) {
        if (name == kRewardNames[index]) {
            // An icon of the wrong type is stored as null but reported as bound, so it fails the
            // requirement in AfterCreate.
            m_apRewards[index] = dynamic_cast<KQCCBItem*>(node);
            return true;
        }
    }
    const std::pair<const char*, engine::Node**> slots[] = {
        {"m_pRewardRect", &m_pRewardRect}, {"m_pOk", &m_pOk}, {"m_pShare", &m_pShare}};
    for (const auto& [member, slot] : slots) {
        if (name == member) {
            *slot = node;
            return true;
        }
    }
    return false;
}

void KQGiftLayer::AfterCreate() {
    QOR_REQUIRE(m_pRewardRect != nullptr, "Miss control!");
    for (KQCCBItem* icon : m_apRewards) {
        QOR_REQUIRE(icon != nullptr, "Miss control!");
    }
    setKeypadEnabled(true);
}

void KQGiftLayer::OnLoad() {
    KQChooseOkOrShare(m_pOk, m_pShare);
}

void KQGiftLayer::LayOut(const std::vector<REWARD_TABLE_ENTRY>& rewards) {
    // Five rewards give 3. An empty list gives 0, and then each icon takes the hiding branch, so
    // the place table is never read at index -1.
    const std::size_t shown = std::min(rewards.size(), kRewardCount);
    const float width = m_pRewardRect->contentSize().width;
    for (std::size_t index = 0; index < kRewardCount; ++index) {
        KQCCBItem* icon = m_apRewards[index];
        if (index >= shown) {
            icon->setVisible(false);
            continue;
        }
        icon->setRewardEntry(&rewards[index]);
        icon->setScale(kRewardScale);
        // Two rewards on an area 400 wide use the second line of the table: 0.25 and 0.75 put the
        // icons at x 100 and 300. The height set in the file is kept.
        icon->setPosition({width * kPlaces[shown - 1][index], icon->position().y});
        icon->setVisible(true);
    }
}

void KQGiftLayer::onShare(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!social) {
        QorLog(2, "KQGiftLayer::onShare: no social manager");
        return;
    }
    // Raised after the last early return, so that each raise is matched by the one release in the
    // completion handler.
    KQViewManagerImpl::GetInstance()->TransactionRaiseOn();
    // The counted reference keeps the dialog alive until the answer arrives, even if it has left
    // the stack by then.
    const engine::Rc<KQGiftLayer> keep(this);
    // The handler ignores the result it is given: the overlay is released and the dialog closes
    // after a failed post too.
    social->PostGameMessage(STR("Invitation Bonus"),
                            STR("!NAME got free bonus by inviting friends!"),
                            KQRuntimeConfigText("FB_GIFT_SHARE_ICON_URL"), [keep](bool) {
                                KQViewManagerImpl::GetInstance()->TransactionRaiseOff();
                                // Other dialogs may have covered this one meanwhile.
                                KQDisappearAndLeaveStack(*keep);
                            });
}

void KQGiftLayer::onOk(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQGiftLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQGiftLayer::onBackKey() {
    onClose(nullptr);
}
