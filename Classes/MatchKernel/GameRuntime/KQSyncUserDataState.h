#pragma once
// The states of the upload retry machine (KQSyncUserDataManager). Each answers the origin the
// manager recorded last: it changes the manager's state, hides the failure indicator or asks
// the runtime to upload. An origin a state does not expect is logged and changes nothing.
// Times are whole seconds of the up-time clock (KQClock).

#include <cstdint>

class KQSyncUserDataManager;

class KQSyncUserDataState {
public:
    virtual ~KQSyncUserDataState() = default;
    KQSyncUserDataState(const KQSyncUserDataState&) = delete;
    KQSyncUserDataState& operator=(const KQSyncUserDataState&) = delete;

    virtual void handle() = 0;

    // "inactive", "initial", "active" or "synchronizing".
    const char* getName() const { return m_szName; }

protected:
    KQSyncUserDataState(KQSyncUserDataManager& manager, const char* className, const char* name);

    // Logs the recorded origin as one this state does not expect; line is the caller's.
    void RefuseOrigin(int line) const;
    // Logs the change from this state to the manager's current one.
    void LogTransfer() const;

    KQSyncUserDataManager& m_kManager;

private:
    const char* m_szClassName;
    const char* m_szName;
};

// No failure to retry; waits for a sync that is not a retry to fail.
class KQSyncUserDataStateInactive : public KQSyncUserDataState {
public:
    explicit KQSyncUserDataStateInactive(KQSyncUserDataManager& manager);
    void handle() override;
};

// The failure indicator is playing; hides it after its display time.
class KQSyncUserDataStateInitial : public KQSyncUserDataState {
public:
    explicit KQSyncUserDataStateInitial(KQSyncUserDataManager& manager);
    void handle() override;
    // Starts the display time now.
    void setData();

private:
    int64_t m_iStartTime = 0;
};

// Waits from its start until the wait is over, then starts an upload.
class KQSyncUserDataStateActive : public KQSyncUserDataState {
public:
    explicit KQSyncUserDataStateActive(KQSyncUserDataManager& manager);
    void handle() override;
    // First: the start is now and the wait the initial one. Else the wait grows by the
    // coefficient (saturating) from the same start.
    void setData(bool first);

private:
    int64_t m_iStartTime = 0;
    int32_t m_iWaitingTime = 0;
};

// An upload the machine started is on its way.
class KQSyncUserDataStateSynchronizing : public KQSyncUserDataState {
public:
    explicit KQSyncUserDataStateSynchronizing(KQSyncUserDataManager& manager);
    void handle() override;
};
