#include "KQServerLog.h"

#include <mutex>
#include <utility>

namespace {

struct Slot {
    std::mutex mutex;
    std::shared_ptr<KQServerLog> log;
};

Slot& Instance() {
    static Slot slot;
    return slot;
}

}  // namespace

std::shared_ptr<KQServerLog> KQServerLog::GetInstance() {
    Slot& slot = Instance();
    std::lock_guard<std::mutex> lock(slot.mutex);
    return slot.log;
}

void KQServerLog::SetInstance(std::shared_ptr<KQServerLog> log) {
    Slot& slot = Instance();
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.log = std::move(log);
}
