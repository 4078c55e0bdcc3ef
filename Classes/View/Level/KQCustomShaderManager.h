#pragma once
// The owner of the game's own shader programs, one per program name, made and rebuilt on
// first use and held for the process. Render thread only.
//
//   KQCustomProgram* mask = KQCustomShaderManager::GetInstance()->GetProgramByType("MaskSprite");

#include <map>
#include <string>

#include "Classes/View/Level/KQCustomProgram.h"
#include "engine/Rc.h"

class KQCustomShaderManager {
public:
    static KQCustomShaderManager* GetInstance();
    // Drops every program (tests).
    static void ResetForTests();

    // The program of the name, made and rebuilt when first asked; null (logged) for an unknown
    // name or a program that does not build.
    KQCustomProgram* GetProgramByType(const std::string& type);
    // Builds every held program again (the GL context was re-created); false when one fails.
    bool RebuildAll();

private:
    std::map<std::string, engine::Rc<KQCustomProgram>> m_mPrograms;
};
