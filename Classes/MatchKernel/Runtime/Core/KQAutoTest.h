#pragma once
// The automatic play test: for unattended runs the game plays itself. It holds the test mode
// and the purchase counters of the level being played, answers the automatic steps of the
// dialogs and maps, and, through Update, runs one automatic step every half second.
//
// Modes: -1 off; 0 logs in as guest and starts levels on the world map, one five-move and one
// climber purchase per level; 1 starts levels on the weekend-event map, one five-move purchase
// per level; 2 neither logs in nor starts levels, no five-move and five climber purchases.
//
//   KQAutoTest test(KQAutoTest::ModeOfGameOptions(options), &host);
//   test.Update(frameSeconds);

#include <cstdint>
#include <string>

class GameOptions;

class KQAutoTest {
public:
    static constexpr int32_t kModeOff = -1;
    static constexpr int32_t kModeWorldMap = 0;
    static constexpr int32_t kModeEventMap = 1;
    static constexpr int32_t kModeClimbers = 2;
    // The view state of the weekend-event map.
    static constexpr int32_t kViewStateEventMap = 2;
    // Seconds between automatic steps.
    static constexpr float kStepSeconds = 0.5f;

    // What the automatic test reaches of the game: the view's state and its automatic steps
    // (the dialogs' and maps' AutoTest), and the level being played.
    class Host {
    public:
        virtual ~Host() = default;
        virtual int32_t GetViewState() const = 0;
        virtual bool IsWorldMapShown() const = 0;
        // Runs the shown dialog's automatic step; false when no dialog is shown.
        virtual bool StepTopDialog() = 0;
        virtual bool IsLevelPlaying() const = 0;
        virtual void StepEventMap() = 0;
        virtual void StepWorldMap() = 0;
        // The show-id text of the level being played.
        virtual std::string GetLevelShowId() const = 0;
    };

    // The mode of the game options' automatic test type: that type below 3, else off; off
    // without options.
    static int32_t ModeOfGameOptions(const GameOptions* options);

    // The host is not owned; null runs no steps (and logs no level name).
    KQAutoTest(int32_t mode, Host* host);

    int32_t GetMode() const { return m_iMode; }
    // A level starts: both purchase counters to 0.
    void StartLevel();
    bool CanLoginGuest() const;
    bool CanStartLevel() const;
    // The purchases allowed in the level are used up: the map moves on to the next level.
    bool CanPassCurrentLevel() const;
    // Whether the out-of-moves and the climber-out dialogs may buy; counted, refusals logged.
    bool TryPurchase5Move();
    bool TryPurchaseEraseClimbers();
    // Adds the seconds; every kStepSeconds one automatic step.
    void Update(float seconds);

private:
    std::string LevelShowId() const;

    int32_t m_iMode;
    int32_t m_i5MovePurchases = 0;
    int32_t m_iClimberPurchases = 0;
    float m_fTimer = 0;
    Host* m_pHost;
};
