/*
 * Settles a failed purchase in a fixed order: the completion runs first, before any lookup that
 * can come back empty, then the offer is worked out, the player is told and the remaining purchase
 * flags are cleared.
 */
#include "KQIAPFailMessage.h"

#include <memory>
#include <utility>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Ports/IMessageBox.h"
#include "Classes/MatchKernel/Runtime/Session/KQTalkingDataTracking.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

KQIAPFailMessage::KQIAPFailMessage(std::string productId, std::function<void()> completion)
    : m_strProductId(std::move(productId)), m_fnCompletion(std::move(completion)) {
    QOR_REQUIRE(m_fnCompletion, "must be valid handler!");
    KQTalkingDataTracking::GetInstance()->SetPurchasePlace(0);
}

void KQIAPFailMessage::Handle() {
    m_fnCompletion();
    const KQCrystalStoreLogic::OfferType offerType = PreDealWithSpecialOffer(m_strProductId, false);
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (const std::shared_ptr<IMessageBox> box = runtime ? runtime->GetMessageBox() : nullptr) {
        box->Show(STR("Purchase Failed"), STR("OK"), nullptr, nullptr);
    } else {
        QorLog(2, "KQIAPFailMessage::Handle, no message box to tell that %s was not bought",
               m_strProductId.c_str());
    }
    // Runs even when no box was shown. It clears the weekend-sale flag, which the first step
    // leaves alone, and ends a special-offer purchase that step did not match to the product.
    PostDealWithSpecialOffer(false, offerType, m_strProductId);
}
