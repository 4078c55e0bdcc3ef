#pragma once
// The view manager as the game runtime reaches it: the level presentation it holds and the
// message box of the running scene. Only what the runtime calls is declared here; the manager
// comes with the interface framework.

#include <memory>

class KQAnimation;
class KQMessageBox;

class KQViewManager {
public:
    virtual ~KQViewManager() = default;

    // The level presentation; null while none exists.
    virtual std::shared_ptr<KQAnimation> GetAnimation() const = 0;
    // The message box of the running scene; null while none can be shown.
    virtual std::shared_ptr<KQMessageBox> GetMessageBox() const = 0;
};
