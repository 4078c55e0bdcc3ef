/*
 * Shows the player's card above a scrolling grid of the avatar frames in the event store, and lets
 * the player put on a frame or go on to buy it. The id of a store entry ties everything together:
 * it is the tag of the cell and of its button, so a press leads back to the entry and a refresh
 * finds the cell. A press on a frame not owned opens the buy dialog; the purchase returns as a
 * game event, which puts the frame on and refreshes the cells in place.
 */
#include "KQAvatarStoreLayer.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQEventStoreTable.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQFriendGameData.h"
#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Dialogs/KQBuyAvatarFrameLayer.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kAppear = "Appear";

std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

std::shared_ptr<KQEventStoreTable> Store() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    return runtime ? runtime->GetEventStoreTable() : nullptr;
}

std::shared_ptr<KQUserData> Player() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    return runtime ? runtime->GetUserData() : nullptr;
}

// Labels are optional in the layout: one that was not bound is passed over.
void SetIfBound(KQLabel* label, const std::string& text) {
    if (label) {
        label->setString(text);
    }
}

void PlayAppear(engine::Node* node) {
    if (IsCCBNode(node)) {
        PlayCCBAnimation(node, kAppear, 0);
    }
}

}  // namespace

KQAvatarStoreLayer::KQAvatarStoreLayer() {
    SetMenuSelector("onClose", &KQAvatarStoreLayer::onClose);
}

bool KQAvatarStoreLayer::bindMember(engine::Object* target, const std::string& name,
                                    engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    // Each layout name is paired with the address of its slot, so a further label needs only one
    // more entry in this table.
    const std::pair<const char*, KQLabel**> labels[] = {
        {"m_pNameLabel", &m_pNameLabel},           {"m_pLevelLabel", &m_pLevelLabel},
        {"m_pStarLabel", &m_pStarLabel},           {"m_pTotalStarLabel", &m_pTotalStarLabel},
        {"m_pLabelMoongrass", &m_pLabelMoongrass},
    };
    for (const auto& [member, slot] : labels) {
        if (name == member) {
            *slot = KQLabel::CreateMember(this, node, name);
            return true;
        }
    }
    if (name == "m_pPhoto") {
        // A node that is no sprite leaves the slot null yet still counts as bound;
        // UpdatePlayerCard then leaves out the photo.
        m_pPhoto = dynamic_cast<engine::Sprite*>(node);
        return true;
    }
    if (name == "m_pScroll" || name == "m_pFrame") {
        (name == "m_pScroll" ? m_pScroll : m_pFrame) = node;
        return true;
    }
    return false;
}

void KQAvatarStoreLayer::AfterCreate() {
    QOR_REQUIRE(m_pScroll != nullptr, "Miss control!");
    m_pScrollView = KQReplaceWithScrollView(m_pScroll);
    setKeypadEnabled(true);
    // The cast is unchecked, so this event id must be sent with a KQBuyAvatarFrameEvent and
    // nothing else.
    ListenOnEvent(KQ_GAME_EVENT_BUY_AVATAR_FRAME, [this](const QorEvent& event) {
        SetAvatar(static_cast<const KQBuyAvatarFrameEvent&>(event).GetAvatarFrame());
        UpdateBoughtAvatar();
    });
    ListenOnEvent(KQ_GAME_EVENT_NO_MOONGRASS_PLAY_WEEKEVENT, [this](const QorEvent&) {
        Close();
        // The world map's display has no weekend-event button yet to open the event by.
        QorLog(1, "KQAvatarStoreLayer: the weekend event is to be opened from the map");
    });
}

void KQAvatarStoreLayer::OnLoad() {
    UpdateUI();
}

void KQAvatarStoreLayer::OnUserDataSynchronized() {
    // New user data can change the moongrass count and the frames owned. Refreshing the existing
    // cells is enough for that and, unlike UpdateGrid, leaves the scroll position alone.
    UpdateBoughtAvatar();
}

void KQAvatarStoreLayer::UpdateUI() {
    UpdatePlayerCard();
    UpdateGrid();
}

