#pragma once
// The game's own shader programs, each under its program name in the custom shader manager:
// the caustic, energy and water programs from sources of their own, the brightening ("X2")
// and colourising programs from the shader files of the assets.

#include "Classes/View/Level/KQCustomProgram.h"

#define KQ_DECLARE_CUSTOM_PROGRAM(Class, Name)                               \
    class Class : public KQCustomProgram {                                   \
    public:                                                                  \
        static constexpr const char* kProgramName = Name;                    \
        static Class* create() { return engine::autoreleased(new Class()); } \
        bool Rebuild() override;                                             \
                                                                             \
    protected:                                                               \
        Class() = default;                                                   \
    };

// Caustics over a sprite: "u_texOffset", "u_texScale", "u_texture", "u_textureBase",
// "u_factor".
KQ_DECLARE_CUSTOM_PROGRAM(KQCausticProgram, "CausticSprite")
// A filling glow: "u_texOffset", "u_texScale", "u_texture", "u_textureBase", "u_texLimit".
KQ_DECLARE_CUSTOM_PROGRAM(KQEnergyProgram, "EnergySprite")
// Sparkling water: "u_lightDir", "u_texOffset", "u_texScale", "u_texture", "u_eyePos",
// "u_color".
KQ_DECLARE_CUSTOM_PROGRAM(KQWaterProgram, "Water")
// Sprites up to twice as bright as their texture: "uColor".
KQ_DECLARE_CUSTOM_PROGRAM(KQCustomProgramX2, "X2")
// Pictures in one colour: "uColor".
KQ_DECLARE_CUSTOM_PROGRAM(KQCustomProgramColorize, "Colorize")

#undef KQ_DECLARE_CUSTOM_PROGRAM
