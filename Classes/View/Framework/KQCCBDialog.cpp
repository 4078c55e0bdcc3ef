/*
 * Carries a scene-file dialog from reading to removal. While its file is read, handler names are
 * looked up in the two selector maps, and members and timeline commands go on to the node helper.
 * SetupDialog then attaches the timelines and translates and shrinks the texts. From there
 * CanOperate decides whether a press may act, from the running timeline, the waiting layer, the
 * dialog's own flag and the stack. The end of "Disappear" and the end of the fade sequence both
 * lead to RemoveFromParentAndCache. The scene is asked for anew at each use and may be null.
 */
#include "KQCCBDialog.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/Device.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/nodes/NinePatch.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/TimelineManager.h"
#include "engine/text/SystemFontLabel.h"
#include "engine/text/TextMetrics.h"
#include "engine/widgets/Button.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr float kClickSoundInterval = 0.02f;
constexpr int kEnglish = 0;
constexpr int kButtonStates[] = {engine::Button::kNormal, engine::Button::kHighlighted,
                                 engine::Button::kDisabled, engine::Button::kSelected};
// The fit leaves a margin of 5 % of the size that would fill the box exactly.
constexpr float kFitMargin = 0.95f;
// The close swell: up by this over 0.2 s, then back by its inverse once hidden.
constexpr float kSwell = 1.05f;
// About 1 / 1.05, so the two scalings cancel out and a dialog kept by someone is not left 5 %
// larger after each fade.
constexpr float kSwellBack = 0.952381f;

// The font size at which the text, measured on one line and wrapped into lines of the box's
// width, fills the box's height with the margin; the size itself when that is not smaller.
// A box or text without extent gives nothing to fit.
float fittedFontSize(const std::string& text, const std::string& font, float size,
                     engine::Size box) {
    if (size <= 0 || box.width <= 0 || box.height <= 0) {
        return size;
    }
    const engine::Size measured = engine::TextMetrics::shared().textSize(text, font, size);
    if (measured.width <= 0 || measured.height <= 0) {
        return size;
    }
    // The line count is taken at the original size. The square root is there because text width
    // and line height both shrink with the font, so the area of the wrapped text goes with the
    // square of the size. For size 20, a box of 100 x 40 and a text measured 400 x 20, there are 4
    // lines, and 0.95 * 20 * sqrt(40 / 80) gives about 13.4.
    const float lines = std::ceil(measured.width / box.width);
    const float fitted = kFitMargin * size * std::sqrt(box.height / (lines * measured.height));
    // Without the minimum, a short text in a large box would be enlarged.
    return std::min(fitted, size);
}

// Goes through the whole subtree, the node first, because actions belong to single nodes and
// stopping the dialog's own would leave those of its children running.
void stopActionsOfTree(engine::Node* node) {
    node->stopAllActions();
    for (engine::Node* child : node->children()) {
        stopActionsOfTree(child);
    }
}

// Fits a translated label, and the button whose title it is.
void fitTranslated(engine::Node* labelNode) {
    // Both branches can apply to one label: as a button's title it is fitted to the button's
    // backgrounds, and as a system-font label to its own dimensions.
    if (auto* button = dynamic_cast<engine::Button*>(labelNode->parent())) {
        KQCCBDialog::FitButtonTitles(button);
    }
    if (auto* systemLabel = dynamic_cast<engine::SystemFontLabel*>(labelNode)) {
        KQCCBDialog::FitLabel(systemLabel);
    }
}

}  // namespace

KQCCBDialog* KQCCBDialog::create() {
    return initialised(new KQCCBDialog());
}

// The helper gets a plain back pointer, which it does not retain, so dialog and helper form no
// ownership cycle.
KQCCBDialog::KQCCBDialog() : m_kNodeHelper(this) {}

// Members are destroyed in reverse order of declaration, and m_kNodeHelper is declared after
// m_pAnimManager. Without the reset the helper would go first, while the manager could still hold
// callbacks to closures that refer to it.
KQCCBDialog::~KQCCBDialog() {
    // The timeline manager goes before the node helper's members and closures.
    m_pAnimManager = nullptr;
}

bool KQCCBDialog::onTouchBegan(engine::Touch*) {
    return false;
}

engine::MenuHandler KQCCBDialog::resolveMenuHandler(engine::Object* target,
                                                    const std::string& name) {
    return FindSelector(m_mapMenuSelectors, target, name);
}

engine::ControlHandler KQCCBDialog::resolveControlHandler(engine::Object* target,
                                                          const std::string& name) {
    return FindSelector(m_mapControlSelectors, target, name);
}

engine::TimelineCallback KQCCBDialog::resolveTimelineCallback(engine::Object*,
                                                              const std::string& name) {
    return m_kNodeHelper.OnCallback(name);
}

