#pragma once
// The view side of the tutorials: which level is selected on the map and which is being
// played (a level counts as played while the presentation shows one, state above 0), and the
// tutorial overlay of a step, made, aligned, masked and shown, and the announcement of an item
// a tutorial step presents (KQItemUnlockLayer.h). Put in place by the view manager's
// initialisation. Render thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "Classes/Intro/KQIntroView.h"

class KQIntroViewImpl : public KQIntroView {
public:
    void ShowIntroView(const std::shared_ptr<KQIntroInstance>& intro) override;
    void ShowItemUnlock(int32_t itemType) override;
    int32_t GetCurSelLevelID() const override;
    std::optional<int32_t> GetPlayingLevelId() const override;
};
