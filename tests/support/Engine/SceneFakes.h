#pragma once
// Game-side classes for the scene reader's suites, noting what the reader asks of them in a
// shared journal:
//   "<who> binds <member> <class>"       MemberBinder (who: "owner", "dialog" or "dialog <tag>")
//   "<who> resolves <callback>"          HandlerResolver::resolveTimelineCallback
//   "<callback> fired"                   a resolved handler ran (then onFire, when set)
//   "<who> resolves menu|control <name>" the other two resolutions
//   "<name> clicked"                     a resolved menu or control handler ran
//   "<receiver> gone"                    a foreign receiver was destroyed
//   "<who> loaded" / "<tag> loaded"      LoadedListener (dialogs as who, nodes by tag)
// A callback named "none..." resolves to nothing; one named "foreign..." comes with a receiver
// object of its own (FakeReceiver), others with none; menu and control handlers named
// "none..." resolve to nothing as well. RegisterFakeSceneClasses adds the loaders of
// "FakeDialog" (layer), "FakeListeningNode" and "FakeButton" (nodes) to the shared registry.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/scenes/CustomPropertyReceiver.h"
#include "engine/scenes/HandlerResolver.h"
#include "engine/scenes/LoadedListener.h"
#include "engine/scenes/MemberBinder.h"
#include "support/CallJournal.h"

namespace testing_support {

class FakeHandlerSite : public engine::MemberBinder, public engine::HandlerResolver {
public:
    explicit FakeHandlerSite(std::shared_ptr<CallJournal> journal)
        : m_journal(std::move(journal)) {}

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    engine::MenuHandler resolveMenuHandler(engine::Object*, const std::string& name) override;
    engine::ControlHandler resolveControlHandler(engine::Object*, const std::string& name) override;
    engine::TimelineCallback resolveTimelineCallback(engine::Object* target,
                                                     const std::string& name) override;

    // The nodes bound, by member name; the targets the reader passed.
    std::map<std::string, engine::Node*> members;
    std::vector<engine::Object*> targets;
    // Runs inside every handler after its journal line.
    std::function<void(const std::string& callback)> onFire;

protected:
    virtual std::string who() const = 0;
    CallJournal& journal() const { return *m_journal; }

private:
    std::shared_ptr<CallJournal> m_journal;
};

// An owner that is not a node.
class FakeSceneOwner : public engine::Object, public FakeHandlerSite {
public:
    static FakeSceneOwner* create(std::shared_ptr<CallJournal> journal) {
        return engine::autoreleased(new FakeSceneOwner(std::move(journal)));
    }

private:
    explicit FakeSceneOwner(std::shared_ptr<CallJournal> journal)
        : FakeHandlerSite(std::move(journal)) {}
    std::string who() const override { return "owner"; }
};

// A dialog class of the game: a layer with members, handlers, custom properties.
class FakeDialog : public engine::Layer,
                   public FakeHandlerSite,
                   public engine::LoadedListener,
                   public engine::CustomPropertyReceiver {
public:
    static FakeDialog* create(std::shared_ptr<CallJournal> journal);

    std::string className() const override { return "FakeDialog"; }
    void onNodeLoaded(engine::Node* node, engine::Loader* loader) override;
    // Takes names beginning "m_".
    bool setCustomProperty(const std::string& name, const engine::Value& value) override;

    std::map<std::string, engine::Value> custom;

private:
    explicit FakeDialog(std::shared_ptr<CallJournal> journal)
        : FakeHandlerSite(std::move(journal)) {}
    // "dialog", or "dialog <tag>" when tagged.
    std::string who() const override;
};

class FakeListeningNode : public engine::Node, public engine::LoadedListener {
public:
    static FakeListeningNode* create(std::shared_ptr<CallJournal> journal);

    void onNodeLoaded(engine::Node* node, engine::Loader* loader) override;

private:
    explicit FakeListeningNode(std::shared_ptr<CallJournal> journal)
        : m_journal(std::move(journal)) {}

    std::shared_ptr<CallJournal> m_journal;
};

// A node taking handler properties, as menu items and buttons do: "onClick" {"name",
// "target"} and "events" [{"event": "touchDown" or "touchUpInside", "name", "target"}].
class FakeButton : public engine::Node {
public:
    static FakeButton* create() { return initialised(new FakeButton); }

    std::string className() const override { return "FakeButton"; }

    engine::MenuHandler click;
    std::map<std::string, engine::ControlHandler> events;
};

class FakeReceiver : public engine::Object {
public:
    FakeReceiver(std::string name, std::shared_ptr<CallJournal> journal)
        : m_name(std::move(name)), m_journal(std::move(journal)) {}
    ~FakeReceiver() override { m_journal->push_back(m_name + " gone"); }

private:
    std::string m_name;
    std::shared_ptr<CallJournal> m_journal;
};

void RegisterFakeSceneClasses(const std::shared_ptr<CallJournal>& journal);

// The bytes of tests/engine/data/scenes/<name>; empty when it cannot be read.
std::string SceneFile(const std::string& name);

}  // namespace testing_support
