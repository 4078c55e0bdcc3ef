#pragma once
// The sync indicator layer of the game scene. Only what the runtime and the level use is
// declared here; the layer comes with the level presentation.

class KQSyncUserDataLayer {
public:
    virtual ~KQSyncUserDataLayer() = default;

    virtual void setVisible(bool visible) = 0;
    virtual void playSyncAnimation() = 0;
    virtual void playSyncSuccessAnimation() = 0;
    virtual void playSyncFailureAnimation() = 0;
    virtual void playSyncFailureDisappearAnimation() = 0;
};
