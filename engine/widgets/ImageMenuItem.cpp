/*
 * Keeps up to three child sprites and makes one of them visible, chosen by the enabled and
 * selected flags. Creation with pictures and the picture setters go through setPicture, which
 * swaps the child; it and the flag setters then call showPicture to choose again.
 */
#include "ImageMenuItem.h"

#include "engine/Rc.h"
#include "engine/nodes/Sprite.h"

namespace engine {

namespace {

// An empty name gives null without asking Sprite for a picture.
Sprite* imageOrNone(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}

Sprite* frameOrNone(const std::string& name) {
    return name.empty() ? nullptr : Sprite::createWithFrame(name);
}

}  // namespace

ImageMenuItem* ImageMenuItem::create() {
    return initialised(new ImageMenuItem);
}

ImageMenuItem* ImageMenuItem::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const std::string& disabledImage) {
    return createFrom(Sprite::create(normalImage), imageOrNone(selectedImage),
                      imageOrNone(disabledImage));
}

ImageMenuItem* ImageMenuItem::createWithFrames(const std::string& normalFrame,
                                               const std::string& selectedFrame,
                                               const std::string& disabledFrame) {
    return createFrom(Sprite::createWithFrame(normalFrame), frameOrNone(selectedFrame),
                      frameOrNone(disabledFrame));
}

// Only the normal picture is required. A null selected or disabled one is ignored by setPicture,
// so a file that failed to load counts as left out.
ImageMenuItem* ImageMenuItem::createFrom(Sprite* normal, Sprite* selected, Sprite* disabled) {
    if (!normal) {
        return nullptr;
    }
    ImageMenuItem* item = initialised(new ImageMenuItem);
    if (item) {
        item->setPicture(kNormal, normal);
        item->setPicture(kSelected, selected);
        item->setPicture(kDisabled, disabled);
    }
    return item;
}

bool ImageMenuItem::init() {
    setAnchor({0.5f, 0.5f});
    setCascadesColor(true);
    setCascadesOpacity(true);
    return true;
}

bool ImageMenuItem::setNormalImage(const std::string& file) {
    return setPicture(kNormal, Sprite::create(file));
}

bool ImageMenuItem::setSelectedImage(const std::string& file) {
    return setPicture(kSelected, Sprite::create(file));
}

bool ImageMenuItem::setDisabledImage(const std::string& file) {
    return setPicture(kDisabled, Sprite::create(file));
}

bool ImageMenuItem::setNormalFrame(const std::string& name) {
    return setPicture(kNormal, Sprite::createWithFrame(name));
}

bool ImageMenuItem::setSelectedFrame(const std::string& name) {
    return setPicture(kSelected, Sprite::createWithFrame(name));
}

bool ImageMenuItem::setDisabledFrame(const std::string& name) {
    return setPicture(kDisabled, Sprite::createWithFrame(name));
}

bool ImageMenuItem::setPicture(Slot slot, Sprite* picture) {
    // Tested before the old picture is touched, so a failure keeps it.
    if (!picture) {
        return false;
    }
    // The array holds plain pointers and the child list keeps the sprites alive, so a removed
    // sprite's slot is overwritten at once.
    if (m_pictures[slot]) {
        m_pictures[slot]->removeFromParent();
    }
    m_pictures[slot] = picture;
    picture->setAnchor({0, 0});
    picture->setPosition({0, 0});
    addChild(picture);
    // The other pictures do not change the size: a selected picture 120 wide on an item 100 wide
    // sticks out by 20.
    if (slot == kNormal) {
        setContentSize(picture->contentSize());
    }
    showPicture();
    return true;
}

// A disabled item without a disabled picture shows the selected one while selected, else the
// normal one. Null when the slot it falls back to is empty.
Sprite* ImageMenuItem::shownPicture() const {
    if (!m_enabled && m_pictures[kDisabled]) {
        return m_pictures[kDisabled];
    }
    if (m_selected && m_pictures[kSelected]) {
        return m_pictures[kSelected];
    }
    return m_pictures[kNormal];
}

void ImageMenuItem::showPicture() {
    Sprite* shown = shownPicture();
    for (Sprite* picture : m_pictures) {
        if (picture) {
            picture->setVisible(picture == shown);
        }
    }
}

void ImageMenuItem::setEnabled(bool enabled) {
    // The selected flag is left alone, so an item enabled again while selected shows its selected
    // picture.
    m_enabled = enabled;
    showPicture();
}

void ImageMenuItem::selected() {
    m_selected = true;
    showPicture();
}

void ImageMenuItem::unselected() {
    m_selected = false;
    showPicture();
}

void ImageMenuItem::activate() {
    if (m_enabled && m_callback) {
        const Rc<ImageMenuItem> alive(this);  // the callback may remove the item
        // Copied because the callback may call setCallback, which would otherwise replace the
        // function while it runs.
        const Callback callback = m_callback;
        callback(this);
    }
}

}  // namespace engine
