#pragma once
// The base of every scene layer of the game: a root node for the scene's content, the dialogs
// read from scene files cached by path, the stack of open dialogs (the top one has input) and
// a dim mask that darkens what lies below the top dialog. Dialogs never add themselves to the
// screen: they are loaded and stacked through the current scene, which the runtime holds.
//
//   KQCCBDialog* box = scene->pushDialog("MessageBox.ccbi");   // loaded once, then cached
//   ...
//   scene->popDialog();   // the dialog's own "Disappear" timeline takes it off the screen
//
// Z orders below the root: the mask starts at 10; a dialog pushed onto n others gets
// 2n + 1001 and the mask 2n + 1000; after a pop leaving n the mask is at 2n + 998. The mask
// fades with the view configuration's "backFadeAlpha" over "backFadeInTime" when a dialog is
// pushed and back to nothing over "backFadeOutTime" when the last one is popped.
// Render thread only.

#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Ports/IGameScene.h"
#include "Classes/View/Scenes/LoadingSceneType.h"
#include "engine/ObjectMap.h"
#include "engine/Rc.h"
#include "engine/nodes/Layer.h"

namespace engine {
class ColorLayer;
}

class KQCCBDialog;
class KQWorldMapLayerBase;

class GameBaseScene : public engine::Layer, public IGameScene {
public:
    // The layer with its root node at the visible origin, the visible size, z 1.
    bool init() override;
    // init through the virtual slot, then the layer goes to the autorelease pool; what the
    // subclasses' create functions return.
    bool doAfterCreate();

    // The scene's own parts: waiting layer and cloud transitions.
    virtual bool isWaitingLayerShowing() = 0;
    virtual void showWaitingLayer() = 0;
    virtual void hideWaitingLayer() = 0;
    virtual void cloudClose(LoadingSceneType type, int sceneId) = 0;
    virtual void waitingCloudOpen() = 0;
    virtual void cloudOpen() = 0;
    bool isGameScene() override { return false; }

    // Null once the scene was finalised.
    engine::Node* getRootNode() const { return m_pRootNode; }

    // The dialog of the scene file under the parent (null: the root node), read once and then
    // taken from the cache; its auto-play timeline runs and its OnLoad is called each time. A
    // file that yields no dialog is fatal. Not stacked yet.
    KQCCBDialog* loadFromFile(const std::string& path, engine::Node* parent = nullptr);
    // Puts a loaded dialog on top; nothing when it is stacked already.
    void pushDialog(KQCCBDialog* dialog);
    KQCCBDialog* pushDialog(const std::string& path, engine::Node* parent = nullptr);
    // Loads and pushes the dialog beside the present top one (or under the root), unless the
    // scene was finalised or a running tutorial forbids pop-ups: then null.
    KQCCBDialog* tryPopup(const char* path) override;
    // Loads and pushes the dialog under the parent of the map layer.
    void pushDialogInParentOf(const char* path, KQWorldMapLayerBase* layer) override;
    bool autoTestTopDialog() override;
    // Takes the top dialog off the stack (null when empty); it stays on screen.
    KQCCBDialog* popDialog();
    // Takes a dialog out of the stack wherever it lies: the top is popped, a covered one only
    // leaves the stack, its parent and the cache (the dialogs above it stay). False when it
    // is not stacked.
    bool removeDialog(KQCCBDialog* dialog);
    KQCCBDialog* getTopDialog() const override;
    // Bottom to top.
    const std::vector<KQCCBDialog*>& getDialogStack() const { return m_vDialogStack; }
    bool isInActiveStack(const KQCCBDialog* dialog) const;

    // The cache, keyed by the path given to loadFromFile.
    KQCCBDialog* findCachedDialog(const std::string& path) const;
    void setCachedObject(engine::Object* object, const std::string& path);
    void removeCachedDialog(const std::string& path);
    void removeAllCachedDialogs();
    // Calls the operation on every cached dialog, stacked or not, in the order of caching.
    void visitAllCcbDialog(void (KQCCBDialog::*operation)());

    // The dim mask, made when the enter transition has finished.
    void InitScene();
    // Detaches every cached dialog, empties cache and stack without hooks, drops unused
    // textures and forgets the mask and the root node.
    void FinalScene();

    // Entered: the mask, then the scene becomes the runtime's current one. Leaving: the
    // runtime forgets it first, then FinalScene.
    void onEnterFinished() override;
    void onExitStarting() override;

protected:
    GameBaseScene();

private:
    void fadeMaskIn();
    void fadeMaskOut();

    engine::Node* m_pRootNode = nullptr;
    engine::Rc<engine::ObjectMap> m_pDialogCache;
    std::vector<KQCCBDialog*> m_vDialogStack;
    engine::ColorLayer* m_pDimMask = nullptr;
};
