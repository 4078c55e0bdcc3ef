// The game-server client's reward mail, built beside the reward rows it reads.

#include <json/value.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "Classes/Network/KQGameNetwork.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Hearts go one per message; a server-adjusted row must not send without end.
constexpr int32_t kMostHeartMessages = 100;

// Posts one message with the same id as user and as the only recipient, so the player mails
// himself. The message travels as JSON text inside the payload. The answer is ignored: a failed
// send is neither retried nor reported to the caller.
void PostRewardMessage(const std::string& socialId, const Json::Value& message) {
    Json::Value payload(Json::objectValue);
    payload["user_facebook_id"] = socialId;
    // The new member is a null value until append turns it into an array.
    payload["to_user_ids"].append(socialId);
    payload["message"] = CompactJsonLine(message);
    KQGameNetwork::AddMessage(payload, [](bool, const Json::Value&) {});
}

}  // namespace

// Turns reward rows into mail, one message per row with the row's count in "num", except that
// hearts go one per message. The row pointers are read without a null check, so the caller must
// pass valid ones.
void KQGameNetwork::SendMeRewardByMail(const std::vector<const REWARD_TABLE_ENTRY*>& rewards,
                                       const std::string& socialId) {
    if (rewards.empty() || socialId.empty()) {
        return;
    }
    for (const REWARD_TABLE_ENTRY* reward : rewards) {
        Json::Value message(Json::objectValue);
        message["custom_message"] = STR("Daily invite rewards");
        message["num"] = reward->m_iTargetCount;
        const std::string& target = reward->m_strTarget;
        if (target == "user_life") {
            message["type"] = "reward heart";
            // Replaces the row's count: a row of 5 hearts becomes five messages with "num" 1.
            message["num"] = 1;
            // A count of 250 is cut to 100 and logged. Zero or a negative count sends nothing and
            // isn't logged.
            const int32_t hearts = std::clamp(reward->m_iTargetCount, 0, kMostHeartMessages);
            if (hearts < reward->m_iTargetCount) {
                QorLog(2, "SendMeRewardByMail, %d hearts mailed as %d", reward->m_iTargetCount,
                       hearts);
            }
            for (int32_t i = 0; i < hearts; ++i) {
                PostRewardMessage(socialId, message);
            }
            // The hearts are already posted, so the shared post below must not run for them.
            continue;
        }
        if (target == "user_item") {
            message["type"] = "reward item";
            message["itemid"] = static_cast<int>(reward->GetAsItemType());
        } else if (target == "user_fruit") {
            message["type"] = "reward fruit";
        } else if (target == "user_crystal") {
            message["type"] = "reward crystal";
        } else if (target == "user_moongrass") {
            message["type"] = "reward moongrass";
        }
        PostRewardMessage(socialId, message);
    }
}
