#pragma once
// The root node of a reusable scene file (an effect, a list row): its named members and
// timeline commands go to its node helper, and the timeline callback "onRemoveSelf" takes it
// off the screen without cleanup, so that the node cache hands it out again. Render thread
// only.
//
//   KQCCBAnimNode* star = KQCCBAnimNode::CreateWithCache("StarEffect.ccbi", true);
//   star->TrySetLabelText("m_pScore", "+300");
//   board->addChild(star);    // leaves its parent again when a timeline of its file ends

#include <string>

#include "Classes/View/Framework/KQCCBNodeHelper.h"
#include "engine/nodes/Node.h"
#include "engine/scenes/HandlerResolver.h"
#include "engine/scenes/MemberBinder.h"

class KQCCBAnimNode : public engine::Node,
                      public engine::MemberBinder,
                      public engine::HandlerResolver {
public:
    static constexpr const char* kRemoveSelf = "onRemoveSelf";

    static KQCCBAnimNode* create();
    // A graph of the file from the node cache, without a parent; a root of another class is
    // fatal. With autoRemove, the end of any timeline of the file takes the node off its
    // parent, once; without, no timeline end does, whatever an earlier take asked.
    static KQCCBAnimNode* CreateWithCache(const std::string& fileName, bool autoRemove);

    std::string className() const override { return "KQCCBAnimNode"; }

    engine::MenuHandler resolveMenuHandler(engine::Object* target,
                                           const std::string& name) override;
    engine::ControlHandler resolveControlHandler(engine::Object* target,
                                                 const std::string& name) override;
    // "onRemoveSelf" asked of this node itself; any other name is a timeline command.
    engine::TimelineCallback resolveTimelineCallback(engine::Object* target,
                                                     const std::string& name) override;
    // Registers the member with the node helper; never assigns it.
    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    // The completion callback CreateWithCache installs for automatic removal.
    virtual void onAnimComplete();

    // Sets the text of a label member; a missing member is fatal "miss var".
    void SetLabelText(const std::string& name, const std::string& text);
    // The same; a missing member is ignored.
    void TrySetLabelText(const std::string& name, const std::string& text);
    // Leaves the parent without cleanup: actions and timelines stay for the next use.
    void onRemoveSelf(engine::Node* sender);

    KQCCBNodeHelper& GetNodeHelper() { return m_kNodeHelper; }
    bool IsAutoRemove() const { return m_bAutoRemove; }

protected:
    KQCCBAnimNode();

    KQCCBNodeHelper m_kNodeHelper;
    bool m_bAutoRemove = false;
};
