/*
 * Routes each finger's began, move, end and cancel through one ordered list of entries. A began
 * creates the touch, stores it in m_down under its id and lets entries claim it; the later calls
 * look it up there and reach only entries that hold it. Walks that call handlers run over a copy
 * of the list, since a handler may add, remove or reorder handlers from inside its callback. The
 * entries are shared pointers, so the copy keeps a removed entry alive until the walk finishes.
 */
#include "TouchDispatcher.h"

#include <algorithm>
#include <string>

#include "engine/EngineFail.h"
#include "engine/EngineLog.h"
#include "engine/input/TouchHandler.h"

namespace engine {

namespace {

std::unique_ptr<TouchDispatcher> g_shared;

}  // namespace

TouchDispatcher& TouchDispatcher::shared() {
    if (!g_shared) {
        g_shared = std::make_unique<TouchDispatcher>();
    }
    return *g_shared;
}

// References obtained from shared() before this call dangle after it; the next shared() starts
// with no handlers and no touches down.
void TouchDispatcher::purgeShared() {
    g_shared.reset();
}

void TouchDispatcher::addHandler(TouchHandler* handler, int priority, bool swallows) {
    if (entryFor(handler)) {
        fail("touch handler registered twice");
    }
    place(std::make_shared<TouchEntry>(handler, priority, swallows, m_nextOrder++));
}

void TouchDispatcher::remove(TouchHandler* handler) {
    const auto found = findEntry(handler);
    if (found != m_entries.end()) {
        // A dispatch under way still has the entry in its copy of the list; the flag skips it.
        (*found)->m_removed = true;
        m_entries.erase(found);
    }
}

void TouchDispatcher::setPriority(TouchHandler* handler, int priority) {
    const auto found = findEntry(handler);
    if (found == m_entries.end()) {
        return;
    }
    // This pointer keeps the entry alive across the erase, so its claims and registration order
    // survive. With A and B at 0 and C, registered last, at -100, moving C to 0 turns the order C,
    // A, B into A, B, C.
    std::shared_ptr<TouchEntry> entry = *found;
    m_entries.erase(found);
    entry->m_priority = priority;
    place(std::move(entry));
}

TouchEntry* TouchDispatcher::entryFor(const TouchHandler* handler) const {
    const auto found = findEntry(handler);
    return found == m_entries.end() ? nullptr : found->get();
}

void TouchDispatcher::cancel(const std::vector<Touch*>& touches) {
    for (Touch* touch : touches) {
        // Unclaiming can drop the last reference to a touch that is no longer down, so one is held
        // until its holders have been told.
        const Rc<Touch> kept(touch);
        const Entries walk = m_entries;
        for (const auto& entry : walk) {
            if (!entry->m_removed && entry->holds(touch)) {
                // Unclaimed before the call, so that a claim the handler makes inside
                // touchCancelled is not undone afterwards.
                entry->unclaim(touch);
                entry->handler()->touchCancelled(touch);
            }
        }
    }
}

void TouchDispatcher::began(int id, Point location) {
    if (m_down.count(id) != 0) {
        log(kLogWarning, "touch " + std::to_string(id) + " began while already down: ignored");
        return;
    }
    const Rc<Touch> touch = makeRc<Touch>(id, location);
    // Stored before the handlers are asked, so touchFor already finds the touch from inside
    // touchBegan.
    m_down.emplace(id, touch);
    const Entries walk = m_entries;
    for (const auto& entry : walk) {
        if (entry->m_removed || !entry->handler()->touchBegan(touch.get())) {
            continue;
        }
        entry->claim(touch.get());
        if (entry->swallows()) {
            break;
        }
    }
}

void TouchDispatcher::moved(int id, Point location) {
    Touch* touch = downTouch(id, "moved");
    if (!touch) {
        return;
    }
    // A handler may end this touch from its callback, which erases it from m_down; the extra
    // reference keeps it valid for the rest of the walk.
    const Rc<Touch> kept(touch);
    touch->moveTo(location);
    deliverToHolders(touch, &TouchHandler::touchMoved, false);
}

void TouchDispatcher::ended(int id, Point location) {
    finish(id, location, &TouchHandler::touchEnded, "ended");
}

void TouchDispatcher::cancelled(int id, Point location) {
    finish(id, location, &TouchHandler::touchCancelled, "cancelled");
}

Touch* TouchDispatcher::touchFor(int id) const {
    const auto found = m_down.find(id);
    return found == m_down.end() ? nullptr : found->second.get();
}

void TouchDispatcher::deliverToHolders(Touch* touch, Notify notify, bool unclaims) {
    const Entries walk = m_entries;
    for (const auto& entry : walk) {
        if (entry->m_removed || !entry->holds(touch)) {
            continue;
        }
        if (unclaims) {
            entry->unclaim(touch);
        }
        (entry->handler()->*notify)(touch);
        // The walk's copy still owns the entry, so it can be read here even when the handler
        // removed itself during the call.
        if (entry->swallows()) {
            break;
        }
    }
}

void TouchDispatcher::finish(int id, Point location, Notify notify, const char* what) {
    Touch* touch = downTouch(id, what);
    if (!touch) {
        return;
    }
    const Rc<Touch> kept(touch);
    // Forgotten before delivery: during the callbacks touchFor gives null for the id, and a new
    // began with the same id is accepted.
    m_down.erase(id);
    touch->moveTo(location);
    deliverToHolders(touch, notify, true);
    // Holders behind a swallowing one never hear of the end; they hold the touch no longer.
    for (const auto& entry : m_entries) {
        entry->unclaim(touch);
    }
}

Touch* TouchDispatcher::downTouch(int id, const char* what) const {
    Touch* touch = touchFor(id);
    if (!touch) {
        log(kLogWarning, "touch " + std::to_string(id) + " " + what + " but is not down: ignored");
    }
    return touch;
}

TouchDispatcher::Entries::const_iterator TouchDispatcher::findEntry(
    const TouchHandler* handler) const {
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [handler](const auto& entry) { return entry->handler() == handler; });
}

void TouchDispatcher::place(std::shared_ptr<TouchEntry> entry) {
    // Finds the first entry that the new one comes before. The search needs a sorted list, which
    // is why setPriority takes an entry out before changing its priority.
    const auto position = std::upper_bound(
        m_entries.begin(), m_entries.end(), entry,
        [](const auto& added, const auto& present) { return added->comesBefore(*present); });
    m_entries.insert(position, std::move(entry));
}

}  // namespace engine
