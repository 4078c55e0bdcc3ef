/*
 * Keeps the named nodes of one scene file and turns the command strings of its timeline callbacks
 * into closures. The reader's members enter through OnVar. OnCallback picks a closure class by the
 * command word and gives it this helper, through which it can look up nodes when the keyframe is
 * reached. Closures refer to the helper without owning it, so they must not run after it is gone.
 * Faults in the file end in AbortWithError with the place from Where.
 */
#include "KQCCBNodeHelper.h"

#include <functional>
#include <map>

#include "Classes/View/Framework/KQCustomCCBAnimCallback.h"
#include "Classes/View/Framework/KQParticleFileClosures.h"
#include "Classes/View/Framework/KQParticleSystemClosures.h"
#include "Classes/View/Framework/KQPlayCCBAnimClosure.h"
#include "Classes/View/Framework/KQTextCommandClosures.h"
#include "engine/ObjectList.h"
#include "engine/ObjectMap.h"
#include "engine/nodes/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenes/SceneReader.h"
#include "engine/text/BitmapFontLabel.h"
#include "engine/text/SystemFontLabel.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

using MakeClosure = std::function<KQCCBClosure*(KQCCBNodeHelper&, std::string)>;

template <class T>
MakeClosure maker() {
    return [](KQCCBNodeHelper& helper, std::string arguments) {
        return new T(helper, std::move(arguments));
    };
}

// A new command needs one more row here and a KQCCBClosure subclass whose constructor takes the
// helper and the argument text. The table is built at the first call.
const std::map<std::string, MakeClosure>& closureMakers() {
    static const std::map<std::string, MakeClosure> makers = {
        {"a", maker<KQPlayCCBAnimClosure>()},
        {"p", maker<KQPlayParticleClosure>()},
        {"sp", maker<KQStopParticleClosure>()},
        {"pf", maker<KQPlayParticleFileClosure>()},
        {"pp", maker<KQPlayParticleFileOnParentNodeClosure>()},
        {"pw", maker<KQPlayParticleFileOnWorldNodeClosure>()},
        {"intro", maker<KQShowIntroClosure>()},
        {"sound", maker<KQPlaySoundClosure>()},
    };
    return makers;
}

// Installed at load, before the application reads scene files: a static initialiser of a
// library object that every program reading the game's scene files links.
const bool g_soundHookInstalled = [] {
    engine::SceneReader::setSoundHook(&KQCustomCCBAnimCallback::Instance());
    return true;
}();

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

KQCCBNodeHelper::KQCCBNodeHelper(engine::Node* owner)
    : m_pVars(engine::ObjectMap::create()),
      m_pClosures(engine::ObjectList::create()),
      m_pOwner(owner) {}

// Defined here because the header only declares ObjectMap and ObjectList, whose full types are
// known in this file.
KQCCBNodeHelper::~KQCCBNodeHelper() = default;

void KQCCBNodeHelper::OnVar(const std::string& name, engine::Node* node) {
    if (name.empty()) {
        return;
    }
    if (VarExists(name)) {
        QOR_CONTEXT().print_current_val(name, "szName");
        AbortWithError("duplicate var name " + quoted(name) + " in " + Where());
    }
    m_pVars->set(name, node);
    // A finite effect waits for its "p" command; an endless one keeps running.
    auto* system = dynamic_cast<engine::ParticleSystem*>(node);
    // A negative duration marks an endless effect, so one of 0 counts as finite and is stopped
    // too.
    if (system && system->duration() >= 0) {
        system->stop();
        system->setVisible(false);
    }
}

bool KQCCBNodeHelper::VarExists(const std::string& name) const {
    return m_pVars->find(name) != nullptr;
}

engine::Node* KQCCBNodeHelper::TryGetVar(const std::string& name) const {
    // The cast holds because only OnVar fills the map, and it takes nothing but nodes. A missing
    // name stays null.
    return static_cast<engine::Node*>(m_pVars->find(name));
}

engine::Node* KQCCBNodeHelper::GetVar(const std::string& name) const {
    engine::Node* node = TryGetVar(name);
    if (!node) {
        QOR_CONTEXT().print_current_val(name, "szName");
        AbortWithError("miss var " + quoted(name) + " in " + Where());
    }
    return node;
}

// Unlike GetVar, a missing name is no fault here, so callers may set texts that not every file
// has.
void KQCCBNodeHelper::SetLabelText(const std::string& name, const std::string& text) {
    engine::Node* node = TryGetVar(name);
    if (auto* label = dynamic_cast<engine::SystemFontLabel*>(node)) {
        label->setString(text);
    } else if (auto* bitmapLabel = dynamic_cast<engine::BitmapFontLabel*>(node)) {
        bitmapLabel->setString(text);
    }
}

engine::TimelineCallback KQCCBNodeHelper::OnCallback(const std::string& callbackName) {
    // Only the first colon splits: "a:node,timeline" gives the word "a" and the arguments
    // "node,timeline", and later colons stay in the arguments. A name that starts with a colon has
    // an empty word, which is unknown and so fatal.
    const std::size_t colon = callbackName.find(':');
    if (colon == std::string::npos) {
        return {};
    }
    const auto found = closureMakers().find(callbackName.substr(0, colon));
    if (found == closureMakers().end()) {
        QOR_CONTEXT().print_current_val(callbackName, "szName");
        AbortWithError("unknown command in callback " + quoted(callbackName) + " in " + Where());
    }
    KQCCBClosure* closure =
        engine::autoreleased(found->second(*this, callbackName.substr(colon + 1)));
    // The lambda below captures a plain pointer; this list and the receiver returned with it keep
    // the closure alive.
    m_pClosures->add(closure);
    return {engine::Rc<engine::Object>(closure),
            [closure](engine::Node* sender) { closure->onCallback(sender); }};
}

std::size_t KQCCBNodeHelper::GetClosureCount() const {
    return m_pClosures->size();
}

// The entry being bound is preferred because it is more exact than the file name, which may not be
// set yet while the file is read.
std::string KQCCBNodeHelper::Where() const {
    const std::string& entry = engine::SceneReader::memberEntryBeingBound();
    if (!entry.empty()) {
        return entry;
    }
    return m_strFileName.empty() ? std::string("a scene file not named") : quoted(m_strFileName);
}
