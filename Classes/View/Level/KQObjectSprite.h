#pragma once
// The picture class of the objects' scene files: a sprite drawn with the brightening "X2"
// program, whose "uColor" is the colour and opacity of its nearest coloured ancestor over 127
// (the object view's root, (127, 127, 127) for the picture as it is, brighter to light it up
// to about double), or (0.5, 0.5, 0.5, 1) without one.
//
//   KQObjectSprite* piece = KQObjectSprite::create("hema_t.png");

#include <string>

#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/SpriteKindLoader.h"

class KQObjectSprite : public engine::Sprite {
public:
    static constexpr const char* kDefaultImage = "hema_t.png";

    // Autoreleased, with the image's texture (none when it does not load) and the X2
    // program; null when the initialisation fails.
    static KQObjectSprite* create(const std::string& imageFile);
    static KQObjectSprite* create() { return create(kDefaultImage); }
    std::string className() const override { return "KQObjectSprite"; }

protected:
    KQObjectSprite() = default;
    void onBeforeDraw() override;
};

KQ_DECLARE_NODE_LOADER(KQObjectSprite, engine::SpriteKindLoader)
