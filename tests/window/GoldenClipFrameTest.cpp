// A frame of a small stage against data/clips.png (compared as support/Engine/GoldenFrame
// says), one quarter of the 320 x 480 design area for each way of cutting what is drawn, over
// a grey ground:
// - top left: a clip with an alpha threshold of 0.5 over orange and yellow stripes; its
//   stencil, a 128-unit square picture opaque at its centre and fading out towards its rim,
//   counts only as the disc (radius 48) where its alpha exceeds the threshold;
// - top right: an inverted clip over a blue panel; its stencil (a diamond and a small square
//   at the panel's lower left) is cut out of the panel;
// - bottom left: a scissor (20, 20)-(140, 220) around a green panel and a white triangle
//   crossing its edges;
// - bottom right: a sprite (twice the size, turned 15 degrees clockwise) showing a 64 x 64
//   render texture drawn into before the frame: teal, a red square on its lower left, a
//   magenta triangle in its upper right corner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Rc.h"
#include "engine/nodes/ClipNode.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/ShapeNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/textures/PngEncoder.h"
#include "support/Engine/GoldenFrame.h"
#include "support/Engine/ScissorNode.h"
#include "support/Engine/WindowStage.h"

namespace {

using testing_support::ScissorNode;

class GoldenClipFrameTest : public testing_support::WindowStage {
protected:
    // 32 x 32 pixels of white, opaque within 8 pixels of the centre, fading to nothing at 16.
    std::string softDisc() const {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const float off = std::hypot(x + 0.5f - 16, y + 0.5f - 16);
                const float alpha = std::clamp((16 - off) / 8, 0.0f, 1.0f);
                pixels.insert(pixels.end(),
                              {255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255))});
            }
        }
        asset("soft-disc.png", engine::encodePng({32, 32}, pixels));
        return "soft-disc.png";
    }

    engine::Node* thresholdClip() const {
        engine::Sprite* disc = engine::Sprite::create(softDisc());
        disc->setScale(4);
        disc->setPosition({80, 360});
        engine::ClipNode* clip = engine::ClipNode::create(disc);
        clip->setAlphaThreshold(0.5f);
        for (int stripe = 0; stripe < 15; ++stripe) {
            engine::ColorLayer* band = engine::ColorLayer::create(
                stripe % 2 ? engine::Color3B{255, 230, 60} : engine::Color3B{255, 140, 0}, 255, 160,
                16);
            band->setPosition({0, 240.0f + 16 * stripe});
            clip->addChild(band);
        }
        return clip;
    }

    static engine::Node* invertedClip() {
        engine::ShapeNode* stencil = engine::ShapeNode::create();
        stencil->addPolygon({{240, 310}, {290, 360}, {240, 410}, {190, 360}}, {0, 0, 0, 255});
        engine::ColorLayer* corner = engine::ColorLayer::create({0, 0, 0}, 255, 30, 30);
        corner->setPosition({175, 255});
        stencil->addChild(corner);
        engine::ClipNode* clip = engine::ClipNode::create(stencil);
        clip->setInverted(true);
        engine::ColorLayer* panel = engine::ColorLayer::create({40, 90, 220}, 255, 140, 220);
        panel->setPosition({170, 250});
        clip->addChild(panel);
        return clip;
    }

    static engine::Node* scissored() {
        ScissorNode* scissor = ScissorNode::create({{20, 20}, {120, 200}});
        scissor->addChild(engine::ColorLayer::create({40, 180, 80}, 255, 160, 240));
        engine::ShapeNode* triangle = engine::ShapeNode::create();
        triangle->addPolygon({{-20, 100}, {180, 40}, {100, 260}}, {255, 255, 255, 255});
        scissor->addChild(triangle);
        return scissor;
    }

    // Drawn into at once; the caller keeps the texture alive.
    static engine::RenderTexture* drawnTarget() {
        engine::RenderTexture* shot = engine::RenderTexture::create(64, 64);
        engine::Rc<engine::ColorLayer> red(engine::ColorLayer::create({220, 30, 30}, 255, 32, 32));
        engine::Rc<engine::ShapeNode> triangle(engine::ShapeNode::create());
        triangle->addPolygon({{64, 64}, {32, 64}, {64, 32}}, {230, 40, 230, 255});
        engine::Renderer& renderer = shot->begin({0, 128, 128, 255});
        red->visit(renderer);
        triangle->visit(renderer);
        shot->end();
        return shot;
    }
};

TEST_F(GoldenClipFrameTest, StencilsWithAThresholdOrInvertedAScissorAndARenderTextureDraw) {
    scene()->addChild(engine::ColorLayer::create({70, 70, 70}, 255, 320, 480));
    scene()->addChild(thresholdClip());
    scene()->addChild(invertedClip());
    scene()->addChild(scissored());
    engine::Rc<engine::RenderTexture> shot(drawnTarget());
    ASSERT_NE(shot.get(), nullptr);
    engine::Sprite* shown = engine::Sprite::createWithTexture(shot->texture(), {{0, 0}, {64, 64}});
    shown->setScale(2);
    shown->setRotation(15);
    shown->setPosition({240, 120});
    scene()->addChild(shown);
    frames(1);
    testing_support::ExpectGoldenFrame(window().readFrame(), KQ_WINDOW_TEST_DATA, "clips");
}

}  // namespace
