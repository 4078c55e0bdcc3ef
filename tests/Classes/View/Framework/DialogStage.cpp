#include "DialogStage.h"

#include <algorithm>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "engine/app/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenes/LayerKindLoader.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/PropertyValue.h"
#include "engine/scenes/SceneReader.h"

namespace view_testing {

namespace {

constexpr const char* kSoundTable = R"({"objects": [
    {"name": "button", "file": "button.mp3"},
    {"name": "star", "file": "star.mp3"},
    {"name": "window", "file": "window.mp3"}
]})";

template <class T>
class DialogLoader : public engine::LayerKindLoader {
public:
    engine::Node* createNode() override { return T::create(); }
};

// Particle systems in scene files, with their "duration" in seconds (-1 endless).
class ParticleLoader : public engine::NodeKindLoader {
public:
    engine::Node* createNode() override { return engine::ParticleSystem::create(); }
    bool applyProperty(engine::Node* node, const std::string& name,
                       const engine::PropertyValue& value) override {
        if (name == "duration") {
            static_cast<engine::ParticleSystem*>(node)->setDuration(value.number().value_or(-1));
            return true;
        }
        return NodeKindLoader::applyProperty(node, name, value);
    }
};

}  // namespace

bool RecordingDialog::removeInConstructor = false;
bool RecordingDialog::removeInAfterCreate = false;

RecordingDialog* RecordingDialog::create() {
    return initialised(new RecordingDialog());
}

RecordingDialog::RecordingDialog() {
    m_bRemoveOnDisappear = removeInConstructor;
}

void RecordingDialog::AfterCreate() {
    record("AfterCreate");
    if (removeInAfterCreate) {
        m_bRemoveOnDisappear = true;
    }
}

void RecordingDialog::OnEnableInput(bool enable) {
    record(enable ? "OnEnableInput 1" : "OnEnableInput 0");
    KQCCBDialog::OnEnableInput(enable);
}

std::vector<std::string>& RecordingDialog::journal() {
    static std::vector<std::string> entries;
    return entries;
}

void RecordingDialog::record(const std::string& what) const {
    journal().push_back(GetFileName() + " " + what);
}

KQCCBDialog* StackScene::getTopDialog() {
    return stack.empty() ? nullptr : stack.back();
}

bool StackScene::isInActiveStack(KQCCBDialog* dialog) {
    return std::ranges::find(stack, dialog) != stack.end();
}

KQCCBDialog* StackScene::popDialog() {
    if (stack.empty()) {
        return nullptr;
    }
    KQCCBDialog* top = stack.back();
    top->ActionOnTopDialogBeforeBePopped();
    stack.pop_back();
    if (!stack.empty()) {
        stack.back()->ActionAfterBecomingTopDialog();
    }
    return top;
}

void StackScene::removeCachedDialog(const std::string& path) {
    std::erase_if(cache, [&](const auto& entry) { return entry.first == path; });
}

void StackScene::visitAllCcbDialog(void (KQCCBDialog::*operation)()) {
    for (const auto& [path, dialog] : cache) {
        (dialog.get()->*operation)();
    }
}

void StackScene::push(KQCCBDialog* dialog) {
    if (isInActiveStack(dialog)) {
        return;
    }
    if (!stack.empty()) {
        stack.back()->ActionOnTopDialogBeforePushAnother();
    }
    dialog->ActionBeforeBecomingTopDialog();
    stack.push_back(dialog);
    dialog->OnPushStack();
}

KQCCBDialog* StackScene::cached(const std::string& path) const {
    for (const auto& [key, dialog] : cache) {
        if (key == path) {
            return dialog.get();
        }
    }
    return nullptr;
}

bool RecordingIntroManager::PressButton(const std::string& buttonName) {
    heard.push_back("PressButton " + buttonName);
    return false;
}

bool RecordingIntroManager::OnDialogShow(const std::string& dialogName) {
    heard.push_back("OnDialogShow " + dialogName);
    return false;
}

