/*
 * Chooses which introduction row starts and steers the one that runs. A trigger goes through
 * TriggerFirstDue to FindDue, and TriggerIntroduction makes the row found the current instance in
 * place of the one before. The gates only ask that instance, while SwitchCell, TapItem,
 * PressButton and Tap ask it and then move on through ClearIntroduction, to the named next row or
 * to none. All of them share m_pCurIntro. Init has to supply the table and the player data first:
 * without a table no row is due.
 */
#include "KQIntroManagerImpl.h"

#include <array>
#include <charconv>
#include <utility>

#include "Classes/Intro/KQIntroInstance.h"
#include "Classes/Intro/KQIntroView.h"
#include "Classes/Intro/KQTriggerIntroductionTrackingEvent.h"
#include "Classes/MatchKernel/Data/KQIntroductionTable.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kEnterWorldMap = "enter_worldmap";
constexpr const char* kDialogShow = "dialog_show";
constexpr const char* kStep = "step";
constexpr const char* kSuperStarTime = "superstar_time";

// A decimal step number, or none for any other text.
bool ReadsAsStep(const std::string& text, int step) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // Requiring the parse to reach the end refuses trailing text: "3a" yields the value 3 but
    // stops before the "a", so it does not match step 3. An empty text fails with an error.
    return error == std::errc() && at == end && value == step;
}

}  // namespace

bool KQIntroManagerImpl::Init(std::shared_ptr<KQIntroductionTable> table,
                              std::shared_ptr<KQUserData> userData) {
    m_pTable = std::move(table);
    m_pUserData = std::move(userData);
    return true;
}

void KQIntroManagerImpl::OnSessionCleared() {
    m_pCurIntro.reset();
}

bool KQIntroManagerImpl::IsIntroShowed() const {
    return m_pCurIntro != nullptr;
}

bool KQIntroManagerImpl::IsIntroShowed(const INTRODUCTION_TABLE_ENTRY& row) const {
    return m_pUserData && m_pUserData->GetIntroTriggered(row.m_iIntroductionId);
}

bool KQIntroManagerImpl::MatchCondition(const INTRODUCTION_TABLE_ENTRY& row) const {
    const std::string& condition = row.m_strCondition;
    // The one number serves every condition that needs one: a level for the three level
    // conditions, a boost index for "boost_empty".
    const int n = row.GetConditionParamAsLevel();
    const std::shared_ptr<KQIntroView> view = KQIntroView::GetInstance();
    if (condition.empty()) {
        return true;
    }
    if (condition == "level") {
        return m_pUserData && m_pUserData->GetCurrentLevel() == n;
    }
    if (condition == "cur_level") {
        // Without a view or a level in play there is no value at all, so the condition fails for
        // every n, 0 included.
        const std::optional<int32_t> playing = view ? view->GetPlayingLevelId() : std::nullopt;
        return playing && *playing == n;
    }
    if (condition == "cur_sel_level") {
        return view && view->GetCurSelLevelID() == n;
    }
    if (condition == "boost_empty") {
        return BoostEmpty(n);
    }
    QOR_FATAL("Unsupport condition");
    return false;
}

// Holds when the level selected on the map has the boost item set and the player owns none of it.
// The index doubles as the item type: index 2 reads m_aBoostItems[2] and the count of the type
// with value 2.
bool KQIntroManagerImpl::BoostEmpty(int boostIndex) const {
    const std::shared_ptr<KQIntroView> view = KQIntroView::GetInstance();
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQLevelLogic> levels = runtime ? runtime->GetLevelLogic() : nullptr;
    const int32_t levelId = view ? view->GetCurSelLevelID() : -1;
    // The index comes from the table row, so it is checked against the array's own size before it
    // is used; the level id is -1 when nothing is selected or no view is in place.
    if (!levels || !m_pUserData || levelId < 0 || boostIndex < 0 ||
        boostIndex >=
            static_cast<int>(std::tuple_size_v<decltype(LEVEL_WORLD_TABLE_ENTRY::m_aBoostItems)>) ||
        !levels->LevelWorldExists(levelId)) {
        return false;
    }
    const LEVEL_WORLD_TABLE_ENTRY* row = levels->GetLevelWorldEntry(levelId);
    return row && row->m_aBoostItems[boostIndex] &&
           m_pUserData->GetBoostItemCount(static_cast<KQBOOST_ITEM_TYPES>(boostIndex)) == 0;
}

