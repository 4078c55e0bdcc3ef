/*
 * Wraps one of two unrelated label classes behind a single node. The factory finds out which class
 * it was given, and the constructor stores it both under its own type, for text calls, and as a
 * plain node, for geometry calls. Text methods therefore branch on the type, while geometry
 * methods forward without a test.
 */
#include "KQLabel.h"

#include "engine/text/BitmapFontLabel.h"
#include "engine/text/SystemFontLabel.h"
#include "libQorSDK/core/internal/QorAssert.h"

KQLabel* KQLabel::CreateByNode(engine::Node* label) {
    auto* bitmapLabel = dynamic_cast<engine::BitmapFontLabel*>(label);
    auto* systemLabel = dynamic_cast<engine::SystemFontLabel*>(label);
    // Exactly one cast must succeed. A null node or another node type leaves both null, so false
    // != false fails the check.
    QOR_REQUIRE((bitmapLabel != nullptr) != (systemLabel != nullptr),
                "KQLabel: the node must be either a system-font label or a bitmap-font label");
    return initialised(new KQLabel(bitmapLabel, systemLabel));
}

KQLabel* KQLabel::CreateMember(engine::Node* owner, engine::Node* label, const std::string& name) {
    KQLabel* member = CreateByNode(label);
    member->SetName(name);
    owner->addChild(member);
    return member;
}

// The two label types need the cast to share a type in the conditional. m_pLabel is a raw pointer,
// kept valid by whichever Rc member holds the same label.
KQLabel::KQLabel(engine::BitmapFontLabel* bitmapLabel, engine::SystemFontLabel* systemLabel)
    : m_pBMFontLabel(bitmapLabel),
      m_pTTFLabel(systemLabel),
      m_pLabel(bitmapLabel ? static_cast<engine::Node*>(bitmapLabel) : systemLabel) {}

void KQLabel::setString(const std::string& text) {
    if (m_pBMFontLabel) {
        m_pBMFontLabel->setString(text);
    } else {
        m_pTTFLabel->setString(text);
    }
}

std::string KQLabel::getString() const {
    // The factory's check guarantees that a null bitmap label means the system label is set.
    return m_pBMFontLabel ? m_pBMFontLabel->string() : m_pTTFLabel->string();
}

// This and the overrides below bypass engine::Node's own versions, so geometry set through them
// lives in the label alone.
int KQLabel::zOrder() const {
    return m_pLabel->zOrder();
}

void KQLabel::setZOrder(int z) {
    m_pLabel->setZOrder(z);
}

float KQLabel::scaleX() const {
    return m_pLabel->scaleX();
}

float KQLabel::scaleY() const {
    return m_pLabel->scaleY();
}

void KQLabel::setScale(float x, float y) {
    m_pLabel->setScale(x, y);
}

engine::Point KQLabel::position() const {
    return m_pLabel->position();
}

void KQLabel::setPosition(engine::Point position) {
    m_pLabel->setPosition(position);
}

float KQLabel::skewX() const {
    return m_pLabel->skewX();
}

float KQLabel::skewY() const {
    return m_pLabel->skewY();
}

void KQLabel::setSkew(float xDegrees, float yDegrees) {
    m_pLabel->setSkew(xDegrees, yDegrees);
}

engine::Point KQLabel::anchor() const {
    return m_pLabel->anchor();
}

void KQLabel::setAnchor(engine::Point anchor) {
    m_pLabel->setAnchor(anchor);
}

engine::Point KQLabel::anchorInPoints() const {
    return m_pLabel->anchorInPoints();
}

engine::Size KQLabel::contentSize() const {
    return m_pLabel->contentSize();
}

void KQLabel::setContentSize(engine::Size size) {
    m_pLabel->setContentSize(size);
}

bool KQLabel::isVisible() const {
    return m_pLabel->isVisible();
}

void KQLabel::setVisible(bool visible) {
    m_pLabel->setVisible(visible);
}