// Every source on the card is tested separately, so a missing one leaves its own labels as they
// were while the others are still filled. Without a social user the name becomes the guest text.
void KQAvatarStoreLayer::UpdatePlayerCard() {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    const std::shared_ptr<KQSocialUser> user = social ? social->GetCurrentUser() : nullptr;
    if (user && m_pPhoto) {
        SetUserPhoto(user, m_pPhoto);
    }
    const std::shared_ptr<KQUserData> player = Player();
    if (player && m_pFrame) {
        SetAvatarFrame(player->GetCurAvatarFrame(), m_pFrame);
    }
    SetIfBound(m_pNameLabel, user ? user->GetUserName() : STR("Guest"));
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    if (runtime && player) {
        SetIfBound(m_pLevelLabel, runtime->GetLevelShowNameByLevelId(player->GetCurrentLevel()));
        SetIfBound(m_pLabelMoongrass, ConvertToStr(player->GetMoongrassCount()));
    }
    const auto gameData =
        runtime ? std::dynamic_pointer_cast<KQSocialGameDataImpl>(runtime->GetSocialGameData())
                : nullptr;
    if (const KQFRIEND_GAME_DATA* record =
            gameData ? gameData->GetUserScore(user ? user->GetUserID() : "") : nullptr) {
        SetIfBound(m_pStarLabel, ConvertToStr(record->m_iTotalStars));
    }
    if (runtime && runtime->GetLevelLogic()) {
        SetIfBound(m_pTotalStarLabel,
                   FormatStr("/%d", runtime->GetLevelLogic()->GetTotalStarCount()));
    }
}

void KQAvatarStoreLayer::UpdateGrid() {
    m_pScroll->removeAllChildren();
    const std::shared_ptr<KQEventStoreTable> store = Store();
    const std::shared_ptr<KQUserData> player = Player();
    const int count = store ? store->getSize() : 0;
    // Rounds up, so that a partly filled last row counts too. With three columns, for example,
    // seven entries give (7 + 2) / 3 = 3 rows and six give 8 / 3 = 2.
    const int rows = (count + kColumns - 1) / kColumns;
    const engine::Size view = m_pScrollView->getViewSize();
    // The first cell is created ahead of the loop to measure the cell size and is then used again
    // as the cell of index 0. An empty store creates none, and the content is just as high as the
    // view.
    KQCCBAnimNode* sample = count > 0 ? KQCCBAnimNode::CreateWithCache(kCellFile, true) : nullptr;
    const engine::Size cell = sample ? sample->contentSize() : engine::Size{0, 0};
    // The width left over by the cells is split into two gaps, and one pitch serves both
    // directions, which suits square cells in three columns. Cells of 200 by 200 in a view 700
    // wide leave gaps of 50 and a pitch of 250: columns start at 0, 250 and 500, and the last ends
    // at 700.
    const float pitch = cell.height + (view.width - kColumns * cell.width) / 2;
    const float height = std::max(view.height, pitch * static_cast<float>(rows));
    m_pScroll->setContentSize({view.width, height});
    m_pScrollView->setContentOffset({0, view.height - height}, false);
    for (int index = 0; index < count; ++index) {
        const KQEVENTSTORETABLE_ENTRY* entry = store->GetEntry(index);
        KQCCBAnimNode* node = index == 0 ? sample : KQCCBAnimNode::CreateWithCache(kCellFile, true);
        // These parts are fetched below without a null test, so they are demanded up front; "NEW"
        // and "Select" may be absent and go through TryGetVar.
        KQRequireRowParts(*node, {"Button", "Frame", "Price", "Moongrass", "Crystal"});
        m_pScroll->addChild(node, 0, entry->m_iId);
        auto* button = dynamic_cast<engine::Button*>(node->GetNodeHelper().GetVar("Button"));
        // onShowBuy reads the entry id from the pressed button, while UpdateBoughtAvatar looks for
        // it on the cell, hence the same tag on both.
        button->setTag(entry->m_iId);
        // Targets already on the button for this event are dropped first, so that one press runs
        // onShowBuy once.
        button->removeTargets(engine::Button::Event::TouchUpInside);
        button->addTarget(
            engine::Button::Event::TouchUpInside, this,
            [this](engine::Node* pressed, engine::Button::Event) { onShowBuy(pressed); });
        button->setTouchPriority(kButtonPriority);
        TrySetAvatarFrame(entry->m_iId, node);
        UpdateFrameNode(*node, player && player->HasAvatarFrame(entry->m_iId),
                        entry->m_strPriceType == "crystal", entry->m_iPriceNum);
        if (engine::Node* fresh = node->GetNodeHelper().TryGetVar("NEW")) {
            fresh->setVisible(entry->m_iIsNew != 0);
            if (entry->m_iIsNew != 0) {
                PlayAppear(fresh);
            }
        }
        // Fills from the left and downwards; the + 1 puts the top row one pitch below the upper
        // edge of the content. With three columns, a pitch of 250 and a height of 750, index 4 is
        // in column 1 of row 1 and lands at x 250, y 750 - 500 = 250.
        node->setPosition({pitch * static_cast<float>(index % kColumns),
                           height - pitch * static_cast<float>(index / kColumns + 1)});
    }
}

