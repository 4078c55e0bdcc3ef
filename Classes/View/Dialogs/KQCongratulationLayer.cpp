/*
 * Shows the result of a live event and lets the player post it. Create loads the dialog and hands
 * over the share type and texts; the type decides which title node shows, which labels are
 * written, and later which title and picture go with the post. Type and post text are kept from
 * filling until the share button is pressed. After a share the closing is left to the post's
 * callback, while OK and close dismiss the dialog at once.
 */
#include "KQCongratulationLayer.h"

#include <memory>
#include <utility>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// What a post needs besides its text: titleKey is looked up as a localised string and pictureKey
// in the runtime configuration, both only at the moment of sharing.
struct ShareKind {
    const char* titleKey;
    const char* pictureKey;
};

// By share type 0 to 2.
constexpr ShareKind kKinds[] = {
    {"Rank Reward of Balloon Event", "FB_DAILYEVENT_RANK_REWARD_SHARE_ICON_URL"},
    {"Level Completed", "FB_WEEKEVENT_CLEAR_SHARE_ICON_URL"},
    {"Rank Reward of Weekend Event", "FB_WEEKEVENT_RANK_REWARD_SHARE_ICON_URL"},
};

// The share type is the index into the table, so the rows must stay in the order of
// REWARD_SHARE_TYPE. Types -1 and 3 give null, type 2 the last row.
const ShareKind* KindOf(int32_t shareType) {
    return shareType >= 0 && shareType < static_cast<int32_t>(std::size(kKinds))
               ? &kKinds[shareType]
               : nullptr;
}

// The type is sent as it was given to Create, even when it has no row in the table.
void TrackShare(int trackingId, int32_t shareType) {
    QorEventManager::GetInstance()->DispatchEvent(KQShareTypeTrackingEvent(trackingId, shareType));
}

}  // namespace

KQCongratulationLayer::KQCongratulationLayer() {
    SetControlSelector("onShare", &KQCongratulationLayer::onShare);
    SetControlSelector("onOk", &KQCongratulationLayer::onOk);
    SetMenuSelector("onClose", &KQCongratulationLayer::onClose);
}

KQCongratulationLayer* KQCongratulationLayer::Create(int32_t shareType, const std::string& text,
                                                     const std::string& postText) {
    GameBaseScene* scene = CurrentScene();
    QOR_REQUIRE(scene && engine::FileUtils::shared().exists(kFileName),
                "EventShare.ccb load failed!");
    // The cast makes a file whose root is another class as fatal as one that is missing.
    auto* dialog = dynamic_cast<KQCongratulationLayer*>(scene->loadFromFile(kFileName));
    QOR_REQUIRE(dialog != nullptr, "EventShare.ccb load failed!");
    dialog->Fill(shareType, text, postText);
    return dialog;
}

// Uses the title nodes and labels unchecked and so relies on AfterCreate having required them.
void KQCongratulationLayer::Fill(int32_t shareType, const std::string& text,
                                 const std::string& postText) {
    m_iShareType = shareType;
    m_strPostText = postText;
    // A type outside 0 to 2 matches none of these comparisons, so all three title nodes are
    // hidden.
    m_pBalloonEventRank->setVisible(shareType == kBalloonRank);
    m_pWeekEventClear->setVisible(shareType == kWeekEventClear);
    m_pWeekEventRank->setVisible(shareType == kWeekEventRank);
    // Each type fills its own label and those of the types after it.
    if (shareType == kBalloonRank) {
        m_pBalloonRewardLabel->setString(text);
    }
    if (shareType == kBalloonRank || shareType == kWeekEventClear) {
        m_pWeekEventClearLabel->setString(text);
    }
    // Here the lookup serves only as a range test: each known type writes this label, an unknown
    // one leaves it alone.
    if (KindOf(shareType)) {
        m_pWeekEventRankLabel->setString(text);
    }
}

