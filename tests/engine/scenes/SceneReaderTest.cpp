/*
 * Drives SceneReader from JSON bytes to a finished node graph and checks what comes out:
 * properties, z order, timelines, bound members, resolved handlers and log lines. Fake dialogs,
 * buttons and an owner write each call they get into one shared journal, so the order of calls
 * across objects can be compared as a single list. Small scene files are written as assets by the
 * tests themselves, next to the Sample and Strip files that SetUp provides. A refused file must
 * give null, one error line, no call in the journal and no object left alive, which the table of
 * failure cases checks for each way to fail.
 */
#include "engine/scenes/SceneReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/EngineLog.h"
#include "engine/EngineReset.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/scenes/LayerKindLoader.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/MemberBinder.h"
#include "engine/scenes/TimelineManager.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/FreshEngineFixture.h"
#include "support/Engine/SceneFakes.h"

namespace {

using testing_support::CallJournal;
using testing_support::FakeDialog;
using testing_support::FakeSceneOwner;

// A file whose root dialog has a first child bound to the owner, then the given child.
std::string DialogWith(const std::string& child, const std::string& timelines = "[]") {
    // The bound node always comes first, so the given child is root.children[1], the place that
    // the expected lines name. That first child is also good in itself: if the reader bound
    // members before it had checked the whole file, the owner would hear of it even when the
    // second child is refused. A comma precedes the child, so it must be a JSON value and not an
    // empty string.
    return R"({"format": "scene/1", "timelines": )" + timelines +
           R"(, "root": {"class": "FakeDialog", "kind": "layer", "children": [
                {"class": "Node", "kind": "node", "member": {"name": "m_pFirst", "target": "owner"}}, )" +
           child + "]}}";
}

const char* const kPlainChild = R"({"class": "Node", "kind": "node"})";

class SceneReaderTest : public testing_support::FreshEngineFixture {
protected:
    // The base is set up first, as the fakes are registered with the engine it prepares. The owner
    // gets the same journal as the fake classes, which puts its calls in one sequence with those
    // of the dialogs. Strip.ccbi is needed as well because the sample includes it as a sub-file.
    void SetUp() override {
        FreshEngineFixture::SetUp();
        testing_support::RegisterFakeSceneClasses(m_journal);
        m_owner = engine::Rc<FakeSceneOwner>(FakeSceneOwner::create(m_journal));
        asset("Sample.ccbi", testing_support::SceneFile("Sample.ccbi"));
        asset("Strip.ccbi", testing_support::SceneFile("Strip.ccbi"));
    }
    void TearDown() override {
        // The owner is an engine object, so it is released before the base class tears the engine
        // down.
        m_owner.reset();
        FreshEngineFixture::TearDown();
    }

    std::vector<testing_support::LogLine> linesAt(int level) const { return m_log.linesAt(level); }

    // Constructed with the fixture, before SetUp runs, so lines logged while the classes are
    // registered and the assets written are captured too.
    testing_support::EngineLogCapture m_log;
    std::shared_ptr<CallJournal> m_journal = testing_support::NewCallJournal();
    engine::Rc<FakeSceneOwner> m_owner;
};

