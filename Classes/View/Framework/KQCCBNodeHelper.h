#pragma once
// The named member nodes of a scene-file dialog or reusable node, and the runner of the
// commands its timeline callbacks name: a command word, ":", then comma-separated arguments
// (empty items dropped, nothing trimmed):
//   "a:node,timeline"           play the timeline of a member node's scene file
//   "p:ps1,ps2"  "sp:ps1"        restart / stop member particle systems
//   "pf:file,anchor,..."        spawn particle files at anchors, in the anchor's parent;
//   "pp:..." in the owner's parent; "pw:..." in the running scene at the anchor's world place
//   "intro:dialogId"  "sound:name"   tell the tutorials a dialog shows / play a sound
// Each resolution of a callback makes a closure that lives as long as the helper. A name
// without ":" is no command (no handler); an unknown command, a duplicate or missing member
// and a member of the wrong kind are faults of the game's own files, fatal with the file and
// the entry named. Render thread only.
//
//   KQCCBNodeHelper helper(dialog);
//   helper.OnVar("m_pTitle", node);           // as the reader binds members
//   helper.SetLabelText("m_pTitle", "Level 3");

#include <cstddef>
#include <string>

#include "engine/Rc.h"
#include "engine/scenes/HandlerResolver.h"

namespace engine {
class Node;
class ObjectList;
class ObjectMap;
}  // namespace engine

class KQCCBNodeHelper {
public:
    // The owner (not retained) is the dialog or node whose file fills the helper.
    explicit KQCCBNodeHelper(engine::Node* owner);
    ~KQCCBNodeHelper();
    KQCCBNodeHelper(const KQCCBNodeHelper&) = delete;
    KQCCBNodeHelper& operator=(const KQCCBNodeHelper&) = delete;

    // Registers a member node (retained); an empty name is ignored. A finite particle system
    // is stopped and hidden until a "p" command reaches it.
    void OnVar(const std::string& name, engine::Node* node);
    bool VarExists(const std::string& name) const;
    // Null when no node has the name.
    engine::Node* TryGetVar(const std::string& name) const;
    // Fatal "miss var" when no node has the name.
    engine::Node* GetVar(const std::string& name) const;
    // GetVar as the kind, or null when the node is of another kind.
    template <class T>
    T* GetVarAs(const std::string& name) const {
        return dynamic_cast<T*>(GetVar(name));
    }
    // Sets the text when the member is a system-font or bitmap-font label; else nothing.
    void SetLabelText(const std::string& name, const std::string& text);

    // The handler of a timeline callback keyframe: a closure as receiver and its onCallback.
    // Empty for a name without ":".
    engine::TimelineCallback OnCallback(const std::string& callbackName);

    engine::Node* GetOwner() const { return m_pOwner; }
    // The scene file the owner was read from, named in fatal messages.
    void SetFileName(const std::string& fileName) { m_strFileName = fileName; }
    const std::string& GetFileName() const { return m_strFileName; }
    // How many closures the callbacks have made so far.
    std::size_t GetClosureCount() const;

    // "<file>" (or the entry the reader binds now) for fatal messages.
    std::string Where() const;

private:
    engine::Rc<engine::ObjectMap> m_pVars;
    engine::Rc<engine::ObjectList> m_pClosures;
    engine::Node* m_pOwner;
    std::string m_strFileName;
};
