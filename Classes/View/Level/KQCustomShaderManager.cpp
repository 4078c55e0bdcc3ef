#include "KQCustomShaderManager.h"

#include <memory>

#include "Classes/View/Framework/KQMaskProgram.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kErrorLevel = 0;

std::unique_ptr<KQCustomShaderManager>& Instance() {
    static std::unique_ptr<KQCustomShaderManager> instance;
    return instance;
}

// A new program of the name, not built; null for a name without a program.
KQCustomProgram* NewProgram(const std::string& type) {
    if (type == KQMaskProgram::kTypeName) {
        return KQMaskProgram::create();
    }
    return nullptr;
}

}  // namespace

KQCustomShaderManager* KQCustomShaderManager::GetInstance() {
    if (!Instance()) {
        Instance() = std::make_unique<KQCustomShaderManager>();
    }
    return Instance().get();
}

void KQCustomShaderManager::ResetForTests() {
    Instance().reset();
}

KQCustomProgram* KQCustomShaderManager::GetProgramByType(const std::string& type) {
    const auto found = m_mPrograms.find(type);
    if (found != m_mPrograms.end()) {
        return found->second.get();
    }
    engine::Rc<KQCustomProgram> program(NewProgram(type));
    if (!program) {
        QorLog(kErrorLevel, "%s:%d, %s", "GetProgramByType", __LINE__, "unknown program type");
        return nullptr;
    }
    if (!program->Rebuild()) {
        QorLog(kErrorLevel, "%s:%d, %s", "GetProgramByType", __LINE__, "program does not build");
        return nullptr;
    }
    return m_mPrograms.emplace(type, program).first->second.get();
}

bool KQCustomShaderManager::RebuildAll() {
    bool built = true;
    for (auto& [type, program] : m_mPrograms) {
        built = program->Rebuild() && built;
    }
    return built;
}