TEST_F(SceneReaderTest, TheSampleBecomesItsGraphWithEveryPropertyApplied) {
    engine::SceneReader reader;
    // The size is that of the container: the root dialog, a layer, takes 320x480 as its content
    // size, and sizes and positions below it follow from there.
    engine::Node* root = reader.readFile("Sample.ccbi", m_owner.get(), {320, 480});
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(linesAt(engine::kLogError).empty());
    auto* dialog = dynamic_cast<FakeDialog*>(root);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->contentSize(), (engine::Size{320, 480}));
    EXPECT_TRUE(dialog->isTouchEnabled());
    EXPECT_EQ(dialog->tag(), 1);

    EXPECT_FLOAT_EQ(dialog->custom.at("m_fAlphaThreshold").asFloat(), 0.5f);
    EXPECT_EQ(dialog->custom.at("m_iCount").asInt(), -3);
    EXPECT_TRUE(dialog->custom.at("m_bShown").asBool());
    EXPECT_EQ(dialog->custom.at("m_strTitle").asString(), "Hello");
    // The class does not take this property. It is not stored, the read goes on, and the only
    // trace is the warning checked at the end of this test.
    EXPECT_EQ(dialog->custom.count("notMine"), 0u);

    // By z, ties in file order.
    const std::vector<engine::Node*>& children = root->children();
    // These are places in z order, not in the file. The button is children()[5] here, while the
    // log line at the end calls it root.children[6], because messages count entries as the file
    // lists them.
    ASSERT_EQ(children.size(), 7u);
    engine::Node* shade = children[0];
    engine::Node* percent = children[1];
    engine::Node* strip = children[2];
    engine::Node* listening = children[3];
    engine::Node* layer = children[4];
    auto* button = dynamic_cast<testing_support::FakeButton*>(children[5]);
    engine::Node* plain = children[6];

    EXPECT_EQ(plain->className(), "Node");
    EXPECT_EQ(plain->position(), (engine::Point{10, 20}));
    EXPECT_EQ(plain->contentSize(), (engine::Size{30, 40}));
    EXPECT_EQ(plain->anchor(), (engine::Point{0.5f, 1}));
    EXPECT_EQ(plain->scaleX(), 2);
    EXPECT_EQ(plain->scaleY(), 3);
    EXPECT_EQ(plain->rotation(), 90);
    EXPECT_EQ(plain->skewX(), 5);
    EXPECT_EQ(plain->skewY(), 6);
    EXPECT_FALSE(plain->isVisible());
    EXPECT_EQ(plain->tag(), 7);
    EXPECT_EQ(plain->zOrder(), 2);
    EXPECT_FALSE(plain->isAnchoredPositioning());

    // Against the parent's 320x480, x 160 is a half and y 120 a quarter; the size 160x48 is a half
    // of the width and a tenth of the height.
    EXPECT_EQ(percent->position(), (engine::Point{160, 120}));
    EXPECT_EQ(percent->contentSize(), (engine::Size{160, 48}));
    EXPECT_EQ(percent->scaleX(), 2);
    EXPECT_EQ(percent->scaleY(), 2);

    auto* colorLayer = dynamic_cast<engine::ColorLayer*>(shade);
    ASSERT_NE(colorLayer, nullptr);
    EXPECT_EQ(colorLayer->color(), (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(colorLayer->opacity(), 150);
    EXPECT_EQ(colorLayer->contentSize(), (engine::Size{100, 60}));
    EXPECT_FALSE(colorLayer->isTouchEnabled());

    // The sub-file's root in its entry's place, with the entry's properties and its own timelines.
    auto* stripDialog = dynamic_cast<FakeDialog*>(strip);
    ASSERT_NE(stripDialog, nullptr);
    EXPECT_EQ(strip->tag(), 2);
    EXPECT_EQ(strip->position(), (engine::Point{160, 40}));
    EXPECT_EQ(strip->contentSize(), (engine::Size{200, 50}));
    // The manager of a file's timelines hangs on that file's root as its user object. This is how
    // a sub-file's timelines are reached, since the reader hands out only the manager of the file
    // it was asked to read.
    auto* stripTimelines = dynamic_cast<engine::TimelineManager*>(strip->userObject());
    ASSERT_NE(stripTimelines, nullptr);
    EXPECT_EQ(stripTimelines->root(), strip);
    EXPECT_EQ(stripTimelines->names(), std::vector<std::string>{"Shine"});
    ASSERT_EQ(strip->children().size(), 2u);
    // A layer fills its parent.
    EXPECT_EQ(strip->children()[0]->contentSize(), (engine::Size{200, 50}));

    EXPECT_EQ(listening->tag(), 20);
    ASSERT_EQ(listening->children().size(), 1u);
    EXPECT_EQ(listening->children()[0]->tag(), 21);
    EXPECT_EQ(layer->contentSize(), (engine::Size{160, 240}));

    engine::TimelineManager* timelines = reader.timelineManager();
    ASSERT_NE(timelines, nullptr);
    EXPECT_EQ(root->userObject(), timelines);
    EXPECT_EQ(timelines->root(), root);
    EXPECT_EQ(timelines->names(), (std::vector<std::string>{"Appear", "Disappear"}));
    EXPECT_EQ(timelines->autoPlayName(), "Appear");
    EXPECT_TRUE(timelines->has("Disappear"));
    // "Shine" belongs to the strip's own manager, so the outer one does not know it, and asking
    // for its duration gives 0 without failing.
    EXPECT_FALSE(timelines->has("Shine"));
    EXPECT_FLOAT_EQ(timelines->duration("Appear"), 0.5f);
    EXPECT_EQ(timelines->duration("Shine"), 0);
    // The auto-play name is only reported. Reading starts no timeline; the caller has to run it.
    EXPECT_EQ(timelines->runningName(), "");

    // Members to the root or the owner (the object asked is the target), listeners children
    // first; a sub-file's own members and listener before its entry's member.
    EXPECT_EQ(*m_journal,
              (CallJournal{"dialog 1 binds m_pSelf FakeDialog", "owner binds m_pPlain Node",
                           "dialog 1 binds m_pPercent Node", "owner binds m_pShade ColorLayer",
                           "dialog 2 binds m_pBar Layer", "owner binds m_pStripOwned Node",
                           "dialog 2 loaded", "dialog 1 binds m_pStrip FakeDialog", "21 loaded",
                           "20 loaded", "owner resolves control onUp",
                           "dialog 1 resolves control noneDown", "dialog 1 resolves menu onOk",
                           "dialog 1 binds m_pButton FakeButton", "dialog 1 loaded"}));
    // Handlers resolved by their targets; an empty answer leaves none.
    ASSERT_NE(button, nullptr);
    // Drops the lines of the read, so that what follows holds only the clicks.
    m_journal->clear();
    button->click(button);
    button->events.at("touchUpInside")(button);
    EXPECT_EQ(*m_journal, (CallJournal{"onOk clicked", "onUp clicked"}));
    // The event is present but its function is empty: at() would throw if the key were missing.
    // Code that fires events therefore has to test the function before calling it.
    EXPECT_FALSE(button->events.at("touchDown"));
    EXPECT_EQ(dialog->members.at("m_pPercent"), percent);
    EXPECT_EQ(dialog->members.at("m_pStrip"), strip);
    EXPECT_EQ(m_owner->members.at("m_pPlain"), plain);
    EXPECT_EQ(m_owner->members.at("m_pStripOwned"), strip->children()[1]);
    EXPECT_EQ(stripDialog->members.at("m_pBar"), strip->children()[0]);
    // One target for each member bound: m_pSelf, m_pPercent, m_pStrip and m_pButton make four for
    // the dialog, and m_pPlain, m_pShade and m_pStripOwned three for the owner. Resolving handlers
    // adds none.
    EXPECT_EQ(dialog->targets, (std::vector<engine::Object*>(4, dialog)));
    EXPECT_EQ(m_owner->targets, (std::vector<engine::Object*>(3, m_owner.get())));

    EXPECT_EQ(linesAt(engine::kLogWarning),
              (std::vector<testing_support::LogLine>{
                  {engine::kLogWarning,
                   "scene file \"Sample.ccbi\" entry root: custom property "
                   "\"notMine\" not taken by class \"FakeDialog\""}}));
    // A handler that its target does not know is only information, one level below the warning for
    // a custom property that was not taken.
    EXPECT_EQ(linesAt(engine::kLogInfo),
              (std::vector<testing_support::LogLine>{
                  {engine::kLogInfo,
                   "scene file \"Sample.ccbi\" entry root.children[6]: no control "
                   "handler \"noneDown\""}}));
}

TEST_F(SceneReaderTest, WithoutAnOwnerOwnerMembersAreSkipped) {
    engine::SceneReader reader;
    // The fixture's owner exists but is not passed, so nothing may reach it. The file must still
    // read: a missing owner is no error, even though the sample names it as a target.
    ASSERT_NE(reader.readFile("Sample.ccbi", nullptr, {320, 480}), nullptr);
    for (const std::string& line : *m_journal) {
        EXPECT_FALSE(line.starts_with("owner")) << line;
    }
    EXPECT_TRUE(m_owner->members.empty());
}

// A dialog (tag 1) holding a strip (a dialog of tag 2) whose subtree names "enclosing": the
// strip takes the members and handlers below it, past a plain node; the dialog those above it.
TEST_F(SceneReaderTest, EnclosingNamesTheNearestBinderAboveTheEntryInItsFile) {
    // None of the entries gives a z order, so children() follows the file: the plain node is 0,
    // the strip 1 and the sub-file's root 2.
    asset("Host.ccbi", R"({"format": "scene/1", "root": {"class": "FakeDialog", "kind": "layer",
        "props": {"tag": 1}, "children": [
          {"class": "Node", "kind": "node", "member": {"name": "m_pTop", "target": "enclosing"}},
          {"class": "FakeDialog", "kind": "layer", "props": {"tag": 2},
           "member": {"name": "m_pStrip", "target": "root"}, "children": [
             {"class": "Node", "kind": "node", "children": [
               {"class": "Node", "kind": "node",
                "member": {"name": "m_pDeep", "target": "enclosing"}}]},
             {"class": "FakeButton", "kind": "node",
              "props": {"onClick": {"name": "onRow", "target": "enclosing"}},
              "member": {"name": "m_pRow", "target": "enclosing"}}]},
          {"class": "SubFile", "kind": "subFile", "file": "Inner.ccbi"}]}})");
    asset("Inner.ccbi", R"({"format": "scene/1", "root": {"class": "FakeDialog", "kind": "layer",
        "props": {"tag": 3}, "children": [
          {"class": "Node", "kind": "node", "member": {"name": "m_pInner", "target": "enclosing"}}]}})");
    engine::SceneReader reader;
    auto* host = dynamic_cast<FakeDialog*>(reader.readFile("Host.ccbi", m_owner.get(), {320, 480}));
    ASSERT_NE(host, nullptr);
    auto* strip = dynamic_cast<FakeDialog*>(host->children()[1]);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(host->members.at("m_pTop"), host->children()[0]);
    EXPECT_EQ(host->members.at("m_pStrip"), strip);
    EXPECT_EQ(strip->members.at("m_pDeep"), strip->children()[0]->children()[0]);
    EXPECT_EQ(strip->members.at("m_pRow"), strip->children()[1]);
    // The three counts are added so that one check shows that no member meant for the strip or for
    // the inner dialog has also reached the host.
    EXPECT_EQ(host->members.count("m_pDeep") + host->members.count("m_pRow") +
                  host->members.count("m_pInner"),
              0u);
    // Two entries for the two members below the strip, m_pDeep and m_pRow. The strip itself is the
    // target in both, although the host above it binds members too.
    EXPECT_EQ(strip->targets, (std::vector<engine::Object*>(2, strip)));
    // Inside a sub-file the enclosing node is found in the sub-file alone.
    auto* inner = dynamic_cast<FakeDialog*>(host->children()[2]);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->members.at("m_pInner"), inner->children()[0]);

    // The handler was resolved during the read, so this has to be looked up before the journal is
    // cleared for the click.
    EXPECT_NE(std::ranges::find(*m_journal, "dialog 2 resolves menu onRow"), m_journal->end());
    m_journal->clear();
    auto* row = dynamic_cast<testing_support::FakeButton*>(strip->children()[1]);
    ASSERT_NE(row, nullptr);
    row->click(row);
    EXPECT_EQ(*m_journal, CallJournal{"onRow clicked"});
    EXPECT_TRUE(linesAt(engine::kLogWarning).empty());
}