// Serves both the first fill and later refreshes, so visibility is set in both directions. A
// crystal frame for 20 that is not owned shows "20" and the crystal icon; once owned, price and
// icons are hidden and "Select" appears if the cell has it.
void KQAvatarStoreLayer::UpdateFrameNode(KQCCBAnimNode& cell, bool owned, bool crystal,
                                         int32_t price) {
    KQCCBNodeHelper& parts = cell.GetNodeHelper();
    parts.GetVar("Price")->setVisible(!owned);
    parts.GetVar("Moongrass")->setVisible(!owned && !crystal);
    parts.GetVar("Crystal")->setVisible(!owned && crystal);
    if (!owned) {
        cell.SetLabelText("Price", ConvertToStr(price));
    } else if (!crystal) {
        PlayAppear(parts.GetVar("Moongrass"));
    }
    KQSetVisible(parts.TryGetVar("Select"), owned);
}

void KQAvatarStoreLayer::UpdateBoughtAvatar() {
    const std::shared_ptr<KQUserData> player = Player();
    const std::shared_ptr<KQEventStoreTable> store = Store();
    if (!player || !store) {
        return;
    }
    SetIfBound(m_pLabelMoongrass, ConvertToStr(player->GetMoongrassCount()));
    for (int index = 0; index < store->getSize(); ++index) {
        const KQEVENTSTORETABLE_ENTRY* entry = store->GetEntry(index);
        // An entry with no cell in the grid gives null here and is passed over.
        if (auto* cell = dynamic_cast<KQCCBAnimNode*>(m_pScroll->childByTag(entry->m_iId))) {
            UpdateFrameNode(*cell, player->HasAvatarFrame(entry->m_iId),
                            entry->m_strPriceType == "crystal", entry->m_iPriceNum);
        }
    }
}

// Does not ask whether the player owns the frame: onShowBuy checks that before calling, and the
// other call follows a purchase. An id not in the store, or a missing player, changes nothing.
void KQAvatarStoreLayer::SetAvatar(int32_t frameId) {
    const std::shared_ptr<KQEventStoreTable> store = Store();
    const std::shared_ptr<KQUserData> player = Player();
    if (!store || !store->HasEntry(frameId) || !player) {
        return;
    }
    if (m_pFrame) {
        SetAvatarFrame(frameId, m_pFrame);
    }
    // Must come before the send below, so that the record going to the server already holds the
    // new frame.
    player->SetCurAvatarFrame(frameId);
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime()) {
        runtime->SendUserRecordToServer(false);
    }
    KQViewManagerImpl::GetInstance()->ChangeAvatarFrame(frameId);
}

void KQAvatarStoreLayer::onShowBuy(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    // The sender must not be null: its tag is the id of the store entry.
    const int32_t frameId = sender->tag();
    const std::shared_ptr<KQEventStoreTable> store = Store();
    const std::shared_ptr<KQUserData> player = Player();
    if (!store || !store->HasEntry(frameId) || !player) {
        return;
    }
    if (!player->HasAvatarFrame(frameId)) {
        if (KQBuyAvatarFrameLayer* buy = KQBuyAvatarFrameLayer::Create(frameId)) {
            CurrentScene()->pushDialog(buy);
        }
    } else if (player->GetCurAvatarFrame() != frameId) {
        // Reached only for an owned frame that is not the current one; a press on the current
        // frame does nothing and so sends no record.
        SetAvatar(frameId);
    }
}

void KQAvatarStoreLayer::Close() {
    // Only the top dialog closes itself. While another dialog, such as the buy dialog, lies over
    // this one, the call does nothing.
    if (IsTopDialog()) {
        KQDisappearAndPop(*this);
    }
}

void KQAvatarStoreLayer::onClose(engine::Node* sender) {
    if (KQPress(*this, sender)) {
        Close();
    }
}

void KQAvatarStoreLayer::onBackKey() {
    // The back key has no button to pass; onClose hands the sender only to KQPress.
    onClose(nullptr);
}