template <class Fits>
const INTRODUCTION_TABLE_ENTRY* KQIntroManagerImpl::FindDue(const std::string& trigger,
                                                            Fits fits) const {
    if (!m_pTable) {
        return nullptr;
    }
    // Table order is the priority: when two rows are due for one trigger, only the earlier is
    // returned, and the other has to wait for a later trigger.
    for (const INTRODUCTION_TABLE_ENTRY& row : m_pTable->GetEntries()) {
        // The condition first: an unknown one is fatal even on a row already shown.
        if (row.m_strTrigger == trigger && fits(row) && MatchCondition(row) &&
            !IsIntroShowed(row)) {
            return &row;
        }
    }
    return nullptr;
}

template <class Fits>
bool KQIntroManagerImpl::TriggerFirstDue(const std::string& trigger, Fits fits) {
    const INTRODUCTION_TABLE_ENTRY* row = FindDue(trigger, fits);
    if (row) {
        TriggerIntroduction(*row);
    }
    return row != nullptr;
}

bool KQIntroManagerImpl::HasEnterWorldMap() const {
    // Runs the same search as OnEnterWorldMap but starts nothing, so it can be asked beforehand
    // without changing any state.
    return FindDue(kEnterWorldMap, [](const INTRODUCTION_TABLE_ENTRY&) { return true; });
}

bool KQIntroManagerImpl::OnEnterWorldMap() {
    return TriggerFirstDue(kEnterWorldMap, [](const INTRODUCTION_TABLE_ENTRY&) { return true; });
}

bool KQIntroManagerImpl::OnSuperStarTime() {
    return TriggerFirstDue(kSuperStarTime, [](const INTRODUCTION_TABLE_ENTRY&) { return true; });
}

bool KQIntroManagerImpl::OnDialogShow(const std::string& dialogName) {
    return TriggerFirstDue(kDialogShow, [&dialogName](const INTRODUCTION_TABLE_ENTRY& row) {
        return row.m_strTriggerParam == dialogName;
    });
}

bool KQIntroManagerImpl::OnStepChanged(int step) {
    return TriggerFirstDue(kStep, [step](const INTRODUCTION_TABLE_ENTRY& row) {
        // Compared as a number, not as text: "07" matches step 7, while an empty parameter matches
        // no step.
        return ReadsAsStep(row.m_strTriggerParam, step);
    });
}

void KQIntroManagerImpl::TriggerIntroduction(const INTRODUCTION_TABLE_ENTRY& row) {
    if (m_pCurIntro) {
        // The old overlay is reached here only through the old instance, so it has to be hidden
        // before m_pCurIntro is replaced.
        m_pCurIntro->IntroDeactived();
    }
    // Set before the reward and the showing, so code called from them already finds the new
    // tutorial. It is not active yet, so its gates do not block a reward's dialog.
    m_pCurIntro = KQIntroInstance::Create(row);
    QorLog("Trigger introduction: %s\n", row.m_strName.c_str());
    // Only a row whose id equals its storage id writes the record, for all the ids the table
    // returns for that storage id. A row with id 12 and storage id 11 records nothing when it
    // starts; row 11 with storage id 11 does. The record is made before the showing, so a tutorial
    // broken off later still counts as shown.
    if (row.m_iIntroductionId == row.m_iStorageId && m_pUserData && m_pTable) {
        m_pUserData->SetIntroTriggered(m_pTable->GetIntroductionIdsByStorageID(row.m_iStorageId));
    }
    // Id 0 stands for no reward; without a runtime or its reward logic the reward is skipped and
    // the tutorial still starts.
    if (row.m_iRewardId != 0) {
        const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
        if (const std::shared_ptr<KQRewardLogic> rewards =
                runtime ? runtime->GetRewardLogic() : nullptr) {
            rewards->ExecuteRewardAndPopUp(row.m_iRewardId);
        }
    }
    // Kept: showing may hand the view a tutorial that a view callback replaces.
    const std::shared_ptr<KQIntroInstance> started = m_pCurIntro;
    started->IntroActived();
    // The name is taken from the row, so the event reports the tutorial started here even if
    // showing it has already replaced the current one.
    QorEventManager::GetInstance()->DispatchEvent(
        KQTriggerIntroductionTrackingEvent(row.m_strName));
}