// A star file included twice calls, through "enclosing", the binder above each copy in the
// including file: the strip (tag 2) past a plain node, the dialog (tag 1) for the other. Read
// on its own, or once moved out of its strip, the star has nothing above it: logged, skipped.
TEST_F(SceneReaderTest, AnEnclosingTimelineCallbackNamesTheBinderAboveTheSubFile) {
    asset("Star.ccbi", R"({"format": "scene/1", "timelines": [{"name": "Appear", "duration": 0.3,
        "callbacks": [{"time": 0.2, "name": "onStar", "target": "enclosing"}]}],
        "root": {"class": "Node", "kind": "node"}})");
    asset("Bar.ccbi", R"({"format": "scene/1", "root": {"class": "FakeDialog", "kind": "layer",
        "props": {"tag": 1}, "children": [
          {"class": "FakeDialog", "kind": "layer", "props": {"tag": 2}, "children": [
            {"class": "Node", "kind": "node", "children": [
              {"class": "SubFile", "kind": "subFile", "file": "Star.ccbi"}]}]},
          {"class": "SubFile", "kind": "subFile", "file": "Star.ccbi"}]}})");
    engine::SceneReader reader;
    // The graph is held by a reference of our own because the same reader goes on to read another
    // file, and nodes of this one are still used after that.
    engine::Rc<engine::Node> bar(reader.readFile("Bar.ccbi", m_owner.get(), {320, 480}));
    ASSERT_NE(bar.get(), nullptr);
    // The way down is strip, plain node, star. The plain node binds nothing, so the search for a
    // binder has to pass over it.
    engine::Node* inStrip = bar->children()[0]->children()[0]->children()[0];
    engine::Node* onBar = bar->children()[1];
    // A sub-file's manager is the user object of its root, which here is the star node itself.
    const auto timelines = [](engine::Node* node) {
        return dynamic_cast<engine::TimelineManager*>(node->userObject());
    };
    m_journal->clear();
    // The callback lies at 0.2 s, yet its line is in the journal without a frame having run: the
    // target is asked for the handler when the timeline starts, not when the callback is due.
    ASSERT_TRUE(timelines(inStrip)->run("Appear"));
    ASSERT_TRUE(timelines(onBar)->run("Appear"));
    EXPECT_EQ(*m_journal, (CallJournal{"dialog 2 resolves onStar", "dialog 1 resolves onStar"}));
    EXPECT_TRUE(linesAt(engine::kLogWarning).empty());

    const std::vector<testing_support::LogLine> skipped{
        {engine::kLogWarning,
         "timeline \"Appear\" callback \"onStar\": no node above the file's root binds members"}};
    m_journal->clear();
    // An owner is passed here as well, but it does not stand in for the missing binder:
    // "enclosing" looks at nodes above the entry only.
    engine::Rc<engine::Node> alone(reader.readFile("Star.ccbi", m_owner.get(), {320, 480}));
    ASSERT_NE(alone.get(), nullptr);
    ASSERT_TRUE(timelines(alone.get())->run("Appear"));
    EXPECT_EQ(linesAt(engine::kLogWarning), skipped);
    // Keeps the star alive between the two calls below; removing it from its parent gives up the
    // parent's reference.
    const engine::Rc<engine::Node> moved(inStrip);
    inStrip->removeFromParent();
    bar->addChild(inStrip);
    ASSERT_TRUE(timelines(inStrip)->run("Appear"));
    // One warning from the star read alone and one from the moved star. The bar is a dialog and
    // binds members, yet putting the star directly under it gives no new binder: moving the node
    // does not start a new search.
    EXPECT_EQ(linesAt(engine::kLogWarning).size(), 2u);
    EXPECT_TRUE(m_journal->empty());
}

