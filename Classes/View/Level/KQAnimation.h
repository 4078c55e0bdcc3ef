#pragma once
// The level presentation as the runtime and the level reach it: the frame tick, the state
// and its callback, the automatic swap and the sync indicator of the game scene. The
// presentation proper plays the steps; this layer keeps the state it is asked about.
//
//   animation->SetLevelRuntime(level);
//   animation->SwitchObject(3 + 8 * 4, 4 + 8 * 4);

#include <cstdint>
#include <functional>
#include <memory>

class KQLevelRuntime;
class ISyncUserDataLayer;

class KQAnimation {
public:
    using StateCallback = std::function<void(int32_t state)>;

    virtual ~KQAnimation() = default;

    // The per-frame tick: the running level's time.
    virtual void Update(float seconds);
    // Sets the state without its entry work.
    virtual void setState(int32_t state);
    int32_t getState() const { return m_iState; }
    // Called on every state change.
    void SetStateCallback(StateCallback callback) { m_fnStateCallback = std::move(callback); }
    // Changes the state and tells the callback.
    void ChangeState(int32_t state);

    // The level being shown (its view); null while none.
    void SetLevelRuntime(std::shared_ptr<KQLevelRuntime> level) { m_pLevel = std::move(level); }
    const std::shared_ptr<KQLevelRuntime>& GetLevelRuntime() const { return m_pLevel; }
    // Swaps the cells given as x + 8y through the level: its SwitchCell answer; 1 without a
    // level.
    virtual int32_t SwitchObject(int32_t a, int32_t b);

    // The game scene's sync indicator (not owned); null when none is set.
    ISyncUserDataLayer* GetSyncUserDataLayer() const { return m_pSyncUserDataLayer; }
    void SetSyncUserDataLayer(ISyncUserDataLayer* layer) { m_pSyncUserDataLayer = layer; }

private:
    int32_t m_iState = 0;
    StateCallback m_fnStateCallback;
    std::shared_ptr<KQLevelRuntime> m_pLevel;
    ISyncUserDataLayer* m_pSyncUserDataLayer = nullptr;
};
