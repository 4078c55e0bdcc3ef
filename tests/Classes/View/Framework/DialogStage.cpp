/*
 * Puts up the surroundings a scene-file dialog needs and records what it does there. SetUp writes
 * sound files and package tables, starts the audio manager, runs an empty scene, registers the
 * loaders and then adds a StackScene to that scene, which enters it. Dialogs loaded through the
 * stack note their hooks in one static journal that outlives them, and the tutorial manager keeps
 * its own list. Time moves when frames() is called, which steps audio and director together, so a
 * test decides exactly how far a timeline or fade has run.
 */
#include "DialogStage.h"

#include <fstream>
#include <sstream>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "engine/app/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/PropertyValue.h"
#include "engine/text/Label.h"

namespace view_testing {

namespace {

constexpr const char* kSoundTable = R"({"objects": [
    {"name": "button", "file": "button.mp3"},
    {"name": "star", "file": "star.mp3"},
    {"name": "window", "file": "window.mp3"}
]})";

// Particle systems in scene files, with their "duration" in seconds (-1 endless).
class ParticleLoader : public engine::NodeKindLoader {
public:
    engine::Node* createNode() override { return engine::ParticleSystem::create(); }
    bool applyProperty(engine::Node* node, const std::string& name,
                       const engine::PropertyValue& value) override {
        if (name == "duration") {
            // A duration that is not a number counts as -1, an endless system.
            static_cast<engine::ParticleSystem*>(node)->setDuration(value.number().value_or(-1));
            return true;
        }
        return NodeKindLoader::applyProperty(node, name, value);
    }
};

}  // namespace

// Static because a dialog's constructor and AfterCreate run inside the load, before a test holds
// any pointer to set a member through.
bool RecordingDialog::removeInConstructor = false;
bool RecordingDialog::removeInAfterCreate = false;

RecordingDialog* RecordingDialog::create() {
    return initialised(new RecordingDialog());
}

RecordingDialog::RecordingDialog() {
    m_bRemoveOnDisappear = removeInConstructor;
}

void RecordingDialog::AfterCreate() {
    // With the title as localised by then, when the file has one.
    auto* title = GetNodeHelper().TryGetVar("m_pTitle");
    // The cast gives null both for a missing member and for one that is no label; either way the
    // entry is the bare "AfterCreate".
    auto* label = dynamic_cast<engine::Label*>(title);
    record(label ? "AfterCreate " + label->string() : std::string("AfterCreate"));
    if (removeInAfterCreate) {
        m_bRemoveOnDisappear = true;
    }
}

void RecordingDialog::OnEnableInput(bool enable) {
    record(enable ? "OnEnableInput 1" : "OnEnableInput 0");
    // The one recorded hook that also runs the base version, since input really has to switch; the
    // entry is written first.
    KQCCBDialog::OnEnableInput(enable);
}

std::vector<std::string>& RecordingDialog::journal() {
    static std::vector<std::string> entries;
    return entries;
}

void RecordingDialog::record(const std::string& what) const {
    journal().push_back(GetFileName() + " " + what);
}

StackScene* StackScene::create() {
    auto* scene = new StackScene;
    // A failed set-up releases the object here, so the caller gets null and has nothing to free.
    if (!scene->doAfterCreate()) {
        scene->release();
        return nullptr;
    }
    return scene;
}

std::string DialogScene(const std::string& className) {
    // The class name is spliced in unescaped, so it must hold no quote or backslash.
    return R"({"format": "scene/1", "autoPlay": "Appear",
  "timelines": [{"name": "Appear", "duration": 0.5}, {"name": "Disappear", "duration": 0.25}],
  "root": {"class": ")" +
           className + R"(", "kind": "layer",
    "tracks": {"Appear": {"scale": [[0, 0.5], [0.5, 1]]}}}})";
}

void Tap(engine::Point point) {
    // Both calls use touch id 1, which makes the release end this same press. No frame passes
    // between them.
    engine::TouchDispatcher::shared().began(1, point);
    engine::TouchDispatcher::shared().ended(1, point);
}

bool RecordingIntroManager::PressButton(const std::string& buttonName) {
    // Buttons and dialogs go into one list, which keeps their order relative to each other.
    heard.push_back("PressButton " + buttonName);
    return false;
}

