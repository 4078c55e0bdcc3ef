/*
 * Builds retained action lists for composite actions, keeping the input's order. The inputs are
 * not started or changed.
 */
#include "ActionList.h"

#include <string>

#include "engine/EngineFail.h"

namespace engine::ActionList {

std::vector<Rc<Action>> hold(const std::vector<Action*>& actions, const char* holder) {
    std::vector<Rc<Action>> held;
    for (Action* action : actions) {
        if (!action) {
            fail(std::string(holder) + " of a null action");
        }
        // A set target means started; an action listed twice passes, since holding does not start
        // it.
        if (action->target()) {
            fail(std::string(holder) + " of an action that is already running");
        }
        held.emplace_back(action);
    }
    return held;
}

std::vector<Rc<Action>> clones(const std::vector<Rc<Action>>& actions) {
    std::vector<Rc<Action>> result;
    for (const Rc<Action>& action : actions) {
        result.emplace_back(action->clone());
    }
    return result;
}

std::vector<Rc<Action>> reverses(const std::vector<Rc<Action>>& actions) {
    std::vector<Rc<Action>> result;
    for (const Rc<Action>& action : actions) {
        Action* reversed = action->reverse();
        if (!reversed) {
            // One action without a reverse discards the reverses already collected, so callers
            // never get a partial list. An empty input gives an empty result too.
            return {};
        }
        result.emplace_back(reversed);
    }
    return result;
}

}  // namespace engine::ActionList
