#pragma once
// A scene of the game as the runtime and the dialogs reach it: each scene sets itself as the
// runtime's current scene on entry. Only what they call is declared here; the scenes come
// with the interface framework.

#include <string>

class KQCCBDialog;
class KQWorldMapLayerBase;

class GameBaseScene {
public:
    virtual ~GameBaseScene() = default;

    // Loads the dialog from the scene file and pushes it on the scene's dialog stack, under
    // the parent of the map layer.
    virtual void pushDialogInParentOf(const char* sceneFile, KQWorldMapLayerBase* layer) = 0;
    // Loads the dialog from the scene file and pushes it above the top dialog, when the scene
    // has a root and its dialog stack allows a pop-up; else nothing.
    virtual void tryPopup(const char* sceneFile) = 0;

    // The dialog stack and cache as dialogs reach them. A scene without them answers as one
    // with an empty stack and cache.
    // Whether the scene shows its waiting layer.
    virtual bool isWaitingLayerShowing() { return false; }
    // The top of the dialog stack, null when it is empty.
    virtual KQCCBDialog* getTopDialog() { return nullptr; }
    virtual bool isInActiveStack(KQCCBDialog*) { return false; }
    // Takes the top dialog off the stack (it stays on screen); null when the stack is empty.
    virtual KQCCBDialog* popDialog() { return nullptr; }
    // Drops the cache entry of the scene-file path, releasing its dialog.
    virtual void removeCachedDialog(const std::string&) {}
    // Calls the operation on every cached dialog, in the order they were cached.
    virtual void visitAllCcbDialog(void (KQCCBDialog::*)()) {}
};
