/*
 * Renders texts to textures and keeps them by their wording. A text not yet held is drawn by
 * SDL2_ttf, converted to RGBA and handed to the driver, which the object only refers to and must
 * not outlive.
 */
#include "LabelGlyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/EngineLog.h"
#include "engine/gl/GL.h"
#include "engine/window/GLESDriver.h"

namespace engine {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

// A failure leaves m_font null, and textureFor then gives 0 for every text.
LabelGlyphs::LabelGlyphs(GLESDriver& driver) : m_driver(driver) {
    if (TTF_Init() != 0) {
        log(kLogError, std::string("window: no glyphs, SDL2_ttf: ") + TTF_GetError());
        return;
    }
    m_font = TTF_OpenFont(kFontFile, kPointSize);
    if (!m_font) {
        log(kLogError, std::string("window: no glyphs, the font ") + kFontFile + ": " +
                           TTF_GetError() + " (fonts-dejavu-core)");
    }
}

LabelGlyphs::~LabelGlyphs() {
    clear();
    if (m_font) {
        TTF_CloseFont(m_font);
    }
    TTF_Quit();
}

void LabelGlyphs::clear() {
    for (const auto& [text, name] : m_textures) {
        gl::deleteTexture(name);
    }
    m_textures.clear();
}

unsigned LabelGlyphs::textureFor(const std::string& text) {
    if (!m_font || text.empty()) {
        return 0;
    }
    if (const auto found = m_textures.find(text); found != m_textures.end()) {
        return found->second;
    }
    // The 513th text empties the cache, so names given out before it no longer hold. They are not
    // handed out again, as m_nextName only goes up.
    if (m_textures.size() >= kCacheSize) {
        clear();
    }
    // A wrap length of 0 breaks lines only at the newlines in the text.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(m_font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    SDL_Surface* rgba =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(rendered);
    unsigned name = 0;
    if (rgba) {
        name = m_nextName++;
        m_driver.adoptTexture(name, rgba->w, rgba->h, rgba->pitch,
                              static_cast<const std::uint8_t*>(rgba->pixels));
        SDL_FreeSurface(rgba);
    }
    // A failed render is kept too, as 0, so that it is not tried again on each call.
    m_textures[text] = name;
    return name;
}

}  // namespace engine
