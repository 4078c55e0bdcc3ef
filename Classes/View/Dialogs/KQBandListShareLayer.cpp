/*
 * Lists the player's social groups as rows with one ticked choice and posts three prepared texts
 * to that group. The caller sets the texts, the load requests the groups, and OnBands builds the
 * rows when the answer comes. The rows, the ids and the buttons' tags share one index, which
 * SelectItem keeps in range and onOK uses to find the id. A selection of -1 stands for no choice,
 * and then nothing is posted.
 */
#include "Classes/View/Dialogs/KQBandListShareLayer.h"

#include <algorithm>
#include <utility>

#include "Classes/Social/KQSocialBand.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

KQBandListShareLayer::KQBandListShareLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQBandListShareLayer::onClose);
    SetControlSelector("onCancel", &KQBandListShareLayer::onClose);
    SetControlSelector("onOK", &KQBandListShareLayer::onOK);
}

void KQBandListShareLayer::setShareTitleMessage(const std::string& title,
                                                const std::string& message,
                                                const std::string& third) {
    m_strTitle = title;
    m_strMessage = message;
    m_strThird = third;
}

bool KQBandListShareLayer::bindMember(engine::Object* target, const std::string& name,
                                      engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    // The base has already seen the member by now; the result reports just whether this class took
    // it.
    return target == this && KQBindNodeSlot(name, node, {{"m_pScroll", &m_pScroll}});
}

void KQBandListShareLayer::AfterCreate() {
    QOR_REQUIRE(m_pScroll != nullptr, "Miss control!");
    // The scroll view is made here, ahead of the load, because OnBands sizes its content and sets
    // its offset without a test.
    m_pScrollView = KQReplaceWithScrollView(m_pScroll);
    setKeypadEnabled(true);
}

void KQBandListShareLayer::OnLoad() {
    UpdateUI();
}

void KQBandListShareLayer::UpdateUI() {
    // The row pointers do not own their nodes, so the children and both lists are dropped
    // together. Resetting the selection keeps SelectItem from unticking a row that is gone.
    m_pScroll->removeAllChildren();
    m_aRows.clear();
    m_aIds.clear();
    m_iSelected = -1;
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!social) {
        QorLog(2, "KQBandListShareLayer::UpdateUI: no social manager");
        return;
    }
    // The groups may arrive after the dialog is gone.
    social->GetBands(
        [self = KQWeakRef(this)](const std::vector<std::shared_ptr<KQSocialBand>>& bands) {
            if (KQBandListShareLayer* dialog = self.get()) {
                dialog->OnBands(bands);
            }
        });
}

void KQBandListShareLayer::OnBands(const std::vector<std::shared_ptr<KQSocialBand>>& bands) {
    const engine::Size view = m_pScrollView->getViewSize();
    // The content is at least as tall as the view, so a short list still starts at the top. In a
    // view 600 high, 3 groups need 315 and get 600, while 10 groups get 1050.
    const float height = std::max(view.height, static_cast<float>(bands.size()) * kRowPitch);
    m_pScroll->setContentSize({view.width, height});
    // Scrolls to the top end of the content: for a height of 1050 in a view of 600 the offset is
    // -450, and for a short list it is 0.
    m_pScrollView->setContentOffset({0, view.height - height});
    for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
        if (!*band) {
            QorLog(2, "KQBandListShareLayer::UpdateUI: the network listed an empty group");
            continue;
        }
        // Counts the rows built, not the groups seen, so a skipped group leaves no gap between
        // rows and the index stays the same in both lists.
        const auto k = static_cast<int32_t>(m_aRows.size());
        KQCCBAnimNode* row = KQCCBAnimNode::CreateWithCache(kRowFile, false);
        // The "Tick" part is used unchecked below and in SelectItem, so both count on this step.
        KQRequireRowParts(*row, {"Photo", "Name", "Back", "Tick"});
        KQCCBNodeHelper& parts = row->GetNodeHelper();
        auto* photo = dynamic_cast<engine::Sprite*>(parts.GetVar("Photo"));
        KQSetVisible(photo, false);
        SetBandPhoto(*band, photo);
        row->SetLabelText("Name", (*band)->GetBandName());
        if (auto* back = dynamic_cast<engine::Button*>(parts.GetVar("Back"))) {
            // The tag carries the row's index to onSelectItem.
            back->setTag(k);
            back->setTouchPriority(kRowTouchPriority);
            // Targets the row may already carry are dropped first, so that a press runs just the
            // handler added below.
            back->removeTargets(engine::Button::Event::TouchUpInside);
            back->addTarget(
                engine::Button::Event::TouchUpInside, this,
                [this](engine::Node* pressed, engine::Button::Event) { onSelectItem(pressed); });
            back->setEnabled(true);
        } else {
            QorLog(2, "KQBandListShareLayer::UpdateUI: the part \"Back\" is no control button");
        }
        parts.GetVar("Tick")->setVisible(false);
        // The position is the middle of the row's strip, counted down from the top. In a content
        // 600 high, row 0 lies at 547.5 and row 1 at 442.5.
        row->setPosition(
            {view.width * 0.5f, height - kRowPitch / 2 - kRowPitch * static_cast<float>(k)});
        m_pScroll->addChild(row);
        m_aRows.push_back(row);
        m_aIds.push_back((*band)->GetBandID());
    }
    // An empty list leaves the selection at -1, and OK then closes without a post.
    if (m_iSelected < 0 && !m_aRows.empty()) {
        SelectItem(0);
    }
}

// Moves the single tick. An index out of range changes nothing, so the selection is either -1 or a
// valid index into the rows and ids.
void KQBandListShareLayer::SelectItem(int32_t index) {
    if (index == m_iSelected) {
        return;
    }
    if (index < 0 || index >= static_cast<int32_t>(m_aRows.size())) {
        QorLog(2, "KQBandListShareLayer::SelectItem: no row %d", index);
        return;
    }
    if (m_iSelected >= 0) {
        m_aRows[static_cast<std::size_t>(m_iSelected)]->GetNodeHelper().GetVar("Tick")->setVisible(
            false);
    }
    m_iSelected = index;
    m_aRows[static_cast<std::size_t>(index)]->GetNodeHelper().GetVar("Tick")->setVisible(true);
}

void KQBandListShareLayer::onSelectItem(engine::Node* sender) {
    if (KQPress(*this, sender) && sender) {
        SelectItem(sender->tag());
    }
}

void KQBandListShareLayer::onOK(engine::Node* sender) {
    // A press that does not close the dialog posts nothing, which keeps a repeated press from
    // posting twice.
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (m_iSelected < 0 || !social) {
        QorLog(2, "KQBandListShareLayer::onOK: no group chosen, nothing posted");
        return;
    }
    // Raised before the request, so that an answer arriving at once cannot lower the overlay
    // before it is up. The answer's callback uses nothing of the dialog, which is closed by then,
    // and lowers the overlay on failure as well.
    KQViewManagerImpl::GetInstance()->TransactionRaiseOn();
    social->PostBandGameMessage(
        m_aIds[static_cast<std::size_t>(m_iSelected)], m_strTitle, m_strMessage, m_strThird,
        [](bool) { KQViewManagerImpl::GetInstance()->TransactionRaiseOff(); });
}

void KQBandListShareLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQBandListShareLayer::onBackKey() {
    onClose(nullptr);
}
