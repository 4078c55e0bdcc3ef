#pragma once
// One data frame of the scripted actions: the named numbers, strings (stored under "#" and
// the name), nodes (not retained) and callbacks a script can refer to. Setting a name that
// exists replaces its value. Render thread only.
//
//   data->SetVarPoint("from", {64, 192});   // "fromx" and "fromy"

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/math/Geometry.h"

namespace engine {
class Node;
}

class KQAnimActionData {
public:
    using Callback = std::function<void(const std::map<std::string, float>&)>;

    float GetVar(const std::string& name) const;  // 0 when absent, without a log
    bool ExistsVar(const std::string& name) const;
    std::optional<std::string> GetStringVar(const std::string& name) const;
    engine::Node* GetNode(const std::string& name) const;  // null when absent
    Callback GetCallback(const std::string& name) const;   // empty when absent
    // Copies the variables into the map, overwriting names it has.
    void GetVarMap(std::map<std::string, float>& map) const;

    void SetVar(const std::string& name, float value);
    void SetVarPoint(const std::string& name, engine::Point point);
    void SetStringVar(const std::string& name, const std::string& text);
    void SetNode(const std::string& name, engine::Node* node);
    void SetCallback(const std::string& name, Callback callback);
    // Logs each string variable and each callback.
    void Dump() const;

private:
    std::map<std::string, float> m_mapVars;
    std::map<std::string, std::string> m_mapStringVars;
    std::map<std::string, engine::Node*> m_mapNodes;
    std::map<std::string, Callback> m_mapCallbacks;
};
