#pragma once
// Runs actions on nodes, one pass per scheduler tick, in the order they were run. An action
// run during a pass first steps in the next pass. The runner retains each running action
// and releases it in the tick it ends (or when stopped, once the pass is over), so side
// effects of an action's destructor come then; it never retains the nodes. Entries of a
// paused node neither step nor age.

#include <cstddef>
#include <vector>

#include "engine/Rc.h"
#include "engine/actions/Action.h"

namespace engine {

class Node;

class ActionRunner {
public:
    ActionRunner() = default;
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;

    // Starts the action on the target.
    void add(Action* action, Node* target, bool paused);
    void remove(Action* action);
    void removeAll(const Node* target);
    void removeByTag(const Node* target, int tag);
    Action* byTag(const Node* target, int tag) const;
    std::size_t count(const Node* target) const;
    void pause(const Node* target);
    void resume(const Node* target);

    void tick(float dt);

private:
    struct Entry {
        Rc<Action> action;
        Node* target = nullptr;
        bool paused = false;
        bool removed = false;
    };

    void stopEntry(Entry& entry);
    void settle();

    std::vector<Entry> m_entries;
    bool m_ticking = false;
    bool m_hasRemoved = false;
};

}  // namespace engine
