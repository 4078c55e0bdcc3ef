/*
 * Drives one booster slot. Loading binds the nodes and swaps the timer sprite for a progress ring;
 * InitAsUserItem then stores the item and sets which parts its kind and enabled state allow;
 * UpdateState fills in count, plus sign and ring from the item's current values. UpdateState does
 * nothing before an item is set, and has to be called again whenever a new count or recovery time
 * should show.
 */
#include "KQCCBUserItem.h"

#include <algorithm>
#include <utility>

#include "Classes/MatchKernel/Runtime/Items/KQItem.h"
#include "Classes/View/Framework/KQLabel.h"
#include "engine/nodes/ProgressNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/ImageMenuItem.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// Lets callers pass the optional members without checking each for null.
void ShowIf(engine::Node* node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

void EnableIf(engine::ImageMenuItem* item, bool enabled) {
    if (item) {
        item->setEnabled(enabled);
    }
}

}  // namespace

KQCCBUserItem* KQCCBUserItem::create() {
    return initialised(new KQCCBUserItem());
}

bool KQCCBUserItem::bindMember(engine::Object* target, const std::string& name,
                               engine::Node* node) {
    KQCCBAnimNode::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pItemNumLabel") {
        m_pItemNumLabel = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pBalloonItemNumLabel") {
        m_pBalloonItemNumLabel = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pItemNumBack") {
        m_pItemNumBack = node;
    } else if (name == "m_pNodeNormal") {
        m_pNodeNormal = node;
    } else if (name == "m_pNodeBalloon") {
        m_pNodeBalloon = node;
    } else if (name == "m_pMenuItem") {
        m_pMenuItem = dynamic_cast<engine::ImageMenuItem*>(node);
    } else if (name == "m_pBalloonMenuItem") {
        m_pBalloonMenuItem = dynamic_cast<engine::ImageMenuItem*>(node);
    } else if (name == "m_pPlusItem") {
        m_pPlusItem = dynamic_cast<engine::Sprite*>(node);
    } else if (name == "m_pItemTimer") {
        m_pItemTimer = dynamic_cast<engine::Sprite*>(node);
    } else {
        return false;
    }
    return true;
}

void KQCCBUserItem::onNodeLoaded(engine::Node*, engine::Loader*) {
    // The ring is added to the sprite's parent, so a sprite without one cannot be replaced.
    QOR_REQUIRE(m_pPlusItem && m_pItemTimer && m_pItemTimer->parent(), "Miss control!");
    engine::Node* parent = m_pItemTimer->parent();
    m_pTimer = engine::ProgressNode::create(m_pItemTimer);
    m_pTimer->setType(engine::ProgressNode::Type::Radial);
    m_pTimer->setReverse(true);
    // Placement, draw order and tag are copied from the sprite so that the ring takes over its
    // exact place.
    m_pTimer->setPosition(m_pItemTimer->position());
    m_pTimer->setScale(m_pItemTimer->scaleX(), m_pItemTimer->scaleY());
    m_pTimer->setAnchor(m_pItemTimer->anchor());
    parent->addChild(m_pTimer, m_pItemTimer->zOrder(), m_pItemTimer->tag());
    // The ring holds the sprite; the sprite's own place in the tree goes.
    m_pItemTimer->removeFromParent();
    m_pPlusItem->setVisible(false);
}

void KQCCBUserItem::InitAsUserItem(std::shared_ptr<KQItem> item) {
    m_pItem = std::move(item);
    // Without an item both flags are false, which hides or disables everything below.
    const bool balloon = m_pItem && m_pItem->IsBalloonEventItem();
    const bool enabled = m_pItem && m_pItem->IsEnabled();
    // A disabled item still shows its look, but without count or ring and with its button
    // disabled.
    ShowIf(m_pNodeNormal, m_pItem && !balloon);
    ShowIf(m_pNodeBalloon, balloon);
    EnableIf(m_pMenuItem, enabled);
    EnableIf(m_pBalloonMenuItem, enabled);
    ShowIf(m_pItemNumLabel, enabled);
    ShowIf(m_pItemNumBack, enabled);
    ShowIf(m_pBalloonItemNumLabel, enabled);
    ShowIf(m_pTimer, enabled);
    ShowIf(m_pPlusItem, false);
}

void KQCCBUserItem::UpdateState() {
    if (!m_pItem || !m_pItem->IsEnabled()) {
        return;
    }
    const int32_t count = m_pItem->GetCount();
    const bool some = count > 0;
    // At zero the labels keep their old text, which does not show because they are hidden below.
    if (some) {
        const std::string text = std::to_string(count);
        for (KQLabel* label : {m_pItemNumLabel, m_pBalloonItemNumLabel}) {
            if (label) {
                label->setString(text);
            }
        }
    }
    ShowIf(m_pItemNumLabel, some);
    ShowIf(m_pBalloonItemNumLabel, some);
    ShowIf(m_pItemNumBack, some);
    ShowIf(m_pPlusItem, !some && !m_pItem->IsWeekEventItem());
    // An item that never recovers has no ring to fill.
    const int32_t total = m_pItem->GetTotalRecoverSeconds();
    // The cast avoids integer division: 45 of 180 seconds left gives 25, not 0.
    const float percentage =
        total > 0 ? static_cast<float>(m_pItem->GetSecondsToNextCount()) / total * 100 : 0;
    if (m_pTimer) {
        // 200 of 180 seconds would give about 111 and is cut to 100.
        m_pTimer->setPercentage(std::clamp(percentage, 0.0f, 100.0f));
    }
}
