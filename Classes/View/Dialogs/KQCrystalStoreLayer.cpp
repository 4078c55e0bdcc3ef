/*
 * Sells crystals from a fixed set of offer rows. AfterCreate takes the entries from the store
 * logic and writes them into the rows, OnLoad preselects an offer, starts the countdown and may
 * swap the background, and the buy button purchases the selected entry. Rows and m_vEntries share
 * one index, so the order of the entries decides both what a row shows and what it buys. Closing
 * can lead on to another offer, depending on where the player came from.
 */
#include "KQCrystalStoreLayer.h"

#include <memory>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// Until the player has paid, the blocker takes touches before the offers and the buy button
// before everything.
constexpr int kBlockerTouchPriority = 99;
// A lower number is served earlier, which puts the buy button ahead of the blocker.
constexpr int kBuyTouchPriority = -10000;
constexpr const char* kCountDownSchedule = "KQCrystalStoreLayer::onUpdate";

std::shared_ptr<KQCrystalStoreLogic> StoreLogic() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetCrystalStoreLogic() : nullptr;
}

// With no runtime or no user data the player counts as not having paid.
bool PlayerHasPaid() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    return user && user->isPaid();
}

// "m_pDiscount4" is row 3; -1 for another name.
int DiscountRow(const std::string& name) {
    static const std::string prefix = "m_pDiscount";
    // Exactly one character may follow the prefix, so "m_pDiscount" and "m_pDiscount12" both give
    // -1.
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) {
        return -1;
    }
    // '4' - '1' is 3, while '0' gives -1 and is turned away by the lower bound.
    const int row = name.back() - '1';
    return row >= 0 && row < static_cast<int>(KQStoreRowsLayer::kRowCount) ? row : -1;
}

}  // namespace

KQCrystalStoreLayer* KQCrystalStoreLayer::create() {
    return initialised(new KQCrystalStoreLayer);
}

KQCrystalStoreLayer::KQCrystalStoreLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQCrystalStoreLayer::onClose);
    SetControlSelector("onBuyCrystal", &KQCrystalStoreLayer::onBuyCrystal);
}

bool KQCrystalStoreLayer::bindMember(engine::Object* target, const std::string& name,
                                     engine::Node* node) {
    // The shared row members go to the base class first; only names it does not take are compared
    // here.
    if (KQStoreRowsLayer::bindMember(target, name, node)) {
        return true;
    }
    if (target != this) {
        return false;
    }
    if (const int row = DiscountRow(name); row >= 0) {
        m_apDiscount[row] = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pBgImage") {
        // A node that is not a sprite leaves this null, and OnLoad then skips the picture.
        m_pBgImage = dynamic_cast<engine::Sprite*>(node);
    } else if (name == "m_pCountDown") {
        m_pCountDown = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pBuyTips") {
        m_pBuyTips = node;
    } else if (name == "m_pDumbBtn") {
        m_pDumbBtn = dynamic_cast<engine::Button*>(node);
    } else if (name == "m_pBuyBtn") {
        m_pBuyBtn = dynamic_cast<engine::Button*>(node);
    } else {
        return false;
    }
    return true;
}

