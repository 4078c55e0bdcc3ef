#pragma once
// A shader program of the game's own, which builds itself: Rebuild compiles and links it,
// binds its attributes, looks up the standard and its own uniforms and says whether that
// worked. The shader manager calls it when it makes the program and again after the GL
// context was re-created.

#include "engine/gl/GLProgram.h"

class KQCustomProgram : public engine::GLProgram {
public:
    virtual bool Rebuild() = 0;

protected:
    KQCustomProgram() = default;
};
