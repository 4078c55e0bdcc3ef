#pragma once
// The running game as the automatic play test reaches it: the view manager's state and the
// weekend-event map, the current scene's top dialog, the world map layer and the level being
// played, all through the runtime's view ports. Without a view every step does nothing.
//
//   KQGameAutoTestHost host(runtime, viewManager);
//   KQAutoTest test(KQAutoTest::ModeOfGameOptions(options), &host);

#include <string>

#include "Classes/MatchKernel/Runtime/Core/KQAutoTest.h"

class KQGameRuntime;
class KQViewManager;

class KQGameAutoTestHost : public KQAutoTest::Host {
public:
    // Neither is owned; the view manager may be null.
    KQGameAutoTestHost(const KQGameRuntime& runtime, KQViewManager* viewManager);

    int32_t GetViewState() const override;
    bool IsWorldMapShown() const override;
    bool StepTopDialog() override;
    bool IsLevelPlaying() const override;
    void StepEventMap() override;
    void StepWorldMap() override;
    std::string GetLevelShowId() const override;

private:
    const KQGameRuntime& m_kRuntime;
    KQViewManager* m_pViewManager;
};
