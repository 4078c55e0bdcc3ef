#pragma once
// The mask sprite's program ("MaskSprite"): the sprite's own texture ("u_textureBase", unit
// 0) shown only where the mask rendering ("u_texture", unit 1) is opaque, its colour and
// alpha each times the mask's alpha. Attributes "a_position" 0, "a_texCoord" 2 and the mask
// coordinate "a_texCoordTarget" 3.

#include "Classes/View/Level/KQCustomProgram.h"

class KQMaskProgram : public KQCustomProgram {
public:
    static constexpr const char* kProgramName = "MaskSprite";
    static constexpr unsigned kAttribTexCoordTarget = 3;
    static constexpr const char* kAttribTexCoordTargetName = "a_texCoordTarget";
    static const char* const kVertexSource;
    static const char* const kFragmentSource;

    // Autoreleased, not built.
    static KQMaskProgram* create();

    // Compiles both shaders, binds the three attributes, links and looks up the standard
    // uniforms; false when compiling or linking fails.
    bool Rebuild() override;

private:
    KQMaskProgram() = default;
};
