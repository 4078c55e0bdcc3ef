/*
 * Fills a sale notice from the crystal store logic. OnLoad writes the percent, the duration and
 * the picture, while the Update scheduled in AfterCreate keeps rewriting the time left. The store
 * logic is fetched anew each time and may be absent, so only the bound nodes are kept between
 * calls. Binding has to be finished before AfterCreate, which requires three of the nodes.
 */
#include "KQMerryChristmasLayer.h"

#include <memory>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/View/Dialogs/KQCrystalStoreLayer.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "engine/nodes/Sprite.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr const char* kTimerSchedule = "KQMerryChristmasLayer::Update";

// Null without a runtime; OnLoad then shows 0% and stops, and Update leaves the timer's text as it
// is.
std::shared_ptr<KQCrystalStoreLogic> StoreLogic() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetCrystalStoreLogic() : nullptr;
}

}  // namespace

KQMerryChristmasLayer* KQMerryChristmasLayer::create() {
    return initialised(new KQMerryChristmasLayer);
}

KQMerryChristmasLayer::KQMerryChristmasLayer() {
    SetMenuSelector("onClose", &KQMerryChristmasLayer::onClose);
    SetControlSelector("onBuy", &KQMerryChristmasLayer::onBuy);
}

bool KQMerryChristmasLayer::bindMember(engine::Object* target, const std::string& name,
                                       engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pEventPerc") {
        m_pEventPerc = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pTimerLabel") {
        m_pTimerLabel = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pEventDuration") {
        m_pEventDuration = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pBgImage") {
        // The cast gives null for a node that is not a sprite, and the check in AfterCreate then
        // fails just as for a missing node.
        m_pBgImage = dynamic_cast<engine::Sprite*>(node);
    } else {
        return false;
    }
    return true;
}

void KQMerryChristmasLayer::AfterCreate() {
    QOR_REQUIRE(m_pEventPerc != nullptr, "Miss control!");
    QOR_REQUIRE(m_pTimerLabel != nullptr, "Miss control!");
    QOR_REQUIRE(m_pBgImage != nullptr, "Miss control!");
    setKeypadEnabled(true);
    schedule(kTimerSchedule, [this](float seconds) { Update(seconds); });
}

void KQMerryChristmasLayer::OnLoad() {
    const std::shared_ptr<KQCrystalStoreLogic> store = StoreLogic();
    // The doubled percent sign prints one, so 25 is shown as "25%".
    m_pEventPerc->setString(FormatStr("%d%%", store ? store->GetPercentAddi() : 0));
    if (!store) {
        return;
    }
    if (m_pEventDuration) {
        m_pEventDuration->setString(store->GetHolidayEventDisplayDuration());
    }
    const std::string picturePath = store->GetLocalEventSpritePathName();
    // An empty path is not tried at all. Without a loaded picture the sprite keeps the texture it
    // has.
    if (engine::Texture* picture = picturePath.empty() ? nullptr : TryLoadPngOrJpg(picturePath)) {
        SetSpriteTexture(m_pBgImage, picture);
    }
}

void KQMerryChristmasLayer::Update(float) {
    if (const std::shared_ptr<KQCrystalStoreLogic> store = StoreLogic()) {
        m_pTimerLabel->setString(store->GetHolidayEventEndTimeString());
    }
}

void KQMerryChristmasLayer::onBuy(engine::Node* sender) {
    // The store opens only if the close went through, so a refused press does neither.
    if (KQCloseTopDialog(*this, sender)) {
        KQViewManagerImpl::GetInstance()->ShowBuyCrystalLayer(KQCrystalStoreLayer::FROM_ANY_OTHER);
    }
}

void KQMerryChristmasLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQMerryChristmasLayer::onBackKey() {
    onClose(nullptr);
}
