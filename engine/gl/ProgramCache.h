#pragma once
// The shader programs by key, built-ins included. Created with the four built-ins:
//
//   "builtin.sprite"                 position, colour, texture coordinate; u_texture
//   "builtin.color"                  position, colour
//   "builtin.alphaTest"              as the sprite one, discarding below u_alphaValue
//   "ShaderPositionTexture_uColor"   position, texture coordinate; u_texture, u_color
//
// (each with u_mvpMatrix, the attributes at GLProgram's standard locations). The cache holds
// one count of each program. reloadDefaults builds the built-ins again in place after the GL
// context was re-created, so holders keep valid pointers; the game rebuilds its own.

#include <map>
#include <string>

#include "engine/Rc.h"
#include "engine/gl/GLProgram.h"

namespace engine {

class ProgramCache {
public:
    static constexpr const char* kSprite = "builtin.sprite";
    static constexpr const char* kColor = "builtin.color";
    static constexpr const char* kAlphaTest = "builtin.alphaTest";
    static constexpr const char* kPositionTextureColor = "ShaderPositionTexture_uColor";

    // The process-wide cache, created (with the built-ins) on first use; dropped by
    // engine::resetForTests().
    // The vertex stage of the sprite programs: position, colour and texture coordinates in,
    // v_color and v_texCoord out.
    static const char* spriteVertexSource();

    static ProgramCache& shared();
    static void purgeShared();

    ProgramCache();
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;

    // Retains the program; a key given again replaces the program held.
    void add(GLProgram* program, const std::string& key);
    // The program, or null when the key is unknown.
    GLProgram* program(const std::string& key) const;
    // The key the program is held under, or "" when it is not held.
    std::string keyOf(const GLProgram* program) const;
    void reloadDefaults();

private:
    std::map<std::string, Rc<GLProgram>> m_programs;
};

}  // namespace engine
