#pragma once
// The current scene as the game logic reaches it; `GameBaseScene` is its one implementation.
// The logic sees only this, so its libraries need nothing of the view's.

class KQCCBDialog;
class KQWorldMapLayerBase;

class IGameScene {
public:
    virtual ~IGameScene() = default;

    // Whether this is the game scene (world map and levels).
    virtual bool isGameScene() = 0;
    // Called every frame with the frame time in seconds.
    virtual void updateWaitingLayer(float seconds) = 0;
    // Loads and pushes the dialog of the scene file when pop-ups are allowed; else null.
    virtual KQCCBDialog* tryPopup(const char* path) = 0;
    // Loads and pushes the dialog of the scene file under the parent of the map layer.
    virtual void pushDialogInParentOf(const char* path, KQWorldMapLayerBase* layer) = 0;
    // Runs the top dialog's automatic play step (KQCCBDialog::AutoTest); false when no dialog
    // is shown.
    virtual bool autoTestTopDialog() = 0;
    // The dialog on top of the scene's stack; null when none is shown.
    virtual KQCCBDialog* getTopDialog() const = 0;
    // Whether a dialog is on top of the stack (the level presentation holds still under one).
    virtual bool hasDialogOnTop() const { return getTopDialog() != nullptr; }
};
