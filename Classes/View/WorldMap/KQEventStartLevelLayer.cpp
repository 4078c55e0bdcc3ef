/*
 * Fills the pre-level dialog from the level's event entry and the player's event records.
 * UpdateBoostItemStatus lays out the granted items and ends in UpdateEvent, which switches between
 * waiting and playing or, without a record, queues one close on the game's message queue. Update
 * refreshes the price, and handleOnPlay compares the same CrystalCost with the player's crystals,
 * so the shown and the demanded price follow one rule.
 */
#include "Classes/View/WorldMap/KQEventStartLevelLayer.h"

#include <memory>
#include <vector>

#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Runtime/Core/KQCustomMessage.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/Rc.h"
#include "engine/textures/Texture.h"
#include "engine/widgets/ImageMenuItem.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// Null when the runtime has no week event logic or one of another type; callers check.
std::shared_ptr<KQWeekEventLogicImpl> WeekEvent(const KQGameRuntimeImpl& runtime) {
    return std::dynamic_pointer_cast<KQWeekEventLogicImpl>(runtime.GetWeekEventLogic());
}

}  // namespace

KQEventStartLevelLayer::KQEventStartLevelLayer() {
    // The granted items are no boosters to buy.
    SetMenuSelector("onBoostItemSelected", &KQEventStartLevelLayer::onBoosterWithoutHandler);
}

// The flag is cleared before the base runs: if the base's set-up reaches UpdateEvent and that
// queues a close, a later reset would forget it and let a second one be queued.
bool KQEventStartLevelLayer::InitByLevel(int32_t levelId) {
    m_bCloseQueued = false;
    return KQStartLevelLayer::InitByLevel(levelId);
}

// Packs the granted types into the first slots, in order of type. Counts of {0, 2, 0, 1} give the
// types {1, 3}: slot 0 shows type 1 with "2" in "m_pItemNumLabel1", slot 1 shows type 3 with "1"
// in "m_pItemNumLabel2", and the other slots hide. Without an entry every slot hides.
void KQEventStartLevelLayer::UpdateBoostItemStatus() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const LEVEL_EVENT_TABLE_ENTRY* entry =
        runtime && runtime->GetLevelLogic()
            ? runtime->GetLevelLogic()->GetLevelEventEntry(m_iLevelId)
            : nullptr;
    std::vector<int32_t> types;
    if (entry) {
        for (int32_t type = 0; type < static_cast<int32_t>(entry->m_aEventItems.size()); ++type) {
            if (entry->m_aEventItems[type] > 0) {
                types.push_back(type);
            }
        }
    }
    // Must stand before the loops below, which use the count as the bound for the slot arrays.
    QOR_REQUIRE(types.size() <= kBoostSlots, "item number error");
    m_iBoostCount = static_cast<int32_t>(types.size());
    // Runs over two nodes more than can be filled; the check above keeps the count at or below
    // kBoostSlots, so those two are always hidden.
    for (int i = 0; i < kBoostSlots + 2; ++i) {
        m_aBoostNodes[i]->setVisible(i < m_iBoostCount);
    }
    for (int i = 0; i < m_iBoostCount; ++i) {
        m_aBoostItems[i]->setEnabled(true);
        if (KQLabel* count = LabelMember("m_pItemNumLabel" + std::to_string(i + 1))) {
            // The entry is not null here: without one the type list is empty and the loop does not
            // run.
            count->setString(std::to_string(entry->m_aEventItems[types[i]]));
        }
        KQSetVisible(Member("m_pBoostBuy" + std::to_string(i + 1)), false);
        if (engine::Texture* picture = GetItemImage(types[i])) {
            m_aBoostItems[i]->setNormalImage(picture->key());
            m_aBoostItems[i]->setSelectedImage(picture->key());
        }
        // The tag is the slot's index, not the item type.
        m_aBoostItems[i]->setTag(i);
        m_aBoostNodes[i]->setPosition(GetBoostPos(i));
    }
    UpdateEvent();
}

// Turns the record's remaining seconds into the dialog's state: 1 or more shows the wait with its
// time, 0 shows play. The "no record" value is tested first, as it is no duration.
void KQEventStartLevelLayer::UpdateEvent() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQEventUserData> records =
        runtime ? runtime->GetEventUserData() : nullptr;
    if (!records) {
        return;
    }
    const int32_t seconds = records->GetLevelLeftSecondById(
        m_iLevelId, static_cast<int32_t>(runtime->TryGetServerTime()));
    if (seconds == KQEventUserData::kNoRecordLeftSeconds) {
        // Asked every frame while the record is missing: one close per opening, and it closes
        // only this dialog, not whatever stands on top when the message is handled.
        if (m_bCloseQueued) {
            return;
        }
        m_bCloseQueued = true;
        // The message runs later, so it holds a counted reference that keeps the dialog alive
        // until then; the runtime is looked up afresh when it runs.
        const engine::Rc<KQEventStartLevelLayer> self(this);
        runtime->GetGameMessages().AddMessage(std::make_shared<KQCustomMessage>([self] {
            const std::shared_ptr<KQGameRuntimeImpl> now = KQGameRuntimeImpl::GetExistingInstance();
            if (now) {
                if (const auto week = WeekEvent(*now)) {
                    week->GetUserScore(now->GetEventUserData());
                }
            }
            if (self->IsTopDialog()) {
                KQDisappearAndPop(*self);
            }
        }));
        return;
    }
    const bool waiting = seconds >= 1;
    KQSetVisible(Member("m_pPlayWaitNode"), waiting);
    KQSetVisible(Member("m_pPlayNode"), !waiting);
    if (waiting) {
        if (KQLabel* time = LabelMember("m_pPlayTimeLabel")) {
            time->setString(SecondsToLocalString(seconds));
        }
    }
}

// Without a runtime or a week event the cost is 0, which the play check lets pass.
int32_t KQEventStartLevelLayer::CrystalCost() const {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const auto week = runtime ? WeekEvent(*runtime) : nullptr;
    return week ? week->GetCrystalCostForLevel(m_iLevelId) : 0;
}

void KQEventStartLevelLayer::Update(float seconds) {
    if (KQLabel* price = LabelMember("m_pCrystalLabel")) {
        price->setString(std::to_string(CrystalCost()));
    }
    KQStartLevelLayer::Update(seconds);
}

// True means the press was dealt with here, by the store. With a cost of 30, a player with 20
// crystals gets the store; one with exactly 30 gets false and the play goes on. Without user data
// nothing is compared and the answer is false too.
bool KQEventStartLevelLayer::handleOnPlay() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    if (!user || user->GetCrystalCount() >= CrystalCost()) {
        return false;
    }
    if (const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance()) {
        view->ShowBuyCrystalLayer(kCrystalStoreOrigin);
    }
    return true;
}