void KQCrystalStoreLayer::AfterCreate() {
    // For a player who has paid, both buttons keep the touch priorities they came with. Each
    // button is optional.
    if (!PlayerHasPaid()) {
        if (m_pDumbBtn) {
            m_pDumbBtn->setTouchPriority(kBlockerTouchPriority);
        }
        if (m_pBuyBtn) {
            m_pBuyBtn->setTouchPriority(kBuyTouchPriority);
        }
    }
    // Comes before the loop below, which uses each row's labels and button unchecked.
    CheckRowMembers();
    const std::shared_ptr<KQCrystalStoreLogic> store = StoreLogic();
    m_vEntries =
        store ? store->GetCrystalStoreEntries() : std::vector<const CRYSTAL_STORE_ENTRY*>{};
    // This also catches a missing store, which leaves the list empty. Past this point the loop can
    // therefore use the store without a check of its own.
    QOR_REQUIRE(m_vEntries.size() >= kRowCount, "Should have exact entries!");
    // Surplus entries are dropped: the list then has exactly one entry for each row, which the
    // range check in onBuyCrystal counts on.
    m_vEntries.resize(kRowCount);
    for (std::size_t row = 0; row < kRowCount; ++row) {
        const CRYSTAL_STORE_ENTRY& entry = *m_vEntries[row];
        GetNumLabel(row)->setString(NumberWithThousandSep(store->GetCrystalNumOfEntry(entry)));
        GetPriceLabel(row)->setString(NumberStringWithThousandSep(entry.m_strPrice));
        // The discount label may be absent, unlike the amount and price labels above.
        if (m_apDiscount[row]) {
            // The doubled sign prints a single one, so a discount of 20 reads "20%".
            m_apDiscount[row]->setString(FormatStr("%d%%", store->GetDiscountOfEntry(entry)));
        }
        GetRowButton(row)->setTouchPriority(kRowTouchPriority);
    }
    setKeypadEnabled(true);
}

void KQCrystalStoreLayer::OnLoad() {
    // onBuyCrystal treats a missing selection as fatal, so an offer is selected before the player
    // touches a row.
    SelectItem(kPreselectedOffer);
    // onUpdate writes to the label unchecked, so it is scheduled only when the file has one.
    if (m_pCountDown) {
        schedule(kCountDownSchedule, [this](float seconds) { onUpdate(seconds); });
    }
    if (m_pBgImage) {
        const std::shared_ptr<KQCrystalStoreLogic> store = StoreLogic();
        const std::string picturePath = store ? store->GetLocalEventSpritePathName() : "";
        // No store, an empty path and a picture that cannot be loaded all leave the background the
        // file came with.
        if (engine::Texture* picture =
                picturePath.empty() ? nullptr : TryLoadPngOrJpg(picturePath)) {
            SetSpriteTexture(m_pBgImage, picture);
        }
    }
    if (m_pBuyTips) {
        m_pBuyTips->setVisible(false);
    }
}

// The store supplies the finished text on each call, so the elapsed seconds are not needed to
// count down.
void KQCrystalStoreLayer::onUpdate(float) {
    if (const std::shared_ptr<KQCrystalStoreLogic> store = StoreLogic()) {
        m_pCountDown->setString(store->GetHolidayEventEndTimeString());
    }
}

void KQCrystalStoreLayer::onBuyCrystal(engine::Node* sender) {
    if (!CanOperate(true)) {
        return;
    }
    OnButtonClick(sender);
    const int32_t index = GetSelectedIndex();
    // The list was cut to kRowCount entries, so this range also covers the lookup by index below.
    QOR_REQUIRE(index >= 0 && index < static_cast<int32_t>(kRowCount), "wrong index");
    if (const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance()) {
        // Only starts the purchase; the dialog stays open and nothing here waits for a result.
        runtime->PurchaseIAPProduct(m_vEntries[index]->m_strProductId);
    }
}

void KQCrystalStoreLayer::onClose(engine::Node* sender) {
    // A refused close ends here, so the follow-up offers below appear only once the store is
    // really closing.
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance();
    // This origin comes first: a player who could not afford something gets this offer even when a
    // rewarded video is ready. For other origins the video has to be both enabled in the
    // configuration and ready, otherwise nothing follows.
    if (m_iFromWhere == FROM_CAN_NOT_AFFORD_CRYSTAL) {
        view->ShowPlayWithFriendsOrFreeCrystal();
    } else if (KQVersionConfig::Config().m_bRewardedVideoEnabled &&
               KQViewManagerImpl::IsRewardedVideoReady()) {
        view->ShowFreeCrystalLayerWhenRewardedVideoWillShow();
    }
}

void KQCrystalStoreLayer::onBackKey() {
    // The back key therefore brings up the same follow-up offers as the close button.
    onClose(nullptr);
}
