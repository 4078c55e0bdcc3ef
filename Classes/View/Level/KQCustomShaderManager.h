#pragma once
// The owner of the game's shader programs, one per program name, built when first asked for
// and rebuilt in place when the GL context returns ("event_come_to_foreground"), so that the
// nodes' plain pointers stay valid. A program that fails to build is kept and returned all
// the same. Render thread only.
//
//   KQWaterProgram* water =
//   KQCustomShaderManager::GetInstance()->GetProgramByType<KQWaterProgram>();

#include <string>
#include <utility>
#include <vector>

#include "Classes/View/Level/KQCustomProgram.h"
#include "engine/Object.h"
#include "engine/Rc.h"

class KQCustomShaderManager : public engine::Object {
public:
    static constexpr const char* kForegroundEvent = "event_come_to_foreground";

    // Made on first use, which also performs Init.
    static KQCustomShaderManager* GetInstance();
    // Releases every program, forgets them and stops listening; the next GetInstance starts
    // anew.
    static void Finalize();

    // Listens for the foreground notification.
    void Init();
    // The class's program (Program::kProgramName), made and built once when absent.
    template <class Program>
    Program* GetProgramByType() {
        if (auto* found = dynamic_cast<Program*>(Find(Program::kProgramName))) {
            return found;
        }
        Program* program = Program::create();
        Store(Program::kProgramName, program);
        return program;
    }
    // Discards every stored program's GL state and rebuilds it.
    void listenBackToForeground(engine::Object* notification);

private:
    KQCustomShaderManager() = default;

    KQCustomProgram* Find(const std::string& name) const;
    // Keeps the program under its name and builds it once, whatever the result.
    void Store(const std::string& name, KQCustomProgram* program);

    std::vector<std::pair<std::string, engine::Rc<KQCustomProgram>>> m_kPrograms;  // by name
    bool m_bInitialised = false;
};
