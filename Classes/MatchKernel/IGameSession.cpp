#include "IGameSession.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<IGameSession*>& SessionObjects() {
    static std::vector<IGameSession*> objects;
    return objects;
}

}  // namespace

IGameSession::IGameSession() {
    SessionObjects().push_back(this);
}

IGameSession::~IGameSession() {
    auto& objects = SessionObjects();
    const auto found = std::find(objects.begin(), objects.end(), this);
    if (found != objects.end()) {
        objects.erase(found);
    }
}

void IGameSession::ClearUserSession() {
    // Over a copy, so that an object may create or destroy session objects while it clears;
    // one destroyed meanwhile is skipped.
    const std::vector<IGameSession*> objects = SessionObjects();
    for (IGameSession* object : objects) {
        const auto& live = SessionObjects();
        if (std::find(live.begin(), live.end(), object) != live.end()) {
            object->OnSessionCleared();
        }
    }
}