void KQIntroManagerImpl::ClearIntroduction() {
    // A next name that the table does not contain ends the chain just as an empty one does,
    // through CancelIntroduction.
    if (m_pCurIntro && m_pCurIntro->HasNextIntro() && m_pTable &&
        m_pTable->IsIntroductionExist(m_pCurIntro->GetNextIntroName().c_str())) {
        TriggerIntroduction(
            m_pTable->GetIntroductionByName(m_pCurIntro->GetNextIntroName().c_str()));
        return;
    }
    CancelIntroduction();
}

// Hides the overlay before dropping the instance. Shown records made at the start stay, so a
// recorded row is not due again after a cancel.
void KQIntroManagerImpl::CancelIntroduction() {
    if (m_pCurIntro) {
        m_pCurIntro->IntroDeactived();
    }
    m_pCurIntro.reset();
}

bool KQIntroManagerImpl::CanSwitchCell(const KQCELLINDEX& first, const KQCELLINDEX& second) const {
    // With no current tutorial the gate is open; SwitchCell answers false in that case, because
    // nothing was finished.
    return !m_pCurIntro || m_pCurIntro->CanSwitchCell(first, second);
}

bool KQIntroManagerImpl::CanTapItem(const KQCELLINDEX& cell) const {
    return !m_pCurIntro || m_pCurIntro->CanTapItem(cell);
}

bool KQIntroManagerImpl::CanPressButton(const std::string& buttonName) const {
    return !m_pCurIntro || m_pCurIntro->CanPressButton(buttonName);
}

bool KQIntroManagerImpl::CanPopupDialog() const {
    return !m_pCurIntro || m_pCurIntro->CanPopupDialog();
}

bool KQIntroManagerImpl::SwitchCell(const KQCELLINDEX& first, const KQCELLINDEX& second) {
    // For a "switch" row on {3, 4} and {3, 5}, swapping those two finishes the tutorial; any other
    // pair returns false and leaves it running.
    if (!m_pCurIntro || !m_pCurIntro->CanSwitchCell(first, second)) {
        return false;
    }
    ClearIntroduction();
    return true;
}

bool KQIntroManagerImpl::TapItem(const KQCELLINDEX& cell) {
    if (!m_pCurIntro || !m_pCurIntro->CanTapItem(cell)) {
        return false;
    }
    ClearIntroduction();
    return true;
}

bool KQIntroManagerImpl::PressButton(const std::string& buttonName) {
    // An empty name passes the gate of a "button" row, so it finishes that tutorial whichever
    // button the row names.
    if (!m_pCurIntro || !m_pCurIntro->CanPressButton(buttonName)) {
        return false;
    }
    ClearIntroduction();
    return true;
}

bool KQIntroManagerImpl::Tap() {
    if (!m_pCurIntro) {
        return false;
    }
    if (m_pCurIntro->IsFinishOnTouch()) {
        ClearIntroduction();
    }
    return true;
}
