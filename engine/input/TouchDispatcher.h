#pragma once
// Hands single touches to registered handlers, by ascending priority and, for equal
// priorities, in registration order (layers use 0, menus and buttons -100).
//
//   TouchDispatcher& touches = TouchDispatcher::shared();
//   touches.addHandler(layer, 0, /*swallows=*/false);
//   touches.began(1, {10, 20});   // injected in design units, dispatched at once
//   touches.moved(1, {30, 20});
//   touches.ended(1, {30, 20});
//
// Began asks every handler in turn; one answering true claims the touch (holds it), and a
// swallowing claimer stops the walk. Moves, ends and cancels go only to the touch's holders,
// in the same order, stopping after a swallowing holder; an end or cancel unclaims the touch
// before the holder is told. cancel(touches) tells every holder of each touch and unclaims
// it; the finger stays down, so a handler may then claim the touch for itself (stealing,
// TouchEntry::claim). A handler is told of a touch only while it holds it: one that lost the
// touch during a dispatch is not called later in it.
//
// Handlers are not retained: a handler removes itself before it goes. One added during a
// dispatch takes part from the next dispatch on; one removed is skipped at once. A began for
// an id that is down, and a move, end or cancel for one that is not, is logged and ignored.
// Render thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Rc.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchEntry.h"
#include "engine/math/Geometry.h"

namespace engine {

class TouchHandler;

class TouchDispatcher {
public:
    // The process-wide instance, created on first use; dropped by engine::resetForTests().
    static TouchDispatcher& shared();
    static void purgeShared();

    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a handler twice is a programming error (fatal).
    void addHandler(TouchHandler* handler, int priority, bool swallows);
    // Nothing when the handler is not registered.
    void remove(TouchHandler* handler);
    // Keeps the handler's place among those of its new priority as its registration gives.
    void setPriority(TouchHandler* handler, int priority);
    // The handler's registration, or null.
    TouchEntry* entryFor(const TouchHandler* handler) const;

    // Ends each touch for every handler that holds it (touchCancelled); the touches stay down.
    void cancel(const std::vector<Touch*>& touches);

    // Injection, in design units.
    void began(int id, Point location);
    void moved(int id, Point location);
    void ended(int id, Point location);
    void cancelled(int id, Point location);

    // The touch of that id while it is down, else null.
    Touch* touchFor(int id) const;

private:
    using Entries = std::vector<std::shared_ptr<TouchEntry>>;
    using Notify = void (TouchHandler::*)(Touch*);

    void deliverToHolders(Touch* touch, Notify notify, bool unclaims);
    // Ends the touch: delivered to its holders, then forgotten everywhere.
    void finish(int id, Point location, Notify notify, const char* what);
    Touch* downTouch(int id, const char* what) const;
    Entries::const_iterator findEntry(const TouchHandler* handler) const;
    void place(std::shared_ptr<TouchEntry> entry);

    Entries m_entries;  // dispatch order
    std::map<int, Rc<Touch>> m_down;
    std::uint64_t m_nextOrder = 0;
};

}  // namespace engine
