#include "KQCustomShaderManager.h"

#include "Classes/View/Widgets/KQMaskProgram.h"
#include "engine/gl/ProgramCache.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kErrorLevel = 0;
constexpr const char* kTypes[] = {KQMaskProgram::kTypeName};

// A new program of the name, not built; null for a name without a program.
KQCustomProgram* NewProgram(const std::string& type) {
    if (type == KQMaskProgram::kTypeName) {
        return KQMaskProgram::create();
    }
    return nullptr;
}

KQCustomProgram* Cached(const std::string& type) {
    return dynamic_cast<KQCustomProgram*>(engine::ProgramCache::shared().program(type));
}

}  // namespace

KQCustomShaderManager* KQCustomShaderManager::GetInstance() {
    static KQCustomShaderManager instance;
    return &instance;
}

KQCustomProgram* KQCustomShaderManager::GetProgramByType(const std::string& type) {
    if (KQCustomProgram* program = Cached(type)) {
        return program;
    }
    KQCustomProgram* program = NewProgram(type);
    if (!program) {
        QorLog(kErrorLevel, "%s:%d, %s", "GetProgramByType", __LINE__, "unknown program type");
        return nullptr;
    }
    if (!program->Rebuild()) {
        QorLog(kErrorLevel, "%s:%d, %s", "GetProgramByType", __LINE__, "program does not build");
        return nullptr;
    }
    engine::ProgramCache::shared().add(program, type);
    return program;
}

bool KQCustomShaderManager::RebuildAll() {
    bool built = true;
    for (const char* type : kTypes) {
        if (KQCustomProgram* program = Cached(type)) {
            built = program->Rebuild() && built;
        }
    }
    return built;
}
