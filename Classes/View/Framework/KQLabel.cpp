#include "KQLabel.h"

#include "engine/text/BitmapFontLabel.h"
#include "engine/text/SystemFontLabel.h"
#include "libQorSDK/core/internal/QorAssert.h"

KQLabel* KQLabel::CreateByNode(engine::Node* label) {
    auto* bitmapLabel = dynamic_cast<engine::BitmapFontLabel*>(label);
    auto* systemLabel = dynamic_cast<engine::SystemFontLabel*>(label);
    QOR_REQUIRE((bitmapLabel != nullptr) != (systemLabel != nullptr),
                "KQLabel: the node must be either a system-font label or a bitmap-font label");
    KQLabel* wrapper = initialised(new KQLabel());
    wrapper->m_pBMFontLabel = engine::Rc<engine::BitmapFontLabel>(bitmapLabel);
    wrapper->m_pTTFLabel = engine::Rc<engine::SystemFontLabel>(systemLabel);
    return wrapper;
}

void KQLabel::setString(const std::string& text) {
    if (m_pBMFontLabel) {
        m_pBMFontLabel->setString(text);
    } else if (m_pTTFLabel) {
        m_pTTFLabel->setString(text);
    }
}

std::string KQLabel::getString() const {
    if (m_pBMFontLabel) {
        return m_pBMFontLabel->string();
    }
    return m_pTTFLabel ? m_pTTFLabel->string() : std::string();
}

engine::Node* KQLabel::GetLabel() const {
    if (m_pBMFontLabel) {
        return m_pBMFontLabel.get();
    }
    return m_pTTFLabel.get();
}

// Before CreateByNode has set the label (the node's own initialisation) the wrapper keeps
// its own geometry.

int KQLabel::zOrder() const {
    engine::Node* label = GetLabel();
    return label ? label->zOrder() : Node::zOrder();
}

void KQLabel::setZOrder(int z) {
    if (engine::Node* label = GetLabel()) {
        label->setZOrder(z);
    } else {
        Node::setZOrder(z);
    }
}

float KQLabel::scaleX() const {
    engine::Node* label = GetLabel();
    return label ? label->scaleX() : Node::scaleX();
}

float KQLabel::scaleY() const {
    engine::Node* label = GetLabel();
    return label ? label->scaleY() : Node::scaleY();
}

void KQLabel::setScale(float x, float y) {
    if (engine::Node* label = GetLabel()) {
        label->setScale(x, y);
    } else {
        Node::setScale(x, y);
    }
}

engine::Point KQLabel::position() const {
    engine::Node* label = GetLabel();
    return label ? label->position() : Node::position();
}

void KQLabel::setPosition(engine::Point position) {
    if (engine::Node* label = GetLabel()) {
        label->setPosition(position);
    } else {
        Node::setPosition(position);
    }
}

float KQLabel::skewX() const {
    engine::Node* label = GetLabel();
    return label ? label->skewX() : Node::skewX();
}

float KQLabel::skewY() const {
    engine::Node* label = GetLabel();
    return label ? label->skewY() : Node::skewY();
}

void KQLabel::setSkew(float xDegrees, float yDegrees) {
    if (engine::Node* label = GetLabel()) {
        label->setSkew(xDegrees, yDegrees);
    } else {
        Node::setSkew(xDegrees, yDegrees);
    }
}

engine::Point KQLabel::anchor() const {
    engine::Node* label = GetLabel();
    return label ? label->anchor() : Node::anchor();
}

void KQLabel::setAnchor(engine::Point anchor) {
    if (engine::Node* label = GetLabel()) {
        label->setAnchor(anchor);
    } else {
        Node::setAnchor(anchor);
    }
}

engine::Point KQLabel::anchorInPoints() const {
    engine::Node* label = GetLabel();
    return label ? label->anchorInPoints() : Node::anchorInPoints();
}

engine::Size KQLabel::contentSize() const {
    engine::Node* label = GetLabel();
    return label ? label->contentSize() : Node::contentSize();
}

void KQLabel::setContentSize(engine::Size size) {
    if (engine::Node* label = GetLabel()) {
        label->setContentSize(size);
    } else {
        Node::setContentSize(size);
    }
}

bool KQLabel::isVisible() const {
    engine::Node* label = GetLabel();
    return label ? label->isVisible() : Node::isVisible();
}

void KQLabel::setVisible(bool visible) {
    if (engine::Node* label = GetLabel()) {
        label->setVisible(visible);
    } else {
        Node::setVisible(visible);
    }
}
