#pragma once
// The view manager as the game runtime reaches it: the level presentation it holds, the
// message box of the running scene and the start of a level on the view side. Only what the runtime
// calls is declared here; the manager comes with the interface framework.

#include <memory>

class KQAnimation;
class KQLevelRuntime;
class KQMessageBox;

class KQViewManager {
public:
    virtual ~KQViewManager() = default;

    // The level presentation; null while none exists.
    virtual std::shared_ptr<KQAnimation> GetAnimation() const = 0;
    // The message box of the running scene; null while none can be shown.
    virtual std::shared_ptr<KQMessageBox> GetMessageBox() const = 0;
    // Shows the started level: hides the map, plays the level music, starts the presentation.
    virtual void StartLevel(const std::shared_ptr<KQLevelRuntime>& level) = 0;
};
