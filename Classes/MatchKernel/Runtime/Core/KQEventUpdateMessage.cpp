/*
 * Moves the reply into the message so that it lasts until Handle runs, and looks up the runtime
 * and the logic only then; if either is null, the reply is dropped.
 */
#include "KQEventUpdateMessage.h"

#include <memory>
#include <utility>

#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"

KQEventUpdateMessage::KQEventUpdateMessage(Json::Value reply) : m_kReply(std::move(reply)) {}

void KQEventUpdateMessage::Handle() {
    std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (std::shared_ptr<KQCrystalStoreLogic> logic =
            runtime ? runtime->GetCrystalStoreLogic() : nullptr) {
        logic->SetHolidayEventParam(m_kReply);
    }
}
