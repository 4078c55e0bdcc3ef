/*
 * Serves as the root of pooled scene-file graphs, passing named members and timeline commands to
 * its node helper. The same node is handed out many times, so CreateWithCache sets or clears the
 * completion callback at every take. Leaving the parent is what lets the cache reuse the node,
 * whether a timeline's end or the remove-self callback causes it.
 */
#include "KQCCBAnimNode.h"

#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "engine/scenes/TimelineManager.h"
#include "libQorSDK/core/internal/QorAssert.h"

KQCCBAnimNode* KQCCBAnimNode::create() {
    return initialised(new KQCCBAnimNode());
}

KQCCBAnimNode::KQCCBAnimNode() : m_kNodeHelper(this) {}

KQCCBAnimNode* KQCCBAnimNode::CreateWithCache(const std::string& fileName, bool autoRemove) {
    // The cast also yields null for a root of another class, which ends in the abort below.
    auto* node = dynamic_cast<KQCCBAnimNode*>(KQCCBCache::LoadCCB(fileName));
    if (!node) {
        QOR_CONTEXT().print_current_val(fileName, "szFileName");
        AbortWithError("failed to load anim node");
    }
    engine::TimelineManager* timelines = GetTimelineManager(node);
    if (autoRemove) {
        if (timelines) {
            // The captured pointer is a bare one: a counted reference would look like use to the
            // cache and keep the node out of the free list.
            timelines->setCompletionCallback([node] { node->onAnimComplete(); });
        }
        node->m_bAutoRemove = true;
    } else if (timelines) {
        // An earlier take that asked for removal may have left before its timeline ended.
        timelines->clearCompletionCallback();
    }
    return node;
}

engine::MenuHandler KQCCBAnimNode::resolveMenuHandler(engine::Object*, const std::string&) {
    return {};
}

engine::ControlHandler KQCCBAnimNode::resolveControlHandler(engine::Object*, const std::string&) {
    return {};
}

engine::TimelineCallback KQCCBAnimNode::resolveTimelineCallback(engine::Object* target,
                                                                const std::string& name) {
    if (target == this && name == kRemoveSelf) {
        // No receiver: a run that stands still on a detached node must not keep it in use.
        return {nullptr, [this](engine::Node* sender) { onRemoveSelf(sender); }};
    }
    return m_kNodeHelper.OnCallback(name);
}

// The target is ignored, so members addressed to other objects are registered too. False leaves
// the binding unclaimed.
bool KQCCBAnimNode::bindMember(engine::Object*, const std::string& name, engine::Node* node) {
    m_kNodeHelper.OnVar(name, node);
    return false;
}

void KQCCBAnimNode::onAnimComplete() {
    if (!m_bAutoRemove) {
        return;
    }
    // A cached node survives this through the cache's own reference.
    removeFromParent(false);
    // The next take of the graph removes itself only if it asks again.
    if (engine::TimelineManager* timelines = GetTimelineManager(this)) {
        timelines->clearCompletionCallback();
    }
}

void KQCCBAnimNode::SetLabelText(const std::string& name, const std::string& text) {
    // Called for its failure on an unknown name; the result is dropped. SetLabelText alone would
    // let the miss pass.
    m_kNodeHelper.GetVar(name);
    m_kNodeHelper.SetLabelText(name, text);
}

void KQCCBAnimNode::TrySetLabelText(const std::string& name, const std::string& text) {
    m_kNodeHelper.SetLabelText(name, text);
}

void KQCCBAnimNode::onRemoveSelf(engine::Node*) {
    removeFromParent(false);
}
