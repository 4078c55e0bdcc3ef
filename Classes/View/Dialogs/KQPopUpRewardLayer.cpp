/*
 * Turns reward events into short texts and shows them one after another. OnPopUpReward reduces an
 * event to a Notice, NoticeText finds its name, and AddReward queues the finished text. PopUp
 * takes the front text and starts the animation, whose end calls onDisappear and so PopUp again.
 * The queue holds only waiting texts, and m_bReady is false while one is running.
 */
#include "KQPopUpRewardLayer.h"

#include <memory>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Data/KQPopUpRewardType.h"
#include "Classes/MatchKernel/Economy/Stores/IPurchaseItem.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "Classes/View/Framework/KQLabel.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Highest id accepted for both items and boosters; see NoticeText.
constexpr int kLastItemType = 4;

// The common form of both event kinds. The defaults name nothing: kind OTHER with an empty text is
// dropped later.
struct Notice {
    KQPopUpRewardType kind = KQPOPUP_REWARD_OTHER;
    int id = -1;
    int count = 0;
    std::string text;
};

// Empty when the runtime, the table or the row is missing, which in the end means no notice.
std::string MerchandiseTitle(const std::string& name) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQMerchandiseTable> table =
        runtime ? runtime->GetMerchandiseTable() : nullptr;
    const MERCHANDISE_TABLE_ENTRY* row = table ? table->GetMerchandiseEntryByName(name) : nullptr;
    return row ? row->m_strTitle : std::string();
}

// Maps the target string of a reward row to a kind. An unknown target keeps OTHER and an empty
// text, so it shows nothing.
Notice FromEntry(const REWARD_TABLE_ENTRY& entry) {
    Notice notice;
    notice.count = entry.m_iTargetCount;
    const std::string& target = entry.m_strTarget;
    if (target == "user_item" || target == "user_balloon_item") {
        notice.kind = KQPOPUP_REWARD_ITEM;
        notice.id = REWARD_TABLE_ENTRY::GetTargetTypeByTargetName(entry.m_strTargetName);
    } else if (target == "user_boost_item") {
        // The kind stays OTHER on purpose of the lookup: the row gives a merchandise name, not a
        // booster id, so the title travels as text.
        notice.text = MerchandiseTitle(entry.m_strTargetName);
    } else if (target == "user_fruit") {
        notice.kind = KQPOPUP_REWARD_FRUIT;
    } else if (target == "user_crystal") {
        notice.kind = KQPOPUP_REWARD_CRYSTAL;
    } else if (target == "user_moongrass") {
        notice.kind = KQPOPUP_REWARD_MOONGRASS;
    } else if (target == "user_life") {
        notice.kind = KQPOPUP_REWARD_LIFE;
    }
    return notice;
}

std::string ItemName(int type) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQItemTable> table = runtime ? runtime->GetItemTable() : nullptr;
    const std::shared_ptr<const KQITEM_ENTRY> row = table ? table->GetEntryByID(type) : nullptr;
    return row ? row->getName() : std::string();
}

// The name before the count; empty for none.
std::string NoticeText(const Notice& notice) {
    // Ids 0 to 4 pass; the default -1 or a 5 gives an empty name. The check also guards the cast
    // to the booster enum below.
    const bool typed = notice.id >= 0 && notice.id <= kLastItemType;
    switch (notice.kind) {
        case KQPOPUP_REWARD_ITEM:
            return typed ? ItemName(notice.id) : std::string();
        case KQPOPUP_REWARD_BOOST_ITEM:
            return typed ? MerchandiseTitle(IPurchaseItem::MapBoostItemTypeToMerchandise(
                               static_cast<KQBOOST_ITEM_TYPES>(notice.id)))
                         : std::string();
        case KQPOPUP_REWARD_FRUIT:
            return STR("Super Fruit");
        case KQPOPUP_REWARD_CRYSTAL:
            return STR("Crystal");
        case KQPOPUP_REWARD_MOONGRASS:
            return STR("Moongrass");
        case KQPOPUP_REWARD_LIFE:
            return STR("Heart");
        case KQPOPUP_REWARD_MEDAL:
            return STR("Medal");
        case KQPOPUP_REWARD_OTHER:
            return notice.text;
    }
    return std::string();
}

}  // namespace

KQPopUpRewardLayer::KQPopUpRewardLayer() = default;

bool KQPopUpRewardLayer::bindMember(engine::Object* target, const std::string& name,
                                    engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pPopUpNode") {
        m_pPopUpNode = node;
        return true;
    }
    if (name == "m_pText") {
        m_pText = KQLabel::CreateMember(this, node, name);
        return true;
    }
    return false;
}

engine::TimelineCallback KQPopUpRewardLayer::resolveTimelineCallback(engine::Object* target,
                                                                     const std::string& name) {
    if (name == "onDisappear") {
        // No receiver: the layer lives as long as its scene.
        return {nullptr, [this](engine::Node* sender) { onDisappear(sender); }};
    }
    return KQCCBDialog::resolveTimelineCallback(target, name);
}

void KQPopUpRewardLayer::AfterCreate() {
    if (!m_pPopUpNode) {
        QorLog(2, "m_pPopUpNode should be valid!");
    }
    if (!m_pText) {
        QorLog(2, "m_pText should be valid!");
    }
    // Hidden until the first notice; PopUp makes it visible.
    if (m_pPopUpNode) {
        m_pPopUpNode->setVisible(false);
    }
    // The cast is unchecked, so whatever is dispatched under this id must be a KQPopUpRewardEvent.
    ListenOnEvent(KQ_GAME_EVENT_POPUP_REWARD, [this](const QorEvent& event) {
        OnPopUpReward(static_cast<const KQPopUpRewardEvent&>(event));
    });
}

void KQPopUpRewardLayer::OnPopUpReward(const KQPopUpRewardEvent& event) {
    Notice notice;
    // A reward row takes precedence: the event's own type, id and number are read only without
    // one.
    if (const REWARD_TABLE_ENTRY* entry = event.GetRewardEntry()) {
        notice = FromEntry(*entry);
    } else {
        notice.kind = event.GetRewardType();
        notice.id = event.GetId();
        notice.count = event.GetNum();
    }
    if (notice.count <= 0) {
        return;
    }
    const std::string text = NoticeText(notice);
    if (!text.empty()) {
        AddReward(text, notice.count);
    }
}

// With nothing running, a first text makes the size 1 and shows at once, leaving the queue empty.
// A second one during that run also makes the size 1, but m_bReady is false, so it waits for
// onDisappear.
void KQPopUpRewardLayer::AddReward(const std::string& text, int count) {
    m_kQueue.push_back(FormatStr("%s +%d", STR(text.c_str()), count));
    if (m_kQueue.size() == 1 && m_bReady) {
        PopUp();
    }
}

void KQPopUpRewardLayer::PopUp() {
    if (m_kQueue.empty() || !m_bReady) {
        return;
    }
    if (m_pPopUpNode) {
        m_pPopUpNode->setVisible(true);
    }
    // Set before the animation starts, so a reward added during the run queues up. Only
    // onDisappear sets it back; an "Appear" that never calls it would hold up every later notice.
    m_bReady = false;
    if (m_pText) {
        m_pText->setString(m_kQueue.front());
    }
    m_kQueue.pop_front();
    PlayAnimation(kAppear);
}

// Ready must be set first, since PopUp returns at once without it. With an empty queue the layer
// just stays ready for the next AddReward.
void KQPopUpRewardLayer::onDisappear(engine::Node*) {
    m_bReady = true;
    PopUp();
}
