/*
 * The stock is not held here: each count is read afresh from the main progress record and each
 * successful use is written back to it, with the item type and user data coming from the inner
 * item through the decorator.
 */
#include "KQItemBalloonEvent.h"

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

KQItemBalloonEvent::KQItemBalloonEvent(std::shared_ptr<KQItem> inner)
    : KQItemDecorator(std::move(inner)) {}

bool KQItemBalloonEvent::IsBalloonEventItem() const {
    return true;
}

std::shared_ptr<KQUserData> KQItemBalloonEvent::GetMainUserData() const {
    const std::shared_ptr<KQUserDataBase> userData = GetUserData();
    return userData ? userData->GetAsUserData() : nullptr;
}

int32_t KQItemBalloonEvent::GetCount() {
    const std::shared_ptr<KQUserData> main = GetMainUserData();
    return main ? main->GetBalloonAvailableItemCount(GetType()) : 0;
}

void KQItemBalloonEvent::OnUsed() {
    // A use was only possible with a count from the main record.
    GetMainUserData()->UseBalloonItem(GetType());
}
