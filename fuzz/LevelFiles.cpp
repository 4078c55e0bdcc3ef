/*
 * Carries a level between file bytes and a KQLevelData through in-memory files, so a fuzz target
 * can load an input, save it and read that save back.
 */
#include "LevelFiles.h"

#include "fuzz/FuzzSupport.h"
#include "support/Data/MemorySource.h"
#include "support/Data/StringFile.h"

namespace fuzz_support {

bool LoadLevelFile(const std::string& name, const std::string& bytes, KQLevelData& level) {
    testing_support::MemorySource source;
    source.add(name, bytes);
    return LoadLevelDataFromFile(level, name.c_str(), &source);
}

std::string BinarySave(const KQLevelData& level) {
    testing_support::StringFile file("saved.bin");
    level.SaveBinary(&file);
    return file.bytes();
}

KQLevelData LoadBinarySave(const std::string& bytes, const char* finding) {
    testing_support::StringFile file("saved.bin", bytes);
    KQLevelData level;
    if (!level.LoadBinary(&file)) {
        // A finding aborts, so the level returned below is one that loaded.
        Finding(finding);
    }
    return level;
}

}  // namespace fuzz_support
