#pragma once
// What the runtime and the level progression reach of a live event's logic: its set-up, its
// state, a signal fired on every change of it, and the level table of the current event. The
// event logics proper (downloads, checks, rank lists) build on this; they are session objects.
//
//   logic->GetStateChangedSignal().connect([](int32_t state) { ... });
//   logic->SetLevelTable(table);
//   logic->SetState(KQEventLogicBase<LEVEL_EVENT_TABLE_ENTRY>::kStateReady);

#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTable.h"

class KQSetting;

template <typename Entry>
class KQEventLogicBase {
public:
    using Table = KQLevelTable<Entry>;
    using StateChangedSignal = boost::signals2::signal<void(int32_t state)>;

    // The states in the order an event runs through them. Above 4 the event data is loaded;
    // above 8 the player is logged in (8 is never set).
    static constexpr int32_t kStateConstructed = 0;
    static constexpr int32_t kStateAskingDesc = 1;
    static constexpr int32_t kStateDescFailed = 2;
    static constexpr int32_t kStateCheckingData = 3;
    static constexpr int32_t kStateDataUnusable = 4;
    // The data is loaded and checked, the player not logged in: the event is ready.
    static constexpr int32_t kStateReady = 5;
    static constexpr int32_t kStateLoggingIn = 6;
    static constexpr int32_t kStateNotLoggedIn = 7;
    static constexpr int32_t kStateLoggedIn = 9;
    static constexpr int32_t kStateUploading = 10;
    static constexpr int32_t kStateUploadFailed = 11;

    virtual ~KQEventLogicBase() = default;

    // Keeps the game server's address and the settings (runtime start-up); false when the
    // event cannot be followed.
    virtual bool Init(const std::string& serverUrl, std::shared_ptr<KQSetting> setting) = 0;
    // Asks the event server whether a new event is announced (at launch).
    virtual void CheckNewEvent() = 0;
    // The event is shown, running now, and needs a newer game version.
    virtual bool IsEventVisible() const = 0;
    virtual bool IsEventOpen() const = 0;
    virtual bool IsEventVersionTooLow() const = 0;
    // Seconds from now, by server time, to the event's start (the balloon event's includes its
    // preparation time); negative once it started.
    virtual int32_t GetEventStartSeconds() const = 0;

    int32_t GetState() const { return m_iState; }
    // Fires the signal with the new state when it differs from the old one.
    void SetState(int32_t state) {
        if (state == m_iState) {
            return;
        }
        m_iState = state;
        m_kStateChanged(state);
    }
    StateChangedSignal& GetStateChangedSignal() { return m_kStateChanged; }

    // The current event's level table; null before one is loaded.
    std::shared_ptr<const Table> GetLevelTable() const { return m_pLevelTable; }
    void SetLevelTable(std::shared_ptr<const Table> table) { m_pLevelTable = std::move(table); }

private:
    int32_t m_iState = 0;
    StateChangedSignal m_kStateChanged;
    std::shared_ptr<const Table> m_pLevelTable;
};