bool KQCCBDialog::bindMember(engine::Object*, const std::string& name, engine::Node* node) {
    m_kNodeHelper.OnVar(name, node);
    return false;
}

void KQCCBDialog::PlayAnimation(const std::string& name) {
    if (m_pAnimManager) {
        m_pAnimManager->run(name, 0);
    }
}

// The old actions must be stopped before the sequence is started, or it would be stopped with
// them. Hiding comes before the scaling back, so the jump to the old size is not seen. With
// seconds = 2 the dialog swells until 2.2 s, hides at 2.3 s and is removed just after.
void KQCCBDialog::FadeDisappear(float seconds) {
    stopActionsOfTree(this);
    m_bCanOperate = false;
    runAction(engine::Sequence::create({
        engine::Delay::create(seconds),
        engine::ScaleBy::create(0.2f, kSwell),
        engine::Delay::create(0.1f),
        engine::Hide::create(),
        engine::ScaleBy::create(0.001f, kSwellBack),
        engine::Call::create([this] { OnFadeComplete(); }),
    }));
}

void KQCCBDialog::FadeAppear(float) {
    m_bCanOperate = true;
    setVisible(true);
}

void KQCCBDialog::AutoTest() {
    KQCloseTopDialog(*this, nullptr);
}

void KQCCBDialog::OnEnableInput(bool enable) {
    EnableInput(this, enable);
}

// The manager has to be set before SetupRemoveOnDisappear, which does nothing without one.
// AfterCreate comes last, so derived dialogs find their texts translated and can replace them.
void KQCCBDialog::SetupDialog(const std::string& fileName, engine::TimelineManager* timelines) {
    SetFileName(fileName);
    SetAnimManager(timelines);
    if (m_bRemoveOnDisappear) {
        SetupRemoveOnDisappear();
    }
    LocalizeNode(this);
    AfterCreate();
}

void KQCCBDialog::PlayDefaultAnimation() {
    if (m_pAnimManager && !m_pAnimManager->autoPlayName().empty()) {
        m_pAnimManager->run(m_pAnimManager->autoPlayName(), 0);
    }
}

void KQCCBDialog::AfterSetup() {
    OnLoad();
}

// Without a scene the two modes differ: mustBeTop gives false, since there is no stack to be on
// top of, while the other mode gives true, since no dialog can cover the layer.
bool KQCCBDialog::CanOperate(bool mustBeTop) {
    if (m_pAnimManager && !m_pAnimManager->runningName().empty()) {
        return false;
    }
    GameBaseScene* scene = CurrentScene();
    if (scene && scene->isWaitingLayerShowing()) {
        return false;
    }
    if (!m_bCanOperate) {
        return false;
    }
    if (mustBeTop) {
        return scene && scene->getTopDialog() == this;
    }
    return !scene || !scene->getTopDialog();
}

// The shared pointers keep the runtime and the intro manager alive during the call. If either is
// missing, only the tutorial step is skipped and the sound is still played.
void KQCCBDialog::OnButtonClick(engine::Node*) {
    if (const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance()) {
        if (const std::shared_ptr<KQIntroManager> intro = runtime->GetIntroManager()) {
            intro->PressButton("");
        }
    }
    KQAudioManager::PlaySoundFile("button", kClickSoundInterval);
}

bool KQCCBDialog::IsTopDialog() {
    GameBaseScene* scene = CurrentScene();
    return scene && scene->getTopDialog() == this;
}

bool KQCCBDialog::IsInActiveStack() {
    GameBaseScene* scene = CurrentScene();
    return scene && scene->isInActiveStack(this);
}

void KQCCBDialog::ActionOnTopDialogBeforePushAnother() {
    OnEnableInput(false);
}

void KQCCBDialog::ActionBeforeBecomingTopDialog() {
    OnEnableInput(true);
}

// Input is off before OnPopStack runs, so an override has the last word on it.
// ActionAfterBecomingTopDialog keeps the same order with OnResumeTop.
void KQCCBDialog::ActionOnTopDialogBeforeBePopped() {
    OnEnableInput(false);
    OnPopStack();
}

void KQCCBDialog::ActionAfterBecomingTopDialog() {
    OnEnableInput(true);
    OnResumeTop();
}

void KQCCBDialog::RemoveFromParentAndCache() {
    // The cache may hold the last reference: the dialog stays alive to the end of the call.
    const engine::Rc<KQCCBDialog> kept(this);
    RemoveMyself();
    // Between scenes there is no cache to reach, so the dialog only leaves its parent.
    if (GameBaseScene* scene = CurrentScene()) {
        scene->removeCachedDialog(m_strFileName);
    }
}

// The completion callback holds a plain pointer to the dialog, so it must not stay in a manager
// that others may keep longer than the dialog.
void KQCCBDialog::RemoveMyself() {
    removeFromParent(true);
    if (m_pAnimManager) {
        m_pAnimManager->clearCompletionCallback();
    }
}