TEST_F(SceneReaderTest, AnEnclosingMemberWithNoBinderAboveItIsLoggedAndSkipped) {
    asset("Plain.ccbi", R"({"format": "scene/1", "root": {"class": "Layer", "kind": "layer",
        "children": [{"class": "Node", "kind": "node",
                      "member": {"name": "m_pLost", "target": "enclosing"}}]}})");
    engine::SceneReader reader;
    ASSERT_NE(reader.readFile("Plain.ccbi", m_owner.get(), {320, 480}), nullptr);
    // The owner was available and still got nothing, so an "enclosing" member without a binder
    // does not fall back to it.
    EXPECT_TRUE(m_owner->members.empty());
    EXPECT_EQ(linesAt(engine::kLogWarning),
              (std::vector<testing_support::LogLine>{
                  {engine::kLogWarning,
                   "scene file \"Plain.ccbi\" entry root.children[0]: member "
                   "\"m_pLost\" not bound: no node above it binds members"}}));
}

// A root that notes, for each member it is handed, where the reader says the entry is.
class EntryNotingLayer : public engine::Layer, public engine::MemberBinder {
public:
    static EntryNotingLayer* create() { return initialised(new EntryNotingLayer()); }
    bool bindMember(engine::Object*, const std::string& name, engine::Node*) override {
        // The reader's answer is asked for inside the call because it holds only while a member is
        // being bound; the last check of the test below finds it empty again after the read.
        entries.push_back(name + " at " + engine::SceneReader::memberEntryBeingBound());
        // Reports the member as taken.
        return true;
    }
    std::vector<std::string> entries;
};

