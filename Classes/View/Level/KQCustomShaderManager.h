#pragma once
// The owner of the game's own shader programs, one per program name, made and rebuilt on
// first use. They live in the engine's program cache under their names, so that they go with
// the engine and draw records name them. Render thread only.
//
//   KQCustomProgram* mask = KQCustomShaderManager::GetInstance()->GetProgramByType("MaskSprite");

#include <string>

#include "Classes/View/Level/KQCustomProgram.h"

class KQCustomShaderManager {
public:
    static KQCustomShaderManager* GetInstance();

    // The program of the name, made and rebuilt when first asked; null (logged) for an unknown
    // name or a program that does not build.
    KQCustomProgram* GetProgramByType(const std::string& type);
    // Builds every program made so far again (the GL context was re-created); false when one
    // fails.
    bool RebuildAll();
};