void KQCCBDialog::OnFadeComplete() {
    // The flag shut by FadeDisappear is opened again before the removal, so a dialog that someone
    // still holds can act when it is shown again.
    m_bCanOperate = true;
    RemoveFromParentAndCache();
}

// Called at the end of every timeline of the file, hence the check of the name: the others leave
// the dialog in place.
void KQCCBDialog::OnAnimCompleted() {
    if (m_pAnimManager && m_pAnimManager->lastCompletedName() == kDisappear) {
        RemoveFromParentAndCache();
    }
}

// The name is kept twice, here as the key for removeCachedDialog and in the helper for its fatal
// messages. Set both through this method so that they stay equal.
void KQCCBDialog::SetFileName(const std::string& fileName) {
    m_strFileName = fileName;
    m_kNodeHelper.SetFileName(fileName);
}

void KQCCBDialog::SetAnimManager(engine::TimelineManager* timelines) {
    m_pAnimManager = engine::Rc<engine::TimelineManager>(timelines);
}

// A handler wanted for another object is not answered, even when the name is known. An unknown
// name gives an empty function, not an error.
std::function<void(engine::Node*)> KQCCBDialog::FindSelector(const Selectors& selectors,
                                                             engine::Object* target,
                                                             const std::string& name) const {
    if (target != this) {
        return {};
    }
    const auto found = selectors.find(name);
    return found != selectors.end() ? found->second : nullptr;
}

void KQCCBDialog::SetupRemoveOnDisappear() {
    if (m_pAnimManager) {
        m_pAnimManager->setCompletionCallback([this] { OnAnimCompleted(); });
    }
}

// The "::" is needed below, since this member hides the free function of the same name. In English
// the texts keep the wording and size read from the file.
void KQCCBDialog::LocalizeNode(engine::Node* node) {
    if (engine::Device::language() == kEnglish) {
        return;
    }
    ::LocalizeNode(node, &fitTranslated);
}

// Dimensions of 0 x 0 mean the label has no box. When only one side is 0, fittedFontSize returns
// the size unchanged, so the label is left alone as well.
void KQCCBDialog::FitLabel(engine::SystemFontLabel* label) {
    const engine::Size box = label->dimensions();
    if (box.width == 0 && box.height == 0) {
        return;
    }
    const float size = label->fontSize();
    const float fitted = fittedFontSize(label->string(), label->font(), size, box);
    if (fitted < size) {
        label->setFontSize(fitted);
    }
}

// Each state has its own title, size and background, so the sizes may differ afterwards. A state
// without a background has no box to fit and keeps its size. The measuring uses the default font.
void KQCCBDialog::FitButtonTitles(engine::Button* button) {
    for (int state : kButtonStates) {
        const engine::NinePatch* background = button->backgroundForState(state);
        if (!background) {
            continue;
        }
        const float size = button->titleFontSizeForState(state);
        const float fitted =
            fittedFontSize(button->titleForState(state), engine::SystemFontLabel::kDefaultFont,
                           size, background->preferredSize());
        if (fitted < size) {
            button->setTitleFontSizeForState(fitted, state);
        }
    }
}

void KQCCBDialog::DispatchOnFriendChanged() {
    VisitCachedDialogs(&KQCCBDialog::OnFriendChanged);
}

void KQCCBDialog::DispatchOnLoginSuccess() {
    VisitCachedDialogs(&KQCCBDialog::OnLoginSuccess);
}

void KQCCBDialog::DispatchOnUserDataSynchronized() {
    VisitCachedDialogs(&KQCCBDialog::OnUserDataSynchronized);
}

void KQCCBDialog::Initialize() {
    RegisterNodeClassLoaders(engine::LoaderRegistry::shared());
}

void KQCCBDialog::Finalize() {
    engine::LoaderRegistry::shared().purge();
}

KQCCBDialog* KQCCBDialog::LoadAnyIntoCurrentScene(const char* who, const std::string& sceneFile) {
    GameBaseScene* scene = CurrentScene();
    if (!scene) {
        QorLog(2, "%s: no scene to show %s on", who, sceneFile.c_str());
        return nullptr;
    }
    return scene->loadFromFile(sceneFile);
}

// The result is not retained, so use it at once and do not store it across scene changes.
GameBaseScene* KQCCBDialog::CurrentScene() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    // Every scene the runtime is handed is one of ours.
    return runtime ? dynamic_cast<GameBaseScene*>(runtime->GetCurrentScene()) : nullptr;
}

// The pointers passed in name virtual methods, so the call reaches each dialog's override. Without
// a scene the notification is dropped, not kept for later.
void KQCCBDialog::VisitCachedDialogs(void (KQCCBDialog::*operation)()) {
    if (GameBaseScene* scene = CurrentScene()) {
        scene->visitAllCcbDialog(operation);
    }
}
