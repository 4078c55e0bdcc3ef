/*
 * Grants rewards by turning a reward id into table rows and passing each row to the handler
 * registered for its target. ExecuteReward gets the rows from GetFlattenEntries, which expands
 * combined rows through Flatten and drops those over their limit; Apply then runs them and the
 * player data counts the reward. The pop-up variants build on ExecuteReward and announce the same
 * rows as events. Init supplies the player data and the table, InitWhenUserLogin the handlers, and
 * nothing is granted until both have run.
 */
#include "KQRewardLogicImpl.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <utility>

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQServerLog.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

struct Member {
    int32_t rewardId;
    int32_t weight;
};

// "id[:weight],..."; a missing weight is 1, a negative one 0.
std::vector<Member> MembersOf(const std::string& list) {
    std::vector<Member> members;
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        const size_t colon = item.find(':');
        // Without a colon, substr takes the whole item. The list "201:3,305" gives 201 with weight
        // 3 and 305 with weight 1.
        const int32_t id = std::atoi(item.substr(0, colon).c_str());
        const int32_t weight =
            colon == std::string::npos ? 1 : std::max(0, std::atoi(item.c_str() + colon + 1));
        members.push_back({id, weight});
    }
    return members;
}

// The id of a member drawn by weight: r = int(0.5 + x (sum - 1)) in single precision, x a
// fraction of KQRandomNext; the first member with r below its weight, else r drops by the
// weight. None when every weight is 0.
std::optional<int32_t> DrawMember(const std::vector<Member>& members) {
    // 64 bits wide, so that large weights from the table cannot overflow the sum.
    int64_t sum = 0;
    for (const Member& member : members) {
        sum += member.weight;
    }
    const float fraction = static_cast<float>(KQRandomNext()) / 2147483648.0f;
    // With weights 1 and 3 the sum is 4; x = 0.5 gives r = int(0.5 + 1.5) = 2, which is not below
    // 1, drops to 1 and picks the second member. When every weight is 0, the value stays between
    // -0.5 and 0.5 and is cut to 0, which is below no weight. A single member of weight 0 is
    // passed over in the same way.
    int64_t r = static_cast<int64_t>(0.5f + fraction * static_cast<float>(sum - 1));
    for (const Member& member : members) {
        if (r < member.weight) {
            return member.rewardId;
        }
        r -= member.weight;
    }
    return std::nullopt;
}

}  // namespace

KQRewardLogicImpl::KQRewardLogicImpl(std::function<std::shared_ptr<KQLevelRuntime>()> currentLevel)
    : m_fnCurrentLevel(std::move(currentLevel)) {}

bool KQRewardLogicImpl::Init(std::shared_ptr<KQUserData> userData,
                             std::shared_ptr<KQRewardTable> table) {
    m_pUserData = std::move(userData);
    m_pTable = std::move(table);
    if (!m_pUserData || !m_pTable) {
        QorLog(2, "KQRewardLogicImpl::Init, no progress record or reward table");
        return false;
    }
    // Comes after both members are set, because the player data is handed this object and can ask
    // it about rewards. The header's example calls InitWhenUserLogin after Init, so no handlers
    // exist yet at this point.
    m_pUserData->UpdateDailyReward(*this);
    return true;
}

void KQRewardLogicImpl::InitWhenUserLogin() {
    m_mapHandlers.clear();
    RegisterUserHandlers();
    RegisterLevelHandlers();
}

// The handlers read m_pUserData when they run, not when they are registered, so they follow a
// record set by a later Init. They do not test it for null: ExecuteReward turns back before Apply
// in that case.
void KQRewardLogicImpl::RegisterUserHandlers() {
    m_mapHandlers["user_item"] = [this](const REWARD_TABLE_ENTRY& row) {
        m_pUserData->AddItemCount(row.GetAsItemType(), row.m_iTargetCount);
    };
    m_mapHandlers["user_balloon_item"] = [this](const REWARD_TABLE_ENTRY& row) {
        const KQITEM_TYPES kind = row.GetAsItemType();
        // Given the new total rather than the increase: 2 held and a row count of 3 pass 5.
        m_pUserData->SetBalloonItem(
            kind, m_pUserData->GetBalloonAvailableItemCount(kind) + row.m_iTargetCount);
    };
    m_mapHandlers["user_boost_item"] = [this](const REWARD_TABLE_ENTRY& row) {
        m_pUserData->AddBoostItem(row.GetAsBoostItemType());
    };
    m_mapHandlers["user_life"] = [this](const REWARD_TABLE_ENTRY& row) {
        m_pUserData->IncreaseLife(row.m_iTargetCount);
    };
    m_mapHandlers["user_max_life"] = [this](const REWARD_TABLE_ENTRY& row) {
        m_pUserData->IncreaseMaxLife(row.m_iTargetCount);
    };
    m_mapHandlers["user_fruit"] = [this](const REWARD_TABLE_ENTRY& row) {
        m_pUserData->SetFruitCount(m_pUserData->GetFruitCount() + row.m_iTargetCount);
    };
    m_mapHandlers["user_crystal"] = [this](const REWARD_TABLE_ENTRY& row) {
        m_pUserData->SetCrystalCount(m_pUserData->GetCrystalCount() + row.m_iTargetCount);
        // Rewarded crystals are noted separately as well as added to the balance, and the server
        // log is told only when there is one.
        m_pUserData->IncreaseRewardCrystal(row.m_iTargetCount);
        if (const std::shared_ptr<KQServerLog> log = KQServerLog::GetInstance()) {
            log->LogRewardCrystal(row.m_iRewardId, row.m_iTargetCount);
        }
    };
    m_mapHandlers["no_heart_mode"] = [this](const REWARD_TABLE_ENTRY& row) {
        m_pUserData->BeginNoHeartMode(row.m_iTargetCount);
    };
    m_mapHandlers["event"] = [](const REWARD_TABLE_ENTRY& row) {
        QorLog("Execute event: %s", row.m_strTargetName.c_str());
    };
    m_mapHandlers["user_moongrass"] = [this](const REWARD_TABLE_ENTRY& row) {
        m_pUserData->IncreaseMoongrass(row.m_iTargetCount);
    };
}

