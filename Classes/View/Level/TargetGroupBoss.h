#pragma once
// The boss of a boss level: the pictures of the weapons that hurt it and the boss, whose
// scene file ("m_pBossCCB") shows one state per timeline "state_<n>_idle", n from 1, moving
// on as the damage grows. Members "m_pBossTargetNode", "m_pBossTarget1" ... "4",
// "m_pBossHitNode", "m_pBossCCB", "m_pBossStar" and "m_pBoss" are required (fatal "miss
// control"); the clamp counter "m_pBossClampTop", "m_pBossClampCount" and "m_pBossHit" are
// optional. Render thread only.

#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Level/KQTargetLayer.h"
#include "engine/nodes/Sprite.h"

class TargetGroupBoss : public KQTargetLayer::TargetGroupBase {
public:
    static TargetGroupBoss* create(KQTargetLayer* display) {
        return engine::autoreleased(new TargetGroupBoss(display));
    }
    ~TargetGroupBoss() override;

    void AfterCreate() override;
    void SetVisible(bool visible) override;
    void CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) override;
    // The index of the type among the weapons; -1 for none.
    int GetTargetIndex(KQOBJECT_TYPE type, bool climber) override;
    // Damage dealt: the boss winces in its state.
    void TargetCallback(engine::Object* hitInfo) override;
    engine::Node* GetBackLayer() override { return m_pBossHitNode.get(); }
    engine::Point GetTargetPos(int) override { return {0, 0}; }
    engine::Size GetScaleOnObject() override { return m_kScaleOnObject; }
    int TargetGotCount() override { return m_iDamageCount; }
    // truncate(P * S / 100) of the level's goal percentage P and the S states, at most S - 1;
    // 0 without a level.
    int GetBossState() override;
    void ExitLevel() override {}
    // A new state disappears from the old one when the file has its timeline, else goes
    // straight to the new idle one. 0 seconds.
    float UpdateTargetData() override;
    bool onAssignCCBMemberVariable(engine::Object* target, const std::string& name,
                                   engine::Node* node) override;

    int GetTargetNum() const { return m_iTargetCount; }
    int GetBossStateCount() const { return m_iBossStateCount; }
    int GetCurrentBossState() const { return m_iCurBossState; }

protected:
    static constexpr int kMaxWeapons = 4;

    explicit TargetGroupBoss(KQTargetLayer* display) : TargetGroupBase(display) {}
    // "state_<number>_<what>" of the boss's file.
    static std::string StateTimeline(int number, const char* what);
    // Plays the boss's timeline when its file has it; whether it had it.
    bool PlayBossTimeline(const std::string& name);

    engine::Rc<engine::Node> m_pBossTargetNode;
    engine::Rc<engine::Sprite> m_pBossTargets[kMaxWeapons];
    engine::Rc<engine::Node> m_pBoss;
    engine::Rc<engine::Node> m_pBossCCB;
    engine::Rc<engine::Node> m_pBossStar;
    engine::Rc<engine::Node> m_pBossHitNode;
    int m_iDamageCount = 0;
    int m_iCurBossState = -1;
    int m_iTargetCount = 0;
    std::vector<KQOBJECT_TYPE> m_kWeaponTypes;
    engine::Size m_kScaleOnObject{1, 1};
    int m_iBossStateCount = 0;
};