class EntryNotingLoader : public engine::LayerKindLoader {
public:
    // The made node is a layer, as a loader of the layer kind must provide; making anything else
    // aborts the read.
    engine::Node* createNode() override { return EntryNotingLayer::create(); }
};

TEST_F(SceneReaderTest, ABinderLearnsWhereTheEntryOfItsMemberIs) {
    engine::LoaderRegistry::shared().add("EntryNoting",
                                         engine::autoreleased(new EntryNotingLoader()));
    asset("Noted.ccbi", R"({"format": "scene/1", "root": {"class": "EntryNoting",
        "kind": "layer", "children": [{"class": "Node", "kind": "node"},
        {"class": "Node", "kind": "node", "member": {"name": "m_pSecond", "target": "root"}}]}})");
    engine::SceneReader reader;
    // Neither an owner nor a size is needed: the only member goes to the root, and nothing here
    // checks sizes.
    auto* root = dynamic_cast<EntryNotingLayer*>(reader.readFile("Noted.ccbi", nullptr, {}));
    ASSERT_NE(root, nullptr);
    // Exactly one entry: the first child names no member and so causes no call. The text has the
    // same form as the start of the reader's log lines, so a binder can use it in messages of its
    // own.
    EXPECT_EQ(root->entries, std::vector<std::string>{
                                 "m_pSecond at scene file \"Noted.ccbi\" entry root.children[1]"});
    EXPECT_EQ(engine::SceneReader::memberEntryBeingBound(), "");
}

TEST_F(SceneReaderTest, TheSameBytesTwiceGiveIndependentGraphs) {
    const std::string bytes = testing_support::SceneFile("Sample.ccbi");
    // One reader serves both reads, which also shows that nothing of the first read leaks into the
    // second.
    engine::SceneReader reader;
    engine::Rc<engine::Node> first(reader.readBytes(bytes, m_owner.get(), {320, 480}, "A.ccbi"));
    // The reader exchanges its manager on the next read, so the first one needs a reference here
    // to be compared and run afterwards.
    engine::Rc<engine::TimelineManager> firstTimelines(reader.timelineManager());
    engine::Rc<engine::Node> second(reader.readBytes(bytes, m_owner.get(), {320, 480}, "A.ccbi"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_NE(firstTimelines.get(), reader.timelineManager());
    EXPECT_EQ(reader.timelineManager()->root(), second.get());
    for (std::size_t i = 0; i < first->children().size(); ++i) {
        EXPECT_NE(first->children()[i], second->children()[i]);
    }
    // The plain node lies at (10, 20) in the sample. Moving the first copy must leave the second
    // where the file put it.
    first->children()[6]->setPosition({1, 1});
    EXPECT_EQ(second->children()[6]->position(), (engine::Point{10, 20}));
    // Running a timeline of the first graph must not start one in the second, so the two managers
    // share no state of play.
    ASSERT_TRUE(firstTimelines->run("Disappear"));
    EXPECT_EQ(reader.timelineManager()->runningName(), "");
}

TEST_F(SceneReaderTest, AReadGraphLivesByItsHoldersAlone) {
    // Taken after SetUp, so the registered loaders and the fixture's owner are already counted,
    // and only what the read makes can change the number.
    const std::size_t before = engine::liveObjectCount();
    {
        // Reader and root live in an inner scope, so both have given up their references when the
        // objects are counted again.
        engine::SceneReader reader;
        engine::Rc<engine::Node> root(reader.readFile("Sample.ccbi", m_owner.get(), {320, 480}));
        ASSERT_TRUE(root);
        // Until the pool is drained it holds references to the new objects as well; draining first
        // leaves only the lasting holders in the counts below.
        engine::AutoreleasePool::current().drain();
        // Ours alone: the timeline manager does not hold its root.
        EXPECT_EQ(root->retainCount(), 1u);
        // The root's user object and the reader.
        EXPECT_EQ(reader.timelineManager()->retainCount(), 2u);
        // The parent, and each of the three tracks of the root's timelines that move it.
        EXPECT_EQ(root->children()[1]->retainCount(), 4u);
        // No track moves this node, so its parent is the only holder.
        EXPECT_EQ(root->children()[6]->retainCount(), 1u);
    }
    // The owner noted members without retaining them: the whole graph is gone.
    EXPECT_EQ(engine::liveObjectCount(), before);
}

TEST_F(SceneReaderTest, UnknownNamesOnlyWarn) {
    // The same misspelt word is tried as a key of the entry and as a property, next to an unknown
    // track. Each place has its own warning, and the read still succeeds. The timeline "Appear"
    // has to be declared, because tracks of an undeclared one are an error and not a warning.
    const std::string bytes = DialogWith(
        R"({"class": "ColorLayer", "kind": "colorLayer", "colour": 1, "props": {"colour": [1, 2, 3]},
            "tracks": {"Appear": {"wobble": [[0, 1]]}}})",
        R"([{"name": "Appear", "duration": 1}])");
    engine::SceneReader reader;
    ASSERT_NE(reader.readBytes(bytes, m_owner.get(), {320, 480}, "Case.ccbi"), nullptr);
    EXPECT_TRUE(linesAt(engine::kLogError).empty());
    const std::string at = "scene file \"Case.ccbi\" entry root.children[1]: ";
    // The whole list is compared, so the order is fixed as well: keys first, then properties, then
    // tracks.
    EXPECT_EQ(
        linesAt(engine::kLogWarning),
        (std::vector<testing_support::LogLine>{
            {engine::kLogWarning, at + "unknown key \"colour\" ignored"},
            {engine::kLogWarning, at + "unknown property \"colour\" of kind colorLayer ignored"},
            {engine::kLogWarning, at + "unknown track \"wobble\" of \"Appear\" ignored"}}));
}

