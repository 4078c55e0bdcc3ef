#include "IGameSession.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

std::vector<IGameSession*>& SessionObjects() {
    static std::vector<IGameSession*> objects;
    return objects;
}

// Guards the list, never held while an object clears.
std::mutex& SessionMutex() {
    static std::mutex mutex;
    return mutex;
}

bool IsListed(IGameSession* object) {
    std::lock_guard<std::mutex> lock(SessionMutex());
    const auto& live = SessionObjects();
    return std::find(live.begin(), live.end(), object) != live.end();
}

}  // namespace

IGameSession::IGameSession() {
    std::lock_guard<std::mutex> lock(SessionMutex());
    SessionObjects().push_back(this);
}

IGameSession::~IGameSession() {
    std::lock_guard<std::mutex> lock(SessionMutex());
    auto& objects = SessionObjects();
    const auto found = std::find(objects.begin(), objects.end(), this);
    if (found != objects.end()) {
        objects.erase(found);
    }
}

void IGameSession::ClearUserSession() {
    // Over a copy, so that an object may create or destroy session objects while it clears;
    // one destroyed meanwhile is skipped.
    std::vector<IGameSession*> objects;
    {
        std::lock_guard<std::mutex> lock(SessionMutex());
        objects = SessionObjects();
    }
    for (IGameSession* object : objects) {
        if (IsListed(object)) {
            object->OnSessionCleared();
        }
    }
}

void IGameSession::ResetForTests() {
    std::lock_guard<std::mutex> lock(SessionMutex());
    SessionObjects().clear();
}
