#pragma once
// Helpers of the actions that hold others (sequence, spawn): holding a caller's list (null
// entries are misuse), and cloning or reversing one (empty when one does not reverse).

#include <vector>

#include "engine/Rc.h"
#include "engine/actions/Action.h"

namespace engine::ActionList {

std::vector<Rc<Action>> hold(const std::vector<Action*>& actions, const char* holder);
std::vector<Rc<Action>> clones(const std::vector<Rc<Action>>& actions);
std::vector<Rc<Action>> reverses(const std::vector<Rc<Action>>& actions);

}  // namespace engine::ActionList