void DialogStage::SetUp() {
    LocalizationFixture::SetUp();
    RecordingDialog::journal().clear();
    RecordingDialog::removeInConstructor = false;
    RecordingDialog::removeInAfterCreate = false;

    auto recorder = std::make_unique<engine::RecordingSoundEngine>();
    m_pSound = recorder.get();
    engine::SoundEngine::setShared(std::move(recorder));
    for (const char* sound : {"button", "star", "window", "play", "wait", "event_play",
                              "event_wait"}) {
        asset(std::string("origin/sound/") + sound + ".mp3", sound);
    }
    std::vector<std::pair<std::string, std::string>> english;
    for (const auto& [key, value] : m_vGerman) {
        english.emplace_back(key, key);
    }
    installPackage({{"tables/sound.json", kSoundTable},
                    {"tables/locale/english.json", testing_support::KeyValueText(english)},
                    {"tables/locale/german.json", testing_support::KeyValueText(m_vGerman)}});
    KQAudioManager::Initialize(std::make_shared<KQGameConfig>());
    KQAudioManager::Update(0);

    auto surface = std::make_unique<engine::Surface>();
    surface->setFrameSize(640, 960);
    surface->setDesignResolution(320, 480, engine::Surface::Fit::ShowAll);
    engine::Director::shared().setSurface(std::move(surface));
    m_pScene = engine::Scene::create();
    engine::Director::shared().runFirstScene(m_pScene);
    frames(1);
    m_pSound->clearRecords();

    engine::LoaderRegistry& loaders = engine::LoaderRegistry::shared();
    loaders.add("KQCCBDialog", engine::autoreleased(new DialogLoader<KQCCBDialog>()));
    loaders.add("RecordingDialog", engine::autoreleased(new DialogLoader<RecordingDialog>()));
    loaders.add("ParticleSystem", engine::autoreleased(new ParticleLoader()));

    m_pRuntime = std::make_unique<testing_support::FakeGameRuntimeScope>();
    m_pRuntime->runtime->currentScene = &m_kStack;
    m_pRuntime->runtime->introManager = m_pIntro;
}

void DialogStage::TearDown() {
    for (const auto& [path, dialog] : m_kStack.cache) {
        dialog->RemoveMyself();
    }
    m_kStack.cache.clear();
    m_kStack.stack.clear();
    m_pRuntime.reset();
    KQAudioManager::Finalize();
    LocalizationFixture::TearDown();
}

void DialogStage::sceneFile(const std::string& name, const std::string& json) const {
    asset(name, json);
}

KQCCBDialog* DialogStage::load(const std::string& path) {
    KQCCBDialog* dialog = m_kStack.cached(path);
    if (!dialog) {
        engine::SceneReader reader;
        dialog = dynamic_cast<KQCCBDialog*>(
            reader.readFile(path, nullptr, engine::Director::shared().windowSize()));
        if (!dialog) {
            ADD_FAILURE() << "no dialog in " << path;
            return nullptr;
        }
        dialog->SetupDialog(path, reader.timelineManager());
        m_kStack.cache.emplace_back(path, engine::Rc<KQCCBDialog>(dialog));
    }
    const engine::Rc<KQCCBDialog> kept(dialog);
    dialog->removeFromParent(false);
    m_pScene->addChild(dialog, dialog->zOrder());
    dialog->PlayDefaultAnimation();
    dialog->AfterSetup();
    return dialog;
}

void DialogStage::frames(int count) {
    for (int i = 0; i < count; ++i) {
        KQAudioManager::Update(kFrame);
        engine::Director::shared().mainLoop(kFrame);
    }
}

std::vector<std::string> DialogStage::playedEffects() const {
    std::vector<std::string> played;
    for (const engine::SoundRecord& record : m_pSound->records()) {
        if (record.op == "playEffect") {
            played.push_back(record.path);
        }
    }
    return played;
}

std::string DialogStage::soundFile(const std::string& name) const {
    return writable("sound/" + name + ".mp3");
}

}  // namespace view_testing
