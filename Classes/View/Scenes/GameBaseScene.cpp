/*
 * Loads dialogs from scene files, caches them by path and stacks the open ones over a dimming
 * mask. loadFromFile attaches a cached or freshly read dialog to a parent, pushDialog raises it
 * above the stack, and popDialog or removeDialog takes it out again. The cache and the node tree
 * hold the dialogs while the stack keeps plain pointers, so a dialog has to leave the stack before
 * its last owner lets go. init must come first because it makes the root node; the mask exists
 * only between InitScene and FinalScene.
 */
#include "Classes/View/Scenes/GameBaseScene.h"

#include <algorithm>
#include <cstdint>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/app/Director.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/scenes/SceneReader.h"
#include "engine/textures/TextureCache.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kRootZ = 1;
constexpr int kMaskInitialZ = 10;
constexpr int kFirstDialogZ = 1001;
constexpr float kWindowSoundInterval = 0.02f;

void setCurrentScene(GameBaseScene* scene) {
    if (const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance()) {
        runtime->SetCurrentScene(scene);
    }
}

// A missing runtime or intro manager counts as permission; only an existing manager can refuse.
bool tutorialAllowsPopup() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQIntroManager> intro = runtime ? runtime->GetIntroManager() : nullptr;
    return !intro || intro->CanPopupDialog();
}

}  // namespace

GameBaseScene::GameBaseScene() : m_pDialogCache(engine::makeRc<engine::ObjectMap>()) {}

bool GameBaseScene::init() {
    if (!Layer::init()) {
        return false;
    }
    const engine::Director& director = engine::Director::shared();
    m_pRootNode = engine::Node::create();
    m_pRootNode->setPosition(director.visibleOrigin());
    m_pRootNode->setContentSize(director.visibleSize());
    addChild(m_pRootNode, kRootZ);
    return true;
}

// Runs after construction so that the virtual call reaches the subclass's init, which a call from
// the constructor would not. On failure the layer is not autoreleased, so the caller still owns it
// and has to release it.
bool GameBaseScene::doAfterCreate() {
    if (!init()) {
        return false;
    }
    autorelease();
    return true;
}

KQCCBDialog* GameBaseScene::loadFromFile(const std::string& path, engine::Node* parent) {
    engine::Node* const parentNode = parent ? parent : m_pRootNode;
    QOR_REQUIRE(parentNode != nullptr, "a dialog was loaded into a finalised scene");
    // Also null when the path holds a cached object that is no dialog; the file is then read and
    // the dialog stored under that path.
    KQCCBDialog* dialog = findCachedDialog(path);
    if (!dialog) {
        engine::SceneReader reader;
        QorLog(0, "begin read %s", path.c_str());
        dialog =
            dynamic_cast<KQCCBDialog*>(reader.readFile(path, nullptr, parentNode->contentSize()));
        QorLog(0, "end read %s", path.c_str());
        if (!dialog) {
            QOR_CONTEXT().print_current_val(path, "path");
            AbortWithError("error loading target layer");
        }
        // Done only for a fresh read; a dialog from the cache keeps the setup of its first load.
        dialog->SetupDialog(path, reader.timelineManager());
        m_pDialogCache->set(path, dialog);
    }
    // Without cleanup: a cached dialog keeps its actions and callbacks across parents.
    if (dialog->parent()) {
        dialog->removeFromParent(false);
    }
    parentNode->addChild(dialog, dialog->zOrder());
    dialog->PlayDefaultAnimation();
    dialog->AfterSetup();
    return dialog;
}

void GameBaseScene::pushDialog(KQCCBDialog* dialog) {
    // Pushing by path a dialog that is already open still reattaches it and restarts its default
    // animation in loadFromFile, but its place in the stack stays as it was.
    if (isInActiveStack(dialog)) {
        return;
    }
    // Counted before the dialog is added, so the first one gets 1001 with the mask at 1000, and
    // the second 1003 with the mask at 1002, between the two.
    const int stacked = static_cast<int>(m_vDialogStack.size());
    if (KQCCBDialog* top = getTopDialog()) {
        top->ActionOnTopDialogBeforePushAnother();
    }
    dialog->ActionBeforeBecomingTopDialog();
    dialog->setZOrder(2 * stacked + kFirstDialogZ);
    KQAudioManager::PlaySoundFile("window", kWindowSoundInterval);
    m_vDialogStack.push_back(dialog);
    if (m_pDimMask) {
        m_pDimMask->setZOrder(2 * stacked + kFirstDialogZ - 1);
        fadeMaskIn();
    }
    // Comes last, when the dialog is already the top one and the mask lies beneath it, so the hook
    // sees the finished stack.
    dialog->OnPushStack();
}

KQCCBDialog* GameBaseScene::pushDialog(const std::string& path, engine::Node* parent) {
    KQCCBDialog* dialog = loadFromFile(path, parent);
    pushDialog(dialog);
    return dialog;
}

KQCCBDialog* GameBaseScene::tryPopup(const char* path) {
    if (!m_pRootNode || !tutorialAllowsPopup()) {
        return nullptr;
    }
    KQCCBDialog* top = getTopDialog();
    // If the top dialog has no parent, the null falls through to the root node in loadFromFile.
    return pushDialog(path, top ? top->parent() : m_pRootNode);
}

void GameBaseScene::pushDialogInParentOf(const char* path, KQWorldMapLayerBase* layer) {
    // The map layer interface is not itself a node type here, hence the cross cast; a null layer
    // or one that is no node leads to the root node.
    const auto* node = dynamic_cast<engine::Node*>(layer);
    pushDialog(path, node ? node->parent() : nullptr);
}