void KQRewardLogicImpl::RegisterLevelHandlers() {
    m_mapHandlers["level_move"] = [this](const REWARD_TABLE_ENTRY& row) {
        if (const std::shared_ptr<KQLevelRuntime> level = RunningLevelFor(row)) {
            level->SetLeftMoves(row.m_iTargetCount);
            QorEventManager::GetInstance()->DispatchEvent(KQBuy5MovesEvent());
        }
    };
    m_mapHandlers["level_balloon"] = [this](const REWARD_TABLE_ENTRY& row) {
        if (const std::shared_ptr<KQLevelRuntime> level = RunningLevelFor(row)) {
            level->EraseClimbersInDanger();
        }
    };
    m_mapHandlers["level_seconds"] = [this](const REWARD_TABLE_ENTRY& row) {
        if (const std::shared_ptr<KQLevelRuntime> level = RunningLevelFor(row)) {
            level->SetTimeLeft(static_cast<float>(row.m_iTargetCount));
        }
    };
}

std::shared_ptr<KQLevelRuntime> KQRewardLogicImpl::RunningLevelFor(
    const REWARD_TABLE_ENTRY& row) const {
    // Asked anew for each row, since the current level can change between rewards; a level that
    // exists but is not in game is refused as well.
    std::shared_ptr<KQLevelRuntime> level = m_fnCurrentLevel ? m_fnCurrentLevel() : nullptr;
    if (!level || !level->GetInGame()) {
        QorLog(2, "KQRewardLogicImpl, reward %d (%s) needs a level in game; skipped",
               row.m_iRewardId, row.m_strTarget.c_str());
        return nullptr;
    }
    return level;
}

const REWARD_TABLE_ENTRY* KQRewardLogicImpl::RowOf(int32_t rewardId) const {
    return m_pTable ? m_pTable->GetRewardById(rewardId) : nullptr;
}

bool KQRewardLogicImpl::IsRewardEnabled(int32_t rewardId) const {
    const REWARD_TABLE_ENTRY* row = RowOf(rewardId);
    if (row == nullptr || !m_pUserData) {
        return false;
    }
    // A limit of 0 means no limit. With a limit of 3, a reward counted twice is still enabled and
    // one counted three times is not.
    return row->m_iCountLimit == 0 || m_pUserData->GetRewardCount(rewardId) < row->m_iCountLimit;
}

bool KQRewardLogicImpl::IsCampaignRewardEnabled(int32_t rewardId, int32_t campaignId) const {
    const REWARD_TABLE_ENTRY* row = RowOf(rewardId);
    if (row == nullptr || !m_pUserData) {
        return false;
    }
    // The overall limit comes first and spans all campaigns; the campaign limit below applies only
    // to rows whose campaign flag is set, and counts per reward and campaign.
    if (row->m_iCountLimit > 0 && m_pUserData->GetRewardCount(rewardId) >= row->m_iCountLimit) {
        return false;
    }
    return row->m_iCampaignFlag == 0 ||
           m_pUserData->GetCampaignRewardCount(rewardId, campaignId) < row->m_iCampaignLimit;
}

bool KQRewardLogicImpl::CheckIsDailyReward(int32_t rewardId) const {
    const REWARD_TABLE_ENTRY* row = RowOf(rewardId);
    return row != nullptr && row->m_iRefreshKind == 1;
}

std::vector<int32_t> KQRewardLogicImpl::FlattenEntryId(int32_t rewardId) const {
    std::vector<int32_t> ids;
    Flatten(rewardId, 0, ids);
    return ids;
}

