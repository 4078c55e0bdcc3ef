#pragma once
// The boss that enters over the board and leaves at the end: the display's timeline callbacks
// "onSetupBoss" and "onExitBoss" move its hit node, while this group is the current one.
// "m_pBossAppearNode" is required besides the boss's members. Render thread only.

#include "Classes/View/Level/TargetGroupBoss.h"

class TargetGroupBossWithAnim : public TargetGroupBoss {
public:
    static TargetGroupBossWithAnim* create(KQTargetLayer* display) {
        return engine::autoreleased(new TargetGroupBossWithAnim(display));
    }
    ~TargetGroupBossWithAnim() override;

    void AfterCreate() override;
    void SetVisible(bool visible) override;
    void CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) override;
    bool onAssignCCBMemberVariable(engine::Object* target, const std::string& name,
                                   engine::Node* node) override;
    engine::TimelineCallback onResolveCCBCCCallFuncSelector(engine::Object* target,
                                                            const std::string& name) override;

    // The boss drops onto its place over the board, which the build sets as a fraction of the
    // board's width; it leaves to the right and wins or disappears.
    void OnSetupBoss();
    void OnExitBoss();
    engine::Point GetSavedPosition() const { return m_kSavedPosition; }

private:
    explicit TargetGroupBossWithAnim(KQTargetLayer* display) : TargetGroupBoss(display) {}
    bool IsCurrent() const { return m_pDisplay->m_pTargetGroup == this; }

    engine::Rc<engine::Node> m_pBossAppearNode;
    engine::Point m_kSavedPosition;
};