bool RecordingIntroManager::OnDialogShow(const std::string& dialogName) {
    heard.push_back("OnDialogShow " + dialogName);
    return false;
}

void DialogStage::SetUp() {
    LocalizationFixture::SetUp();
    // The journal and both flags are static and would otherwise carry over from the test before.
    RecordingDialog::journal().clear();
    RecordingDialog::removeInConstructor = false;
    RecordingDialog::removeInAfterCreate = false;

    auto recorder = std::make_unique<engine::RecordingSoundEngine>();
    // The pointer is taken before the move: the shared engine slot owns the recorder, and m_pSound
    // just looks at it.
    m_pSound = recorder.get();
    engine::SoundEngine::setShared(std::move(recorder));
    for (const char* sound :
         {"button", "star", "window", "play", "wait", "event_play", "event_wait"}) {
        asset(std::string("origin/sound/") + sound + ".mp3", sound);
    }
    std::vector<std::pair<std::string, std::string>> english;
    for (const auto& [key, value] : m_vGerman) {
        // English texts are their own keys: a German pair "title", "Titel" gives the English pair
        // "title", "title".
        english.emplace_back(key, key);
    }
    // The map's insert leaves existing keys alone, so a test's own "tables/sound.json" wins over
    // kSoundTable. Such entries must be set before SetUp runs.
    std::map<std::string, std::string> package = m_mPackageEntries;
    package.insert({{"tables/sound.json", kSoundTable},
                    {"tables/locale/english.json", testing_support::KeyValueText(english)},
                    {"tables/locale/german.json", testing_support::KeyValueText(m_vGerman)}});
    installPackage(package);
    KQAudioManager::Initialize(std::make_shared<KQGameConfig>());
    KQAudioManager::Update(0);

    auto surface = std::make_unique<engine::Surface>();
    // Twice the design size on both axes, so ShowAll scales by 2 and leaves no borders.
    surface->setFrameSize(640, 960);
    surface->setDesignResolution(320, 480, engine::Surface::Fit::ShowAll);
    engine::Director::shared().setSurface(std::move(surface));
    m_pScene = engine::Scene::create();
    engine::Director::shared().runFirstScene(m_pScene);
    frames(1);
    // Drops whatever set-up recorded; a test then counts its own sounds.
    m_pSound->clearRecords();

    engine::LoaderRegistry& loaders = engine::LoaderRegistry::shared();
    loaders.add("KQCCBDialog", engine::autoreleased(new DialogLoader<KQCCBDialog>()));
    loaders.add("RecordingDialog", engine::autoreleased(new DialogLoader<RecordingDialog>()));
    loaders.add("ParticleSystem", engine::autoreleased(new ParticleLoader()));

    // The runtime must exist before the stack scene enters, because on entering that scene becomes
    // the runtime's currentScene.
    m_pRuntime = std::make_unique<testing_support::FakeGameRuntimeScope>();
    m_pRuntime->runtime->introManager = m_pIntro;
    m_pStack = engine::Rc<StackScene>(StackScene::create());
    m_pScene->addChild(m_pStack.get());
}

void DialogStage::TearDown() {
    // Roughly the reverse of SetUp: the stage lets go of the stack while the runtime is still
    // there.
    m_pStack.reset();
    m_pRuntime.reset();
    KQAudioManager::Finalize();
    LocalizationFixture::TearDown();
}

void DialogStage::sceneFile(const std::string& name, const std::string& json) const {
    asset(name, json);
}

void DialogStage::copyGameAsset(const std::string& name, const std::string& copyName) const {
    std::ifstream file(std::string(KQ_DEMO_ASSET_ROOT) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    asset(copyName.empty() ? name : copyName, bytes.str());
}

void DialogStage::leave() {
    engine::Director::shared().replaceScene(engine::Scene::create());
    // The director swaps scenes in its next frame, so one has to run before the old scene is gone.
    // m_pStack still holds the layer afterwards, but nothing here holds m_pScene, hence the null.
    frames(1);
    m_pScene = nullptr;
}

void DialogStage::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Each step is 1/60 s for both, so frames(30) covers the 0.5 s "Appear" of DialogScene.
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
    // Sounds are stored under "origin/sound/" but played from the writable folder, so this is the
    // path to compare with playedEffects().
    return writable("sound/" + name + ".mp3");
}

}  // namespace view_testing