// Walks the combined rows depth first and collects the ids of plain rows in list order. Duplicates
// are kept here and ids without a row vanish. The requested id has depth 0, so rows at depth 8 are
// still expanded and those at depth 9 are cut; a row that lists itself ends that way.
void KQRewardLogicImpl::Flatten(int32_t rewardId, int depth, std::vector<int32_t>& ids) const {
    const REWARD_TABLE_ENTRY* row = RowOf(rewardId);
    if (row == nullptr) {
        return;
    }
    // Tested before the row is looked into, so a cut row is neither expanded nor added, while the
    // ids collected so far are kept.
    if (depth > kMaxDepth || ids.size() >= kMaxGrantedIds) {
        QorLog(2, "KQRewardLogicImpl, reward %d expands beyond %d levels or %zu ids; cut there",
               rewardId, kMaxDepth, kMaxGrantedIds);
        return;
    }
    if (row->m_strTarget == "combine_and") {
        for (const Member& member : MembersOf(row->m_strTargetName)) {
            Flatten(member.rewardId, depth + 1, ids);
        }
    } else if (row->m_strTarget == "combine_or") {
        // Only the drawn member is followed. Each call draws again, so two calls for the same id
        // can give different ids.
        if (const std::optional<int32_t> member = DrawMember(MembersOf(row->m_strTargetName))) {
            Flatten(*member, depth + 1, ids);
        }
    } else {
        ids.push_back(rewardId);
    }
}

std::vector<REWARD_TABLE_ENTRY> KQRewardLogicImpl::GetFlattenEntries(int32_t rewardId) const {
    std::vector<REWARD_TABLE_ENTRY> entries;
    const REWARD_TABLE_ENTRY* reward = RowOf(rewardId);
    // The requested reward's own limit decides first; once it is used up, no member is granted
    // even if that member has uses left.
    if (reward == nullptr || !IsRewardEnabled(rewardId)) {
        return entries;
    }
    for (const int32_t id : FlattenEntryId(rewardId)) {
        const REWARD_TABLE_ENTRY* row = RowOf(id);
        // A member over its own limit is left out without stopping the others.
        if (row == nullptr || !IsRewardEnabled(id)) {
            continue;
        }
        // Rows with the same target and target name become one entry: counts of 2 and 3 give a
        // single entry of 5, which keeps the reward id of the first. This way a handler and a
        // pop-up run once for them.
        const auto same = std::find_if(entries.begin(), entries.end(), [row](const auto& entry) {
            return entry.m_strTarget == row->m_strTarget &&
                   entry.m_strTargetName == row->m_strTargetName;
        });
        if (same != entries.end()) {
            same->m_iTargetCount += row->m_iTargetCount;
            continue;
        }
        entries.push_back(*row);
        // A member takes the reason of the reward that was asked for, so it reports why the whole
        // was given.
        if (id != rewardId) {
            entries.back().m_strReason = reward->m_strReason;
        }
    }
    return entries;
}

bool KQRewardLogicImpl::ExecuteReward(int32_t rewardId, std::vector<REWARD_TABLE_ENTRY>& granted) {
    if (!m_pUserData) {
        QorLog(2, "KQRewardLogicImpl::ExecuteReward, reward %d: no progress record", rewardId);
        granted.clear();
        return false;
    }
    // Flattened once, and the same list is applied and handed back. Flattening again to show the
    // result could draw another member and report something that was not granted.
    granted = GetFlattenEntries(rewardId);
    for (const REWARD_TABLE_ENTRY& row : granted) {
        Apply(row);
    }
    // Only the requested id is counted, not the members it was expanded to.
    m_pUserData->AddRewardCount(rewardId);
    return !granted.empty();
}

bool KQRewardLogicImpl::ExecuteReward(int32_t rewardId, REWARD_TABLE_ENTRY* firstGranted) {
    std::vector<REWARD_TABLE_ENTRY> granted;
    const bool any = ExecuteReward(rewardId, granted);
    // The caller's entry stays untouched when nothing was granted, so the result has to be checked
    // before reading it.
    if (any && firstGranted != nullptr) {
        *firstGranted = granted.front();
    }
    return any;
}

bool KQRewardLogicImpl::ExecuteRewardAndPopUp(int32_t rewardId) {
    std::vector<REWARD_TABLE_ENTRY> granted;
    const bool any = ExecuteReward(rewardId, granted);
    for (const REWARD_TABLE_ENTRY& row : granted) {
        // All rows have been applied before the first event goes out. The event carries a pointer
        // into the local list, so it is valid only until this method returns.
        QorEventManager::GetInstance()->DispatchEvent(KQPopUpRewardEvent(&row));
    }
    return any;
}

// The campaign limit is not tested here; IsCampaignRewardEnabled answers that beforehand. The
// count per campaign is added to the overall one that ExecuteReward keeps.
bool KQRewardLogicImpl::ExecuteCampaignRewardAndPopUp(int32_t rewardId, int32_t campaignId) {
    const bool any = ExecuteRewardAndPopUp(rewardId);
    if (m_pUserData) {
        m_pUserData->AddCampaignRewardCount(rewardId, campaignId);
    }
    return any;
}

void KQRewardLogicImpl::Apply(const REWARD_TABLE_ENTRY& row) {
    const auto handler = m_mapHandlers.find(row.m_strTarget);
    if (handler == m_mapHandlers.end()) {
        QorLog(2, "KQRewardLogicImpl, reward %d has target %s, which nothing grants; skipped",
               row.m_iRewardId, row.m_strTarget.c_str());
        return;
    }
    handler->second(row);
}
