/*
 * Sets up a running scene with a StackScene in it and a loader that makes JournalDialogs. The
 * loader and the dialogs it makes share the fixture's journal, so the hooks of several dialogs
 * appear there in the order they ran. Tests reach the dialogs through the stack, and leave() swaps
 * the scene while m_stack still holds the old layer.
 */
#include "DialogStage.h"

#include <fstream>
#include <sstream>

#include "engine/app/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scene.h"

namespace testing_support {

namespace {

class JournalDialogLoader : public engine::LayerKindLoader {
public:
    explicit JournalDialogLoader(std::shared_ptr<CallJournal> journal)
        : m_journal(std::move(journal)) {}
    engine::Node* createNode() override { return JournalDialog::create(m_journal); }

private:
    std::shared_ptr<CallJournal> m_journal;
};

}  // namespace

JournalDialog* JournalDialog::create(std::shared_ptr<CallJournal> journal) {
    return initialised(new JournalDialog(std::move(journal)));
}

void JournalDialog::note(const std::string& what) {
    // The file name tells dialogs of the one class apart, as in "A.ccbi pushed" and "B.ccbi
    // pushed".
    m_journal->push_back(GetFileName() + " " + what);
}

StackScene* StackScene::create() {
    auto* scene = new StackScene;
    if (!scene->doAfterCreate()) {
        scene->release();
        return nullptr;
    }
    return scene;
}

std::string DialogScene(const std::string& className, const std::string& children) {
    // Both arguments go into the JSON unescaped: children must be comma-separated objects, and
    // empty text gives "children": [].
    return R"({"format": "scene/1", "autoPlay": "Appear",
  "timelines": [{"name": "Appear", "duration": 0.5}, {"name": "Disappear", "duration": 0.25}],
  "root": {"class": ")" + className + R"(", "kind": "layer",
    "tracks": {"Appear": {"scale": [[0, 0.5], [0.5, 1]]}},
    "children": [)" + children + "]}}";
}

void DialogStage::SetUp() {
    StageFixture::SetUp();
    // The loader takes its own pointer to the journal, so assigning another journal to the fixture
    // later does not redirect the dialogs.
    engine::LoaderRegistry::shared().add("JournalDialog",
                                         engine::autoreleased(new JournalDialogLoader(journal)));
    engine::Scene* next = engine::Scene::create();
    m_stack = engine::Rc<StackScene>(StackScene::create());
    next->addChild(m_stack.get());
    engine::Director::shared().replaceScene(next);
    frames(1);
}

void DialogStage::TearDown() {
    // The layer is let go while the stage is still up, before the base class takes it down.
    m_stack.reset();
    StageFixture::TearDown();
}

std::string DialogStage::gameAsset(const std::string& name) {
    std::ifstream file(std::string(KQ_GAME_ASSET_ROOT) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void Tap(engine::Point point) {
    // Both calls carry touch id 1, which makes them one touch; no frame runs between them.
    engine::TouchDispatcher::shared().began(1, point);
    engine::TouchDispatcher::shared().ended(1, point);
}

void DialogStage::leave() {
    engine::Director::shared().replaceScene(engine::Scene::create());
    frames(1);
}

JournalDialog* DialogStage::dialog(KQCCBDialog* dialog) {
    // Null when the dialog is of another class.
    return dynamic_cast<JournalDialog*>(dialog);
}

}  // namespace testing_support
