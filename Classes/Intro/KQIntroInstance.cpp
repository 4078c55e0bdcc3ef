/*
 * Runs one row of the introduction table as a tutorial. IntroActived chooses how to show it by the
 * row's ccb type; for an overlay the view hands the layer back through SetIntroLayer, which places
 * it by the row's input area. While the tutorial is active, the gates compare the player's action
 * with the row's operation and parameter; while it is inactive they let everything through.
 */
#include "KQIntroInstance.h"

#include "Classes/Intro/KQIntroView.h"
#include "Classes/MatchKernel/Data/KQIntroductionTable.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr const char* kTap = "tap";
constexpr const char* kButton = "button";
constexpr const char* kSwitch = "switch";
constexpr const char* kTapItem = "tap_item";
constexpr const char* kOverlayType = "KQIntroLayer";
constexpr const char* kUnlockItemType = "KQUnlockItemLayer";

// Numbers the cells row by row, eight to a row: column 3 of row 4 gives 3 + 4 * 8 = 35.
int32_t CellNumber(const KQCELLINDEX& cell) {
    return cell.x + cell.y * 8;
}

}  // namespace

std::shared_ptr<KQIntroInstance> KQIntroInstance::Create(const INTRODUCTION_TABLE_ENTRY& row) {
    std::shared_ptr<KQIntroInstance> intro(new KQIntroInstance(row));
    // The self reference is weak, so IntroActived can hand the view a shared pointer without the
    // instance keeping itself alive.
    intro->m_pSelf = intro;
    return intro;
}

const std::string& KQIntroInstance::GetIntroName() const {
    return m_pEntry->m_strName;
}

const std::string& KQIntroInstance::GetNextIntroName() const {
    return m_pEntry->m_strNextName;
}

bool KQIntroInstance::HasNextIntro() const {
    return !m_pEntry->m_strNextName.empty();
}

const std::string& KQIntroInstance::GetCCBFileName() const {
    return m_pEntry->m_strCcbFile;
}

const std::string& KQIntroInstance::GetOperation() const {
    return m_pEntry->m_strOperation;
}

const std::string& KQIntroInstance::GetTriggerType() const {
    return m_pEntry->m_strTrigger;
}

bool KQIntroInstance::IsFinishOnTouch() const {
    return GetOperation() == kTap;
}

void KQIntroInstance::IntroActived() {
    const std::shared_ptr<KQIntroView> view = KQIntroView::GetInstance();
    if (m_pEntry->m_strCcbType == kOverlayType) {
        if (view) {
            view->ShowIntroView(m_pSelf.lock());
        }
    } else if (m_pEntry->m_strCcbType == kUnlockItemType) {
        const INTRO_PARAM param = m_pEntry->GetCCBParamObj();
        QOR_REQUIRE(param.m_eType == INTRO_PARAM_NUMBER, "param type must be int");
        if (view) {
            view->ShowItemUnlock(param.m_iNumber);
        }
    }
    // Reached for every ccb type and also without a view, so the gates close even when nothing was
    // shown. It comes last: during the show calls above the gates still allow everything.
    m_bActive = true;
}

void KQIntroInstance::IntroDeactived() {
    if (m_pLayer) {
        // The layer is not owned and the pointer stays set after hiding, so the overlay must still
        // exist at each call.
        m_pLayer->Hide();
    }
    m_bActive = false;
}

void KQIntroInstance::SetIntroLayer(KQIntroOverlay* layer) {
    m_pLayer = layer;
    AlignIntroView(layer);
}

void KQIntroInstance::AlignIntroView(KQIntroOverlay* layer) const {
    if (!layer) {
        return;
    }
    // Only the two types below move the overlay; with another type it stays where its scene put
    // it.
    const std::string& type = m_pEntry->m_strInputAreaPosType;
    if (type == "cellmap") {
        const INTRO_PARAM area = m_pEntry->GetIntroAreaPos();
        QOR_REQUIRE(area.m_eType == INTRO_PARAM_TWO_CELLS, "invalid intro area pos");
        // For the cells {3, 4} and {3, 5} the overlay gets the numbers 35 and 43.
        layer->AlignCell(m_pEntry->GetIntroAreaCtrlName(), CellNumber(area.m_FirstCell),
                         CellNumber(area.m_SecondCell));
    } else if (type == "button") {
        const INTRO_PARAM area = m_pEntry->GetIntroAreaPos();
        QOR_REQUIRE(area.m_eType == INTRO_PARAM_NAME, "invalid intro area pos");
        layer->AlignButton(m_pEntry->GetIntroAreaCtrlName(), area.m_strName);
    }
}

bool KQIntroInstance::CanSwitchCell(const KQCELLINDEX& first, const KQCELLINDEX& second) const {
    if (!m_bActive) {
        return true;
    }
    if (GetOperation() != kSwitch) {
        return false;
    }
    const INTRO_PARAM param = m_pEntry->GetParameterObj();
    QOR_REQUIRE(param.m_eType == INTRO_PARAM_TWO_CELLS, "Invalid type of param");
    // A swap has no direction, so both orders pass: a row for {3, 4} and {3, 5} also allows {3, 5}
    // with {3, 4}, but not {3, 4} with {4, 4}.
    return (first == param.m_FirstCell && second == param.m_SecondCell) ||
           (first == param.m_SecondCell && second == param.m_FirstCell);
}

bool KQIntroInstance::CanTapItem(const KQCELLINDEX& cell) const {
    if (!m_bActive) {
        return true;
    }
    if (GetOperation() != kTapItem) {
        return false;
    }
    const INTRO_PARAM param = m_pEntry->GetParameterObj();
    QOR_REQUIRE(param.m_eType == INTRO_PARAM_ONE_CELL, "Invalid type of param");
    return cell == param.m_FirstCell;
}

bool KQIntroInstance::CanPressButton(const std::string& buttonName) const {
    if (!m_bActive) {
        return true;
    }
    if (GetOperation() != kButton) {
        return false;
    }
    return buttonName.empty() || buttonName == m_pEntry->m_strParameter;
}

bool KQIntroInstance::CanPopupDialog() const {
    // Dialogs are held back only while an active tutorial waits for something other than a plain
    // tap.
    return !m_bActive || IsFinishOnTouch();
}
