#include "ActionRunner.h"

#include "engine/EngineFail.h"
#include "engine/nodes/Node.h"

namespace engine {

void ActionRunner::add(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        fail("runAction needs an action and a target");
    }
    if (action->target()) {
        fail("runAction of an action that is already running");
    }
    m_entries.push_back({Rc<Action>(action), target, paused, false});
    action->start(target);
}

void ActionRunner::remove(Action* action) {
    for (Entry& entry : m_entries) {
        if (entry.action.get() == action && !entry.removed) {
            stopEntry(entry);
        }
    }
    settle();
}

void ActionRunner::removeAll(const Node* target) {
    for (Entry& entry : m_entries) {
        if (entry.target == target && !entry.removed) {
            stopEntry(entry);
        }
    }
    settle();
}

void ActionRunner::removeByTag(const Node* target, int tag) {
    for (Entry& entry : m_entries) {
        if (entry.target == target && !entry.removed && entry.action->tag() == tag) {
            stopEntry(entry);
        }
    }
    settle();
}

Action* ActionRunner::byTag(const Node* target, int tag) const {
    for (const Entry& entry : m_entries) {
        if (entry.target == target && !entry.removed && entry.action->tag() == tag) {
            return entry.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionRunner::count(const Node* target) const {
    std::size_t result = 0;
    for (const Entry& entry : m_entries) {
        result += entry.target == target && !entry.removed ? 1 : 0;
    }
    return result;
}

void ActionRunner::pause(const Node* target) {
    for (Entry& entry : m_entries) {
        if (entry.target == target) {
            entry.paused = true;
        }
    }
}

void ActionRunner::resume(const Node* target) {
    for (Entry& entry : m_entries) {
        if (entry.target == target) {
            entry.paused = false;
        }
    }
}

void ActionRunner::tick(float dt) {
    if (m_ticking) {
        fail("ActionRunner::tick during its own pass");
    }
    m_ticking = true;
    // Entries run during the pass are appended beyond `count`; indexes stay valid, references
    // do not, since an action's step may run others.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_entries[i].removed || m_entries[i].paused) {
            continue;
        }
        Rc<Action> action = m_entries[i].action;
        // The target may lose its last holder inside the step (an action removing it from
        // its parent); it stays alive until the step is over.
        Rc<Node> target(m_entries[i].target);
        action->step(dt);
        if (!m_entries[i].removed && action->isDone()) {
            stopEntry(m_entries[i]);
        }
    }
    m_ticking = false;
    settle();
}

void ActionRunner::stopEntry(Entry& entry) {
    entry.removed = true;
    m_hasRemoved = true;
    entry.action->stop();
}

// Drops removed entries outside a pass; the actions are released after the list is
// consistent again, since their destructors may run more actions.
void ActionRunner::settle() {
    if (m_ticking || !m_hasRemoved) {
        return;
    }
    m_hasRemoved = false;
    std::vector<Entry> dropped;
    std::vector<Entry> kept;
    kept.reserve(m_entries.size());
    for (Entry& entry : m_entries) {
        (entry.removed ? dropped : kept).push_back(std::move(entry));
    }
    m_entries.swap(kept);
}

}  // namespace engine
