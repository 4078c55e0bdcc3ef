/*
 * Works out the image size, fits the running scene to it for a single visit into a render texture,
 * then puts the scene back and writes the file. The scene is restored before the write, so a
 * failed write does not leave it altered.
 */
#include "KQScreenShot.h"

#include <cmath>
#include <optional>

#include "engine/Rc.h"
#include "engine/app/Director.h"
#include "engine/render/RenderTexture.h"
#include "engine/textures/ImageHeader.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kErrorLevel = 2;

// The integer part of scaled + 0.5, when it is a side a texture can have.
std::optional<int> imageSide(float scaled) {
    const double side = std::floor(static_cast<double>(scaled) + 0.5);
    // Written as a negated range test so that a NaN side, which fails every comparison, is refused
    // too.
    if (!(side >= 1 && side <= engine::kMaxImageSide)) {
        return std::nullopt;
    }
    return static_cast<int>(side);
}

}  // namespace

bool SaveScreenShot(const std::string& path, float scale, bool square, float yOffset) {
    engine::Director& director = engine::Director::shared();
    engine::Scene* scene = director.runningScene();
    if (!scene) {
        QorLog(kErrorLevel, "SaveScreenShot: no running scene to save as %s", path.c_str());
        return false;
    }
    const engine::Size visible = director.visibleSize();
    const std::optional<int> width = imageSide(scale * visible.width);
    // A square image reuses the width: scale 0.5 on a visible 480 by 320 gives 240 by 240 instead
    // of 240 by 160.
    const std::optional<int> height = square ? width : imageSide(scale * visible.height);
    if (!width || !height) {
        QorLog(kErrorLevel, "SaveScreenShot: scale %g gives no image of 1..%d pixels for %s", scale,
               engine::kMaxImageSide, path.c_str());
        return false;
    }
    engine::Rc<engine::RenderTexture> texture(engine::RenderTexture::create(*width, *height));
    texture->setPosition({static_cast<float>(*width / 2), static_cast<float>(*height / 2)});

    const engine::Point position = scene->position();
    // The two scales are kept apart because the single value set below would lose an uneven pair.
    const float scaleX = scene->scaleX();
    const float scaleY = scene->scaleY();
    scene->setScale(static_cast<float>(*width) / visible.width);
    // For 480 by 320 at scale 0.5 this is (-120, -80 + yOffset), or (-120, -40 + yOffset) when
    // square.
    scene->setPosition({(*width - visible.width) / 2, yOffset + (*height - visible.height) / 2});
    scene->visit(texture->begin({0, 0, 0, 0}));
    texture->end();
    scene->setPosition(position);
    scene->setScale(scaleX, scaleY);
    return texture->saveToFile(path);
}