bool KQCongratulationLayer::bindMember(engine::Object* target, const std::string& name,
                                       engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    // Each name is paired with the address of its slot, so a match in the loop fills the member
    // itself. A new label needs a row here and, if it is required, a check in AfterCreate.
    const std::pair<const char*, KQLabel**> labels[] = {
        {"m_pBalloonRewardLabel", &m_pBalloonRewardLabel},
        {"m_pWeekEventClearLabel", &m_pWeekEventClearLabel},
        {"m_pWeekEventRankLabel", &m_pWeekEventRankLabel},
    };
    for (const auto& [member, slot] : labels) {
        if (name == member) {
            *slot = KQLabel::CreateMember(this, node, name);
            return true;
        }
    }
    return KQBindNodeSlot(name, node,
                          {
                              {"m_pBalloonEventRank", &m_pBalloonEventRank},
                              {"m_pWeekEventClear", &m_pWeekEventClear},
                              {"m_pWeekEventRank", &m_pWeekEventRank},
                              {"m_pOk", &m_pOk},
                              {"m_pShare", &m_pShare},
                          });
}

// The OK and share nodes are not among the required members; a file without them still passes.
void KQCongratulationLayer::AfterCreate() {
    setKeypadEnabled(true);
    QOR_REQUIRE(m_pBalloonEventRank, "m_pBalloonEventRank must be valid!");
    QOR_REQUIRE(m_pWeekEventClear, "m_pWeekEventClear must be valid!");
    QOR_REQUIRE(m_pWeekEventRank, "m_pWeekEventRank must be valid!");
    QOR_REQUIRE(m_pBalloonRewardLabel, "m_pBalloonRewardLabel must be valid!");
    QOR_REQUIRE(m_pWeekEventClearLabel, "m_pWeekEventClearLabel must be valid!");
    QOR_REQUIRE(m_pWeekEventRankLabel, "m_pWeekEventRankLabel must be valid!");
}

void KQCongratulationLayer::OnLoad() {
    KQChooseOkOrShare(m_pOk, m_pShare);
}

void KQCongratulationLayer::Close() {
    KQDisappearAndLeaveStack(*this);
}

void KQCongratulationLayer::onShare(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    // Without a social manager the press ends here: the waiting layer is not raised, the dialog
    // stays open and no share is tracked.
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!social) {
        QorLog(2, "KQCongratulationLayer::onShare: no social manager");
        return;
    }
    const ShareKind* kind = KindOf(m_iShareType);
    // Raised before the post is made, and lowered in its callback, so the two stay in order even
    // if the callback runs within the call.
    KQViewManagerImpl::GetInstance()->TransactionRaiseOn();
    // The callback holds a copy of this counted reference, which keeps the dialog alive until the
    // post answers.
    const engine::Rc<KQCongratulationLayer> keep(this);
    social->PostGameMessage(kind ? STR(kind->titleKey) : "", m_strPostText,
                            kind ? KQRuntimeConfigText(kind->pictureKey) : "", [keep](bool) {
                                // The outcome is not looked at: a failed post lowers the waiting
                                // layer and closes the dialog just as a successful one does.
                                KQViewManagerImpl::GetInstance()->TransactionRaiseOff();
                                // Other dialogs may have covered this one meanwhile.
                                keep->Close();
                            });
    // Tracked once the post has been handed over, whether or not it succeeds.
    TrackShare(kTrackShare, m_iShareType);
}

// Unlike onClose, this sends no tracking event.
void KQCongratulationLayer::onOk(engine::Node* sender) {
    if (KQPress(*this, sender)) {
        Close();
    }
}

void KQCongratulationLayer::onClose(engine::Node* sender) {
    if (KQPress(*this, sender)) {
        Close();
        TrackShare(kTrackClose, m_iShareType);
    }
}

void KQCongratulationLayer::onBackKey() {
    // Going through onClose means the back key is tracked as a close as well.
    onClose(nullptr);
}
