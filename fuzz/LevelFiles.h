#pragma once
// Level files for the level targets: loading one through a memory file, as the level tables
// read them, and a level's binary save read back.

#include <string>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"

namespace fuzz_support {

// Loads the bytes as the level file of the name (binary, or JSON for a ".json" name).
bool LoadLevelFile(const std::string& name, const std::string& bytes, KQLevelData& level);

// The bytes KQLevelData::SaveBinary writes.
std::string BinarySave(const KQLevelData& level);

// The level loaded from a binary save; a save that does not load is the finding named.
KQLevelData LoadBinarySave(const std::string& bytes, const char* finding);

}  // namespace fuzz_support
