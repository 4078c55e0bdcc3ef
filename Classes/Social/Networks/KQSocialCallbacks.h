#pragma once
// Helpers of the network managers for their pending callbacks and their reply guard.

#include <utility>

// Sets the flag for the scope of a reply, so that calls the reply makes can tell.
class KQInCallbackScope {
public:
    explicit KQInCallbackScope(bool& flag) : m_bFlag(flag) { m_bFlag = true; }
    ~KQInCallbackScope() { m_bFlag = false; }
    KQInCallbackScope(const KQInCallbackScope&) = delete;
    KQInCallbackScope& operator=(const KQInCallbackScope&) = delete;

private:
    bool& m_bFlag;
};

// Calls a pending callback once: it is emptied before it runs, so that it may set a new one.
template <typename Callback, typename... Args>
void CallPendingOnce(Callback& callback, Args&&... args) {
    Callback taken = std::move(callback);
    callback = nullptr;
    if (taken) {
        taken(std::forward<Args>(args)...);
    }
}