// One way to be refused: the files to write and the single error line they must cause. With no
// files at all, "Case.ccbi" itself is missing.
struct FailureCase {
    const char* name;
    // The files by name; "Case.ccbi" is read.
    std::map<std::string, std::string> files;
    // The error line; one ending in "*" is matched up to it.
    std::string line;
};

// Wraps a plain node in the given number of parents, so the result holds one node more than that:
// Nested(2) is three nodes, each the only child of the one above.
std::string Nested(int depth) {
    std::string entry = kPlainChild;
    for (int i = 0; i < depth; ++i) {
        entry = R"({"class": "Node", "kind": "node", "children": [)" + entry + "]}";
    }
    return entry;
}

// A dialog whose second child includes the given file. The name is pasted into the JSON as it is,
// so it must not contain quotes or backslashes.
std::string Including(const std::string& file) {
    return DialogWith(R"({"class": "SubFile", "kind": "subFile", "file": ")" + file + R"("})");
}

// These strings are built at start-up in the order they stand here; kChild uses kCase and must
// stay below it.
const std::string kCase = "scene file \"Case.ccbi\"";
const std::string kChild = kCase + " entry root.children[1]: ";
const std::string kAppear = R"([{"name": "Appear", "duration": 0.5}])";

// The node at depth 65: the root's second child, then 64 first children down.
std::string DeepLine() {
    // Nested(64) puts 65 nodes under the root, at depths 1 to 65. The first 64 are allowed, so the
    // line has to name the innermost one.
    std::string path = "root.children[1]";
    for (int i = 0; i < 64; ++i) {
        path += ".children[0]";
    }
    return kCase + " entry " + path + ": nests nodes deeper than 64";
}

