#pragma once
// The level presentation as the runtime and the level reach it: the frame tick, the state
// and its callback, the automatic swap, and the views of the game scene it plays on (board
// view, goal display, item bar, sync indicator, scene-switch hint; none owned). The
// presentation proper plays the steps; this layer keeps the state it is asked about. The
// operations on the views are built with the view (KQAnimationViews.cpp), which alone calls
// them.
//
//   animation->SetLevelRuntime(level);
//   animation->SwitchObject(3 + 8 * 4, 4 + 8 * 4);

#include <cstdint>
#include <functional>
#include <memory>

class KQItem;
class KQItemLayer;
class KQLevelRuntime;
class KQMapLayer;
class ISyncUserDataLayer;
class KQSwitchSceneHintLayer;
class KQTargetLayer;

class KQAnimation {
public:
    using StateCallback = std::function<void(int32_t state)>;

    virtual ~KQAnimation() = default;

    // The game scene sets these when it is built and clears them when it is left.
    KQMapLayer* m_pMapLayer = nullptr;
    KQTargetLayer* m_pTargetLayer = nullptr;
    KQItemLayer* m_pItemLayer = nullptr;

    // The per-frame tick: the running level's time.
    virtual void Update(float seconds);
    // Sets the state without its entry work.
    virtual void setState(int32_t state);
    int32_t getState() const { return m_iState; }
    // Called on every state change.
    void SetStateCallback(StateCallback callback) { m_fnStateCallback = std::move(callback); }
    // Changes the state and tells the callback.
    void ChangeState(int32_t state);

    // Builds the level's views and makes it the one shown; whether the views were built.
    virtual bool StartLevel(std::shared_ptr<KQLevelRuntime> level);
    // The level being shown (its view); null while none.
    void SetLevelRuntime(std::shared_ptr<KQLevelRuntime> level) { m_pLevel = std::move(level); }
    const std::shared_ptr<KQLevelRuntime>& GetLevelRuntime() const { return m_pLevel; }
    // Swaps the cells given as x + 8y through the level: its SwitchCell answer; 1 without a
    // level.
    virtual int32_t SwitchObject(int32_t a, int32_t b);
    // Touch feedback on the object of a cell; whether the cell has an object view. Nothing
    // is shown yet.
    virtual bool PressObject(int32_t /*cell*/) { return false; }
    virtual bool ReleaseObject(int32_t /*cell*/) { return false; }
    // Uses the selected booster on a cell; not played yet.
    virtual void UseItem(int32_t /*cell*/, std::shared_ptr<KQItem> /*item*/) {}

    // The game scene's sync indicator (not owned); null when none is set.
    ISyncUserDataLayer* GetSyncUserDataLayer() const { return m_pSyncUserDataLayer; }
    void SetSyncUserDataLayer(ISyncUserDataLayer* layer) { m_pSyncUserDataLayer = layer; }
    // The world map's scene-switch hint (not owned); null when none is set.
    KQSwitchSceneHintLayer* GetSwitchSceneHintLayer() const { return m_pSwitchSceneHintLayer; }
    void SetSwitchSceneHintLayer(KQSwitchSceneHintLayer* layer) { m_pSwitchSceneHintLayer = layer; }
    // Hide or show the goal display, the board view and the item bar, in that order; those
    // not set are skipped.
    void HideGameUI();
    void ShowGameUI();

private:
    int32_t m_iState = 0;
    StateCallback m_fnStateCallback;
    std::shared_ptr<KQLevelRuntime> m_pLevel;
    ISyncUserDataLayer* m_pSyncUserDataLayer = nullptr;
    KQSwitchSceneHintLayer* m_pSwitchSceneHintLayer = nullptr;
};
