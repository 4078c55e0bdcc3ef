#pragma once
// The sync indicator of the game scene as the runtime and the level drive it; the indicator
// layer of the scene files (KQSyncUserDataLayer) comes with the meta-game screens.

class ISyncUserDataLayer {
public:
    virtual ~ISyncUserDataLayer() = default;

    virtual void setVisible(bool visible) = 0;
    virtual void playSyncAnimation() = 0;
    virtual void playSyncSuccessAnimation() = 0;
    virtual void playSyncFailureAnimation() = 0;
    virtual void playSyncFailureDisappearAnimation() = 0;
};