bool GameBaseScene::autoTestTopDialog() {
    KQCCBDialog* top = getTopDialog();
    if (top == nullptr) {
        return false;
    }
    top->AutoTest();
    return true;
}

KQCCBDialog* GameBaseScene::popDialog() {
    KQCCBDialog* popped = getTopDialog();
    if (!popped) {
        return nullptr;
    }
    // The hook runs while the dialog is still on top; the one below is told only after the stack
    // has shrunk.
    popped->ActionOnTopDialogBeforeBePopped();
    m_vDialogStack.pop_back();
    if (KQCCBDialog* top = getTopDialog()) {
        top->ActionAfterBecomingTopDialog();
    }
    if (m_pDimMask) {
        // Puts the mask just below the new top: with one dialog left at 1001 it goes to 1000. With
        // none left it goes to 998 and fades out, while the popped dialog keeps its own higher
        // order.
        m_pDimMask->setZOrder(2 * static_cast<int>(m_vDialogStack.size()) + kFirstDialogZ - 3);
        if (m_vDialogStack.empty()) {
            fadeMaskOut();
        }
    }
    return popped;
}

bool GameBaseScene::removeDialog(KQCCBDialog* dialog) {
    if (dialog == getTopDialog()) {
        return popDialog() != nullptr;
    }
    const auto found = std::find(m_vDialogStack.begin(), m_vDialogStack.end(), dialog);
    if (found == m_vDialogStack.end()) {
        return false;
    }
    // Holds the dialog through the call below, which gives up both the parent's and the cache's
    // reference and could otherwise destroy it while its own method is running.
    const engine::Rc<KQCCBDialog> keep(dialog);
    m_vDialogStack.erase(found);
    if (m_pDimMask) {
        m_pDimMask->setZOrder(2 * static_cast<int>(m_vDialogStack.size()) + kFirstDialogZ - 3);
    }
    dialog->RemoveFromParentAndCache();
    return true;
}

KQCCBDialog* GameBaseScene::getTopDialog() const {
    return m_vDialogStack.empty() ? nullptr : m_vDialogStack.back();
}

bool GameBaseScene::isInActiveStack(const KQCCBDialog* dialog) const {
    for (const KQCCBDialog* stacked : m_vDialogStack) {
        if (stacked == dialog) {
            return true;
        }
    }
    return false;
}

KQCCBDialog* GameBaseScene::findCachedDialog(const std::string& path) const {
    return dynamic_cast<KQCCBDialog*>(m_pDialogCache->find(path));
}

// Takes objects of any class; findCachedDialog and visitAllCcbDialog pass over those that are no
// dialogs.
void GameBaseScene::setCachedObject(engine::Object* object, const std::string& path) {
    m_pDialogCache->set(path, object);
}

// Drops only the cache's reference. A stacked dialog stays in the stack as a plain pointer, so it
// needs another owner, such as its parent, to remain valid.
void GameBaseScene::removeCachedDialog(const std::string& path) {
    m_pDialogCache->remove(path);
}

void GameBaseScene::removeAllCachedDialogs() {
    m_pDialogCache->clear();
}

void GameBaseScene::visitAllCcbDialog(void (KQCCBDialog::*operation)()) {
    // A copy: an operation may change the cache (a dialog that removes itself).
    const auto entries = m_pDialogCache->entries();
    for (const auto& [path, object] : entries) {
        if (auto* dialog = dynamic_cast<KQCCBDialog*>(object.get())) {
            (dialog->*operation)();
        }
    }
}

// Needs the root node, so it has to run after init and before FinalScene. The mask starts
// transparent and hidden; dialogs pushed earlier are stacked without one.
void GameBaseScene::InitScene() {
    const engine::Size window = engine::Director::shared().windowSize();
    m_pDimMask = engine::ColorLayer::create({0, 0, 0}, 0, window.width, window.height);
    m_pDimMask->setVisible(false);
    m_pRootNode->addChild(m_pDimMask, kMaskInitialZ);
}

// The dialogs are detached while the cache still holds them, then the cache lets go and the stack
// drops its pointers before anything can use them. Textures come after that, so those held only by
// the dialogs can count as unused.
void GameBaseScene::FinalScene() {
    visitAllCcbDialog(&KQCCBDialog::RemoveMyself);
    removeAllCachedDialogs();
    m_vDialogStack.clear();
    engine::TextureCache::shared().dropUnused();
    m_pDimMask = nullptr;
    m_pRootNode = nullptr;
}

void GameBaseScene::onEnterFinished() {
    Layer::onEnterFinished();
    InitScene();
    setCurrentScene(this);
}

void GameBaseScene::onExitStarting() {
    setCurrentScene(nullptr);
    FinalScene();
    Layer::onExitStarting();
}

void GameBaseScene::fadeMaskIn() {
    m_pDimMask->setVisible(true);
    // Cancels a fade-out still in progress, whose final Hide would otherwise make the mask vanish
    // under the new dialog.
    m_pDimMask->stopAllActions();
    const KQGameConfig& config = kq_GetViewConfig();
    // Converting a float outside the range of the byte is undefined, so 300 becomes 255 and -5
    // becomes 0 before the cast.
    const float alpha = std::clamp(config.GetBackFadeAlpha(), 0.0f, 255.0f);
    m_pDimMask->runAction(
        engine::FadeTo::create(config.GetBackFadeInTime(), static_cast<std::uint8_t>(alpha)));
}

// Hiding follows the fade in the same sequence, so the mask disappears only once it is fully
// transparent; a fade-in still running is stopped first.
void GameBaseScene::fadeMaskOut() {
    m_pDimMask->stopAllActions();
    m_pDimMask->runAction(engine::Sequence::create(
        {engine::FadeTo::create(kq_GetViewConfig().GetBackFadeOutTime(), 0),
         engine::Hide::create()}));
}
