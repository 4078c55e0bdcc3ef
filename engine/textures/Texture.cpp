/*
 * Ties one GL texture name to an object: the constructor takes it, reload replaces it, the
 * destructor deletes it.
 */
#include "Texture.h"

#include "engine/gl/GL.h"

namespace engine {

Texture::Texture(std::string key, ImageSize pixels)
    : m_key(std::move(key)), m_pixels(pixels), m_name(gl::genTexture()) {
    // With an empty key the name exists but is given no image.
    if (!m_key.empty()) {
        gl::textureImage(m_name, m_key);
    }
}

Texture::~Texture() {
    gl::deleteTexture(m_name);
}

Size Texture::contentSize() const {
    return {static_cast<float>(m_pixels.width), static_cast<float>(m_pixels.height)};
}

void Texture::setParams(const TextureParams& params) {
    m_params = params;
    gl::bindTexture(0, m_name);
    gl::texParameter(gl::kTextureMinFilter, params.minFilter);
    gl::texParameter(gl::kTextureMagFilter, params.magFilter);
    gl::texParameter(gl::kTextureWrapS, params.wrapS);
    gl::texParameter(gl::kTextureWrapT, params.wrapT);
}

void Texture::reload(ImageSize pixels) {
    m_pixels = pixels;
    // The old name belonged to the old context, so it is overwritten, not deleted.
    m_name = gl::genTexture();
    if (!m_key.empty()) {
        gl::textureImage(m_name, m_key);
    }
    // A new name starts with GL's default parameters.
    setParams(m_params);
}

}  // namespace engine
