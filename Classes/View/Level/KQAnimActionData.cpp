/*
 * Keeps a frame's values in four separate maps, so a number, a node and a callback may share one
 * name. Getters report a missing name without failing, which lets the runtime go on to the next
 * frame down and decide itself what a complete miss means.
 */
#include "KQAnimActionData.h"

#include "libQorSDK/core/internal/QorLog.h"

// A stored 0 and a missing name look the same here; ExistsVar tells them apart.
float KQAnimActionData::GetVar(const std::string& name) const {
    const auto found = m_mapVars.find(name);
    return found == m_mapVars.end() ? 0.0f : found->second;
}

bool KQAnimActionData::ExistsVar(const std::string& name) const {
    return m_mapVars.count(name) != 0;
}

// The name must include the "#": text set as "color" is found under "#color".
std::optional<std::string> KQAnimActionData::GetStringVar(const std::string& name) const {
    const auto found = m_mapStringVars.find(name);
    if (found == m_mapStringVars.end()) {
        return std::nullopt;
    }
    return found->second;
}

engine::Node* KQAnimActionData::GetNode(const std::string& name) const {
    const auto found = m_mapNodes.find(name);
    return found == m_mapNodes.end() ? nullptr : found->second;
}

KQAnimActionData::Callback KQAnimActionData::GetCallback(const std::string& name) const {
    const auto found = m_mapCallbacks.find(name);
    return found == m_mapCallbacks.end() ? Callback() : found->second;
}

// Names the frame lacks keep their value in the map, so frames can be merged one after another
// with the last one winning.
void KQAnimActionData::GetVarMap(std::map<std::string, float>& map) const {
    for (const auto& [name, value] : m_mapVars) {
        map[name] = value;
    }
}

void KQAnimActionData::SetVar(const std::string& name, float value) {
    m_mapVars[name] = value;
}

void KQAnimActionData::SetVarPoint(const std::string& name, engine::Point point) {
    SetVar(name + "x", point.x);
    SetVar(name + "y", point.y);
}

void KQAnimActionData::SetStringVar(const std::string& name, const std::string& text) {
    m_mapStringVars["#" + name] = text;
}

// Stores the bare pointer, so the node must stay alive for as long as the frame may be read.
void KQAnimActionData::SetNode(const std::string& name, engine::Node* node) {
    m_mapNodes[name] = node;
}

void KQAnimActionData::SetCallback(const std::string& name, Callback callback) {
    m_mapCallbacks[name] = std::move(callback);
}

void KQAnimActionData::Dump() const {
    for (const auto& [name, text] : m_mapStringVars) {
        QorLog("string val: %s %s", name.c_str(), text.c_str());
    }
    for (const auto& [name, callback] : m_mapCallbacks) {
        // The address is that of the map's entry, not of the function it would call.
        QorLog("callback %s %p", name.c_str(), static_cast<const void*>(&callback));
    }
}
