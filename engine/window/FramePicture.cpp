/*
 * Moves pictures between files and tightly packed RGBA memory by way of SDL surfaces. Loading
 * decodes, converts to RGBA and copies; saving lends the pixels to a surface and has it encoded.
 */
#include "FramePicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/EngineLog.h"

namespace engine {

std::optional<FramePicture> FramePicture::load(const std::string& path) {
    SDL_Surface* decoded = IMG_Load(path.c_str());
    SDL_Surface* rgba =
        decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    // Takes null as well, so a failed decode needs no branch here; the converted surface is a
    // separate one.
    SDL_FreeSurface(decoded);
    if (!rgba) {
        log(kLogError, "window: the picture " + path + " does not load: " + IMG_GetError());
        return std::nullopt;
    }
    FramePicture picture{rgba->w, rgba->h, {}};
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    picture.rgba.resize(rowBytes * rgba->h);
    // A surface's pitch may exceed width * 4, so the rows are copied one by one and the padding is
    // left behind.
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(picture.rgba.data() + row * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch, rowBytes);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

bool FramePicture::save(const std::string& path) const {
    // The surface borrows the vector's memory, and freeing it leaves the vector alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        log(kLogError, "window: the picture " + path + " cannot be written: " + IMG_GetError());
    }
    return saved;
}

}  // namespace engine
