/*
 * Stands in for the game's side of scene reading. The registered loaders make the fake nodes, and
 * the handler site answers the reader's bindings and resolutions, writing a line for each into one
 * journal shared by all the fakes. The handlers it returns write to that journal again when they
 * run, so a test can compare the whole order of calls as text.
 */
#include "SceneFakes.h"

#include <fstream>
#include <sstream>

#include "engine/scenes/LayerKindLoader.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/NodeKindLoader.h"
#include "engine/scenes/PropertyValue.h"

namespace testing_support {

namespace {

// The loader of a fake class of the kind that notes in the journal.
template <class KindLoader, class Made>
class JournalingLoader : public KindLoader {
public:
    explicit JournalingLoader(std::shared_ptr<CallJournal> journal)
        : m_journal(std::move(journal)) {}
    // Each node made gets the loader's own journal, so nodes from different loaders note in one
    // sequence.
    engine::Node* createNode() override { return Made::create(m_journal); }

private:
    std::shared_ptr<CallJournal> m_journal;
};

class FakeButtonLoader : public engine::NodeKindLoader {
public:
    engine::Node* createNode() override { return FakeButton::create(); }
    bool applyProperty(engine::Node* node, const std::string& name,
                       const engine::PropertyValue& value) override {
        auto* button = static_cast<FakeButton*>(node);
        if (name == "onClick") {
            const std::optional<engine::MenuHandler> handler = value.menuHandler();
            // An unresolved handler empties click, replacing an earlier one, and the property is
            // then answered as not applied.
            button->click = handler.value_or(nullptr);
            return handler.has_value();
        }
        if (name == "events") {
            for (const engine::PropertyValue& event : value.items()) {
                const std::optional<std::string> kind = event.member("event")->text();
                if (kind != "touchDown" && kind != "touchUpInside") {
                    // Items before the refused one stay stored: touchDown followed by another kind
                    // leaves one entry and answers false.
                    return false;
                }
                // A name that resolves to nothing still makes an entry, with an empty handler,
                // which tells it from an event that was not listed.
                button->events[*kind] = event.controlHandler().value_or(nullptr);
            }
            return true;
        }
        return NodeKindLoader::applyProperty(node, name, value);
    }
};

}  // namespace

engine::MenuHandler FakeHandlerSite::resolveMenuHandler(engine::Object*, const std::string& name) {
    // Noted before the name is judged, so a resolution that yields nothing shows in the journal
    // too.
    journal().push_back(who() + " resolves menu " + name);
    if (name.starts_with("none")) {
        return {};
    }
    // The handler keeps a plain pointer to this site, which must outlive it; the name is copied.
    return [this, name](engine::Node*) { journal().push_back(name + " clicked"); };
}

engine::ControlHandler FakeHandlerSite::resolveControlHandler(engine::Object*,
                                                              const std::string& name) {
    journal().push_back(who() + " resolves control " + name);
    if (name.starts_with("none")) {
        return {};
    }
    return [this, name](engine::Node*) { journal().push_back(name + " clicked"); };
}

bool FakeHandlerSite::bindMember(engine::Object* target, const std::string& name,
                                 engine::Node* node) {
    journal().push_back(who() + " binds " + name + " " + node->className());
    // A second node bound under the same name replaces the first here, while targets grows with
    // every call. The nodes are not owned.
    members[name] = node;
    targets.push_back(target);
    // The answer is false even though the node was noted above.
    return false;
}

engine::TimelineCallback FakeHandlerSite::resolveTimelineCallback(engine::Object*,
                                                                  const std::string& name) {
    journal().push_back(who() + " resolves " + name);
    if (name.starts_with("none")) {
        return {};
    }
    engine::TimelineCallback callback;
    if (name.starts_with("foreign")) {
        // The callback holds the receiver, whose "gone" line comes when the last reference drops
        // and so shows how long it was kept.
        callback.receiver = engine::makeRc<FakeReceiver>(name, m_journal);
    }
    callback.fn = [this, name](engine::Node*) {
        journal().push_back(name + " fired");
        // onFire is read when the handler runs, so a test may set it after the scene is loaded.
        if (onFire) {
            onFire(name);
        }
    };
    return callback;
}

FakeDialog* FakeDialog::create(std::shared_ptr<CallJournal> journal) {
    return initialised(new FakeDialog(std::move(journal)));
}

std::string FakeDialog::who() const {
    // The tag is read at each call: a dialog tagged 7 notes as "dialog 7" only from then on.
    return tag() == kNoTag ? "dialog" : "dialog " + std::to_string(tag());
}

void FakeDialog::onNodeLoaded(engine::Node*, engine::Loader*) {
    journal().push_back(who() + " loaded");
}

bool FakeDialog::setCustomProperty(const std::string& name, const engine::Value& value) {
    if (!name.starts_with("m_")) {
        return false;
    }
    // A property given twice keeps its last value.
    custom.insert_or_assign(name, value);
    return true;
}

FakeListeningNode* FakeListeningNode::create(std::shared_ptr<CallJournal> journal) {
    return initialised(new FakeListeningNode(std::move(journal)));
}

void FakeListeningNode::onNodeLoaded(engine::Node*, engine::Loader*) {
    m_journal->push_back(std::to_string(tag()) + " loaded");
}

void RegisterFakeSceneClasses(const std::shared_ptr<CallJournal>& journal) {
    engine::LoaderRegistry& registry = engine::LoaderRegistry::shared();
    registry.add(
        "FakeDialog",
        engine::autoreleased(new JournalingLoader<engine::LayerKindLoader, FakeDialog>(journal)));
    registry.add("FakeListeningNode",
                 engine::autoreleased(
                     new JournalingLoader<engine::NodeKindLoader, FakeListeningNode>(journal)));
    registry.add("FakeButton", engine::autoreleased(new FakeButtonLoader));
}

std::string SceneFile(const std::string& name) {
    std::ifstream file(std::string(KQ_ENGINE_TEST_DATA) + "/scenes/" + name, std::ios::binary);
    std::ostringstream bytes;
    // A file that did not open adds nothing to the stream, which gives the empty string.
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace testing_support