// Each case breaks one rule and leaves the rest of the file good, so the expected line can come
// only from that rule. Most put the broken entry through DialogWith and expect kChild; faults of
// the file as a whole or of its timelines start with kCase. For a fault inside a sub-file the path
// grows by " > " and the inner file's name at each step, as in Case to B to C.
std::vector<FailureCase> FailureCases() {
    // The two deep cases meet different limits. DialogWith opens three JSON levels and Nested(n)
    // adds 2n + 1, an object and a list for each parent. Nested(64) gives 132 levels, which still
    // parse, so the node limit reports it; Nested(100) gives 204, which the JSON parser refuses
    // first. In the times, 0.6 and 0.7 lie past a duration of 0.5 and -0.1 before the start. The
    // deeper cycle runs Case, B, C, B, so B is the file named as including itself.
    return {
        {"missing file", {}, kCase + ": cannot be read"},
        {"not JSON", {{"Case.ccbi", DialogWith(kPlainChild) + "}"}}, kCase + ": not JSON: *"},
        {"duplicate key",
         {{"Case.ccbi", R"({"format": "scene/1", "format": "scene/1", "root": {}})"}},
         kCase + ": not JSON: *"},
        {"no format",
         {{"Case.ccbi", R"({"root": {"class": "Node", "kind": "node"}})"}},
         kCase + ": has no \"format\""},
        {"another format",
         {{"Case.ccbi", R"({"format": "scene/2", "root": {"class": "Node", "kind": "node"}})"}},
         kCase + ": has a \"format\" other than \"scene/1\""},
        {"no root", {{"Case.ccbi", R"({"format": "scene/1"})"}}, kCase + ": has no \"root\" entry"},
        {"not an entry",
         {{"Case.ccbi", DialogWith("5")}},
         kChild + "is not an entry with a \"class\""},
        {"unknown class",
         {{"Case.ccbi", DialogWith(R"({"class": "KQNope", "kind": "node"})")}},
         kChild + "unknown class \"KQNope\""},
        {"kind mismatch",
         {{"Case.ccbi", DialogWith(R"({"class": "Layer", "kind": "node"})")}},
         kChild + "class \"Layer\" is of kind \"layer\", not of the entry's \"kind\""},
        {"no kind",
         {{"Case.ccbi", DialogWith(R"({"class": "Node"})")}},
         kChild + "class \"Node\" is of kind \"node\", not of the entry's \"kind\""},
        {"wrong property type",
         {{"Case.ccbi",
           DialogWith(R"({"class": "Node", "kind": "node", "props": {"position": "10,20"}})")}},
         kChild + "property \"position\" has the wrong type"},
        {"colour out of range",
         {{"Case.ccbi",
           DialogWith(
               R"({"class": "ColorLayer", "kind": "colorLayer", "props": {"color": [0, 0, 256]}})")}},
         kChild + "property \"color\" has the wrong type"},
        {"number past the range",
         {{"Case.ccbi",
           DialogWith(R"({"class": "Node", "kind": "node", "props": {"rotation": 1e300}})")}},
         kChild + "property \"rotation\" has the wrong type"},
        {"wrong custom type",
         {{"Case.ccbi",
           DialogWith(
               R"({"class": "Node", "kind": "node", "custom": {"m_f": {"type": "float", "value": "a"}}})")}},
         kChild + "custom property \"m_f\" has the wrong type"},
        {"handler of the wrong shape",
         {{"Case.ccbi",
           DialogWith(
               R"({"class": "FakeButton", "kind": "node", "props": {"onClick": {"name": "x", "target": "parent"}}})")}},
         kChild + "property \"onClick\" has the wrong type"},
        {"event without a name",
         {{"Case.ccbi",
           DialogWith(
               R"({"class": "FakeButton", "kind": "node", "props": {"events": [{"event": "touchDown", "target": "root"}]}})")}},
         kChild + "property \"events\" has the wrong type"},
        {"bad member target",
         {{"Case.ccbi",
           DialogWith(
               R"({"class": "Node", "kind": "node", "member": {"name": "m_p", "target": "parent"}})")}},
         kChild + "has a \"member\" without a \"name\" and a \"target\" root, owner or enclosing"},
        {"children not a list",
         {{"Case.ccbi", DialogWith(R"({"class": "Node", "kind": "node", "children": {}})")}},
         kChild + "has \"children\" that are not a list"},
        {"duplicate timeline",
         {{"Case.ccbi",
           DialogWith(kPlainChild,
                      R"([{"name": "A", "duration": 1}, {"name": "A", "duration": 2}])")}},
         kCase + " entry timelines[1]: declares the timeline \"A\" again"},
        {"timeline without duration",
         {{"Case.ccbi", DialogWith(kPlainChild, R"([{"name": "A"}])")}},
         kCase + " entry timelines[0]: is not a timeline with a \"name\" and a \"duration\""},
        {"undeclared track timeline",
         {{"Case.ccbi",
           DialogWith(
               R"({"class": "Node", "kind": "node", "tracks": {"Gone": {"position": [[0, [1, 1]]]}}})",
               kAppear)}},
         kChild + "has tracks of the undeclared timeline \"Gone\""},
        {"undeclared autoPlay",
         {{"Case.ccbi",
           R"({"format": "scene/1", "autoPlay": "Gone", "root": {"class": "Node", "kind": "node"}})"}},
         kCase + " entry autoPlay: names no declared timeline"},
        {"callback after the end",
         {{"Case.ccbi",
           DialogWith(
               kPlainChild,
               R"([{"name": "A", "duration": 0.5, "callbacks": [{"time": 0.6, "name": "x", "target": "root"}]}])")}},
         kCase + " entry timelines[0].callbacks[0]: is a keyframe outside 0..duration"},
        {"callback of another target",
         {{"Case.ccbi",
           DialogWith(
               kPlainChild,
               R"([{"name": "A", "duration": 0.5, "callbacks": [{"time": 0.1, "name": "x", "target": "parent"}]}])")}},
         kCase + " entry timelines[0].callbacks[0]: is not a callback with a \"name\" and a "
                 "\"target\" root, owner or enclosing"},
        {"sound before the start",
         {{"Case.ccbi",
           DialogWith(
               kPlainChild,
               R"([{"name": "A", "duration": 0.5, "sounds": [{"time": -0.1, "file": "a.mp3"}]}])")}},
         kCase + " entry timelines[0].sounds[0]: is a keyframe outside 0..duration"},
        {"track keyframe after the end",
         {{"Case.ccbi",
           DialogWith(
               R"({"class": "Node", "kind": "node", "tracks": {"Appear": {"rotation": [[0.7, 1]]}}})",
               kAppear)}},
         kChild + "track \"rotation\" of \"Appear\" has a keyframe outside 0..duration"},
        {"track keyframe of the wrong type",
         {{"Case.ccbi",
           DialogWith(
               R"({"class": "Node", "kind": "node", "tracks": {"Appear": {"visible": [[0, 1]]}}})",
               kAppear)}},
         kChild + "track \"visible\" of \"Appear\" has a keyframe of the wrong type"},
        {"unknown ease",
         {{"Case.ccbi",
           DialogWith(
               R"({"class": "Node", "kind": "node", "tracks": {"Appear": {"rotation": [[0, 1, "bounce"]]}}})",
               kAppear)}},
         kChild + "track \"rotation\" of \"Appear\" has a keyframe of the wrong type"},
        {"opacity of a node without colour",
         {{"Case.ccbi",
           DialogWith(
               R"({"class": "Node", "kind": "node", "tracks": {"Appear": {"opacity": [[0, 1]]}}})",
               kAppear)}},
         kChild + "track \"opacity\" of \"Appear\" on a node without colour"},
        // Found by fuzzing: the file layer's own refusal made a second line.
        {"sub-file name with a NUL byte",
         {{"Case.ccbi",
           DialogWith(R"({"class": "SubFile", "kind": "subFile", "file": "Strip\u0000.ccbi"})")}},
         kChild + "sub-file \"Strip" + std::string(1, '\0') +
             ".ccbi\" cannot be read: contains a NUL byte"},
        {"sub-file name outside the tree",
         {{"Case.ccbi", Including("../Case.ccbi")}},
         kChild + "sub-file \"../Case.ccbi\" cannot be read: contains \"..\""},
        {"missing sub-file",
         {{"Case.ccbi", Including("Gone.ccbi")}},
         kChild + "sub-file \"Gone.ccbi\" cannot be read"},
        {"sub-file without a file",
         {{"Case.ccbi", DialogWith(R"({"class": "SubFile", "kind": "subFile"})")}},
         kChild + "has no \"file\""},
        {"a root that is a sub-file",
         {{"Case.ccbi",
           R"({"format": "scene/1", "root": {"class": "SubFile", "kind": "subFile", "file": "B.ccbi"}})"},
          {"B.ccbi", Including("Case.ccbi")}},
         kCase + " entry root: a file's root cannot be a sub-file"},
        {"including itself",
         {{"Case.ccbi", Including("Case.ccbi")}},
         kChild + "sub-file \"Case.ccbi\" includes itself"},
        {"including itself deeper",
         {{"Case.ccbi", Including("B.ccbi")},
          {"B.ccbi", Including("C.ccbi")},
          {"C.ccbi", Including("B.ccbi")}},
         kCase + " entry root.children[1] > \"B.ccbi\" entry root.children[1] > \"C.ccbi\" entry "
                 "root.children[1]: sub-file \"B.ccbi\" includes itself"},
        {"failing inside a sub-file",
         {{"Case.ccbi", Including("B.ccbi")},
          {"B.ccbi", DialogWith(R"({"class": "KQNope", "kind": "node"})")}},
         kCase + " entry root.children[1] > \"B.ccbi\" entry root.children[1]: unknown class "
                 "\"KQNope\""},
        {"nested too deep", {{"Case.ccbi", DialogWith(Nested(64))}}, DeepLine()},
        {"nested past the JSON limit",
         {{"Case.ccbi", DialogWith(Nested(100))}},
         kCase + ": not JSON: *"},
    };
}

