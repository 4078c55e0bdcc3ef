#pragma once
// The scripted-action runtime: loads each script "actions/<name>.json" once and keeps it
// parsed, and keeps the stack of data frames (the base frame first, never empty) whose
// values scripts read, looked up from the top down. A script file that cannot be read or
// parsed, a reference cycle, and a missing string variable, node or callback are fatal:
// the scripts are the game's own data. Render thread only.
//
//   auto frame = runtime.PushDataFrame();
//   frame->SetVar("count", 3);
//   engine::Action* action = runtime.LoadAction("jump")->CreateAction();
//   runtime.PopDataFrame();

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KQAnimActionData.h"

namespace engine {
class Action;
class Node;
}  // namespace engine

class KQAnimAction;

class KQAnimActionRuntime {
public:
    static KQAnimActionRuntime& GetInstance();
    KQAnimActionRuntime();

    // The parsed script; fatal "circular reference file" when it is being loaded already.
    std::shared_ptr<KQAnimAction> LoadAction(const std::string& name);
    std::shared_ptr<KQAnimAction> DoLoadAction(const std::string& name);
    // The script's action created in a new frame holding the variables.
    engine::Action* GenerateAction(const std::string& name,
                                   const std::map<std::string, float>& variables);

    std::shared_ptr<KQAnimActionData> PushDataFrame();
    std::shared_ptr<KQAnimActionData> PushDataFrame(std::shared_ptr<KQAnimActionData> frame);
    // Fatal with only the base frame left.
    std::shared_ptr<KQAnimActionData> PopDataFrame();
    std::shared_ptr<KQAnimActionData> GetTopFrame() const { return m_frames.back(); }
    std::shared_ptr<KQAnimActionData> GetBaseFrame() const { return m_frames.front(); }

    // The top-most value; 0, logged, when no frame has it.
    float GetVar(const char* name) const;
    bool ExistsVar(const std::string& name) const;
    std::string GetStringVar(const std::string& name) const;
    engine::Node* GetNode(const std::string& name) const;
    KQAnimActionData::Callback GetCallback(const std::string& name) const;
    // Every frame's variables from the base up, upper frames overwriting.
    void GetVarMap(std::map<std::string, float>& map) const;
    void ClearFrames();
    void Dump() const;

    // The base frame's board geometry: object scale, board and cell sizes in board units and
    // as shown.
    void SetBoardVariables();
    // Empties the cache and the loading names and leaves one empty base frame (tests).
    void ResetForTests();

private:
    std::vector<std::string> m_loadingNames;
    std::list<std::shared_ptr<KQAnimActionData>> m_frames;
    std::map<std::string, std::shared_ptr<KQAnimAction>> m_cache;
};
