/*
 * Keeps a fixed set of store rows: binds each row's button and two labels by numbered name, and
 * moves one highlight node, m_pSelectBack, to the chosen row. m_iSelectedIndex remembers the
 * choice. SelectItem uses the bound nodes without null tests, so binding and CheckRowMembers have
 * to come before it.
 */
#include "KQStoreRowsLayer.h"

#include "Classes/View/Framework/KQLabel.h"
#include "engine/widgets/Button.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// "m_pNum3" names row 2 of the "m_pNum" labels; -1 for another name.
int RowOf(const std::string& name, const std::string& prefix) {
    // Exactly one character may follow the prefix, so "m_pNum12" gives -1. "m_pNum0" gets past
    // this test, but '0' - '1' is -1 and the range check below refuses it.
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) {
        return -1;
    }
    const int row = name.back() - '1';
    return row >= 0 && row < static_cast<int>(KQStoreRowsLayer::kRowCount) ? row : -1;
}

}  // namespace

KQStoreRowsLayer::KQStoreRowsLayer() {
    SetControlSelector("onSelectItem", &KQStoreRowsLayer::onSelectItem);
}

void KQStoreRowsLayer::SelectItem(int32_t index) {
    m_iSelectedIndex = index;
    engine::Node* parent = m_apItemBack.at(index)->parent();
    // Detached first, as a node has one parent at a time. It then joins the button's parent, so it
    // lies beside the button and not inside it.
    m_pSelectBack->removeFromParent(false);
    m_pSelectBack->setVisible(true);
    parent->addChild(m_pSelectBack);
}

void KQStoreRowsLayer::onSelectItem(engine::Node* sender) {
    if (!CanOperate(true)) {
        return;
    }
    OnButtonClick(sender);
    // The pressed button's tag must be its zero-based row index.
    SelectItem(sender->tag());
}

bool KQStoreRowsLayer::bindMember(engine::Object* target, const std::string& name,
                                  engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pSelectBack") {
        m_pSelectBack = node;
        return true;
    }
    if (const int row = RowOf(name, "m_pItemBack"); row >= 0) {
        // A node that is not a Button is stored as null yet still reported as bound;
        // CheckRowMembers is what catches it.
        m_apItemBack[row] = dynamic_cast<engine::Button*>(node);
        return true;
    }
    if (const int row = RowOf(name, "m_pNum"); row >= 0) {
        m_apNum[row] = KQLabel::CreateMember(this, node, name);
        return true;
    }
    if (const int row = RowOf(name, "m_pPrice"); row >= 0) {
        m_apPrice[row] = KQLabel::CreateMember(this, node, name);
        return true;
    }
    return false;
}

void KQStoreRowsLayer::CheckRowMembers() const {
    QOR_REQUIRE(m_pSelectBack != nullptr, "miss control");
    for (engine::Button* button : m_apItemBack) {
        QOR_REQUIRE(button != nullptr, "miss control");
    }
    for (KQLabel* label : m_apNum) {
        QOR_REQUIRE(label != nullptr, "miss control");
    }
    for (KQLabel* label : m_apPrice) {
        QOR_REQUIRE(label != nullptr, "miss control");
    }
}
