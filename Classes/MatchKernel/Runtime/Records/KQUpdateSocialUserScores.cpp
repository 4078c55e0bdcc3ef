/*
 * Keeps its own copy of the reply until Handle runs, and looks up the runtime and the friends'
 * data only then, dropping the reply if either is absent.
 */
#include "KQUpdateSocialUserScores.h"

#include <memory>
#include <utility>

#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/Social/KQSocialGameData.h"

KQUpdateSocialUserScores::KQUpdateSocialUserScores(Json::Value reply)
    : m_kReply(std::move(reply)) {}

void KQUpdateSocialUserScores::Handle() {
    std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (std::shared_ptr<KQSocialGameData> data = runtime ? runtime->GetSocialGameData() : nullptr) {
        data->onUpdateUserScores(m_kReply);
    }
}
