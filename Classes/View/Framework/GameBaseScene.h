#pragma once
// A scene of the game as the runtime reaches it: each scene sets itself as the runtime's
// current scene on entry. Only what the runtime calls is declared here; the scenes come with
// the interface framework.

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
};