TEST_F(SceneReaderTest, ANameTheFileLayerRefusesIsOneLine) {
    engine::SceneReader reader;
    // Refused because of its name, before any question of whether the file exists.
    EXPECT_EQ(reader.readFile("../Sample.ccbi", m_owner.get(), {320, 480}), nullptr);
    // Lines of all levels are compared, not just errors, so a second line from the file layer
    // about the same name would fail here.
    EXPECT_EQ(m_log.lines(),
              (std::vector<testing_support::LogLine>{
                  {engine::kLogError,
                   "scene file \"../Sample.ccbi\": cannot be read: contains \"..\""}}));
}

TEST_F(SceneReaderTest, EachFailureGivesNullAndOneLineNamingTheFileAndTheEntry) {
    // The loop resets the engine for each case, so the fixture's owner must be gone before that;
    // each case makes an owner of its own.
    m_owner.reset();
    for (const FailureCase& failure : FailureCases()) {
        SCOPED_TRACE(failure.name);
        engine::resetForTests();
        // Removes the files of the case before, along with the Sample and Strip files of SetUp.
        // Otherwise "missing file" or "missing sub-file" could find something left over.
        std::filesystem::remove_all(m_dir.file("assets"));
        EngineFixture::SetUp();
        // The reset takes the engine back to its start, so the fake classes have to be registered
        // again before a file can name them.
        testing_support::RegisterFakeSceneClasses(m_journal);
        m_journal->clear();
        m_log.clear();
        // The registry's loaders.
        const std::size_t before = engine::liveObjectCount();
        engine::Rc<FakeSceneOwner> owner(FakeSceneOwner::create(m_journal));
        for (const auto& [name, bytes] : failure.files) {
            asset(name, bytes);
        }
        engine::SceneReader reader;
        EXPECT_EQ(reader.readFile("Case.ccbi", owner.get(), {320, 480}), nullptr);
        // A failed read leaves no manager behind either, so a caller cannot run timelines of a
        // graph it never got.
        EXPECT_EQ(reader.timelineManager(), nullptr);
        const std::vector<testing_support::LogLine> errors = linesAt(engine::kLogError);
        // Stops here when the count is wrong, as the checks below index the first line.
        ASSERT_EQ(errors.size(), 1u);
        if (failure.line.ends_with("*")) {
            // Compares the text up to the star only; what follows "not JSON: " is the parser's own
            // wording, which these cases do not fix.
            EXPECT_TRUE(errors[0].text.starts_with(failure.line.substr(0, failure.line.size() - 1)))
                << errors[0].text;
        } else {
            EXPECT_EQ(errors[0].text, failure.line);
        }
        // Nothing of a refused file reaches its owner or its classes.
        EXPECT_TRUE(m_journal->empty()) << (*m_journal)[0];
        // The owner was made after the count was taken, so it has to go before the comparison.
        // Nodes made before the error was found may still be held by the pool, and draining it
        // releases them; anything left beyond that would be a leak.
        owner.reset();
        engine::AutoreleasePool::current().drain();
        EXPECT_EQ(engine::liveObjectCount(), before);
    }
}

}  // namespace
