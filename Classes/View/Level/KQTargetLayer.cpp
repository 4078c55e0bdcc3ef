/*
 * Runs the target and progress display of a level. The constructor builds the groups the
 * configuration asks for, scene-file members and callbacks are offered to all of them, and
 * CreateByLevel then picks one target group and one progress group by game type. Updates and the
 * exit go to that chosen pair alone. The layer also plays the girl's animations as the level's
 * animation state changes.
 */
#include "KQTargetLayer.h"

#include "Classes/Base/KQTypes.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/KQItemLayer.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Level/ProgressGroupBar.h"
#include "Classes/View/Level/ProgressGroupBossBar.h"
#include "Classes/View/Level/ProgressGroupBossFight.h"
#include "Classes/View/Level/ProgressGroupBossRainbow.h"
#include "Classes/View/Level/ProgressGroupClimberBar.h"
#include "Classes/View/Level/ProgressGroupRainbow.h"
#include "Classes/View/Level/TargetGroupBoss.h"
#include "Classes/View/Level/TargetGroupBossFight.h"
#include "Classes/View/Level/TargetGroupBossWithAnim.h"
#include "Classes/View/Level/TargetGroupClimber.h"
#include "Classes/View/Level/TargetGroupNormal.h"
#include "Classes/View/Level/TargetGroupNormalFixed.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/Scenes/GameScene.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/RemoveFromParent.h"
#include "engine/actions/Sequence.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kSettingsDialog = "SettingLayer.ccbi";
constexpr const char* kExitTimeline = "Exit";
constexpr float kBossExitDelay = 0.7f;
constexpr float kExitDelay = 0.1f;

// The variant of the build's number; an unknown number is fatal.
template <class Group>
engine::Rc<Group> Choose(const std::vector<Group* (*)(KQTargetLayer*)>& makers, int type,
                         KQTargetLayer* display) {
    // The configured number indexes the list directly, so both ends are checked: with two makers 0
    // and 1 pass, while -1 and 2 are fatal.
    if (type < 0 || type >= static_cast<int>(makers.size())) {
        QOR_FATAL("ERROR TYPE!");
    }
    return engine::Rc<Group>(makers[static_cast<size_t>(type)](display));
}

// Wraps a concrete create so that it returns the base pointer. A pointer to a function returning a
// derived class does not convert to one returning the base, and the makers in one list need a
// single type.
template <class Group>
KQTargetLayer::TargetGroupBase* MakeTargetGroup(KQTargetLayer* display) {
    return Group::create(display);
}

// The same adapter for progress groups, whose base class is a different one.
template <class Group>
KQTargetLayer::ProgressGroupBase* MakeProgressGroup(KQTargetLayer* display) {
    return Group::create(display);
}

}  // namespace

// The groups are made here so that they already exist when bindMember and resolveTimelineCallback
// hand them names from the scene file.
KQTargetLayer::KQTargetLayer() {
    const KQVersionConfig& config = KQVersionConfig::Config();
    m_pNormalTargetGroup = Choose<TargetGroupBase>(
        {MakeTargetGroup<TargetGroupNormal>, MakeTargetGroup<TargetGroupNormalFixed>},
        config.m_iNormalTargetGroupType, this);
    m_pBossTargetGroup = Choose<TargetGroupBase>(
        {MakeTargetGroup<TargetGroupBoss>, MakeTargetGroup<TargetGroupBossWithAnim>,
         MakeTargetGroup<TargetGroupBossFight>},
        config.m_iBossTargetGroupType, this);
    m_pNormalProgressGroup = Choose<ProgressGroupBase>(
        {MakeProgressGroup<ProgressGroupBar>, MakeProgressGroup<ProgressGroupRainbow>},
        config.m_iProgressGroupType, this);
    m_pBossProgressGroup = Choose<ProgressGroupBase>(
        {MakeProgressGroup<ProgressGroupBossBar>, MakeProgressGroup<ProgressGroupBossRainbow>,
         MakeProgressGroup<ProgressGroupBossFight>},
        config.m_iBossProgressGroupType, this);
    // Without this setting the climber entries in both lists are null, which is why the loops over
    // the groups test each pointer.
    if (config.m_bClimberAndBalloonEnabled) {
        m_pClimberTargetGroup = engine::Rc<TargetGroupBase>(TargetGroupClimber::create(this));
        m_pClimberProgressGroup =
            engine::Rc<ProgressGroupBase>(ProgressGroupClimberBar::create(this));
    }
    // The normal pair is the starting choice, so UpdateTargetData and ExitLevel have groups to
    // call even before the first CreateByLevel.
    m_pTargetGroup = m_pNormalTargetGroup.get();
    m_pProgressGroup = m_pNormalProgressGroup.get();
    // These lists hold plain pointers while the Rc members own the groups; replacing a member
    // later would leave its list entry dangling.
    m_kTargetGroups = {m_pNormalTargetGroup.get(), m_pBossTargetGroup.get(),
                       m_pClimberTargetGroup.get()};
    m_kProgressGroups = {m_pNormalProgressGroup.get(), m_pBossProgressGroup.get(),
                         m_pClimberProgressGroup.get()};
    SetMenuSelector("onSetup", &KQTargetLayer::onSetup);
}

KQTargetLayer::~KQTargetLayer() = default;

bool KQTargetLayer::bindMember(engine::Object* target, const std::string& name,
                               engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    bool bound = false;
    for (TargetGroupBase* group : m_kTargetGroups) {
        // The call stands to the left of || so that it runs even when bound is already true. The
        // other way round, the first group to take a node would keep it from the rest.
        bound = (group && group->onAssignCCBMemberVariable(target, name, node)) || bound;
    }
    for (ProgressGroupBase* group : m_kProgressGroups) {
        bound = (group && group->onAssignCCBMemberVariable(target, name, node)) || bound;
    }
    // The two names below belong to the layer itself, so they count only when it is the target;
    // for other targets the groups' answer is final.
    if (target != this) {
        return bound;
    }
    if (name == "m_pNPCGirl") {
        m_pNPCGirl = engine::Rc<engine::Node>(node);
        return true;
    }
    if (name == "m_pYummyTargetBackground") {
        m_pYummyTargetBackground = engine::Rc<engine::Node>(node);
        return true;
    }
    return bound;
}

// Unlike bindMember, this stops at the first callable answer: target groups are asked before
// progress groups, and the dialog base comes last. A group that answers therefore hides a callback
// of the same name further down.
engine::TimelineCallback KQTargetLayer::resolveTimelineCallback(engine::Object* target,
                                                                const std::string& name) {
    for (TargetGroupBase* group : m_kTargetGroups) {
        if (group) {
            if (engine::TimelineCallback answer =
                    group->onResolveCCBCCCallFuncSelector(target, name);
                answer.fn) {
                return answer;
            }
        }
    }
    for (ProgressGroupBase* group : m_kProgressGroups) {
        if (group) {
            if (engine::TimelineCallback answer =
                    group->onResolveCCBCCCallFuncSelector(target, name);
                answer.fn) {
                return answer;
            }
        }
    }
    return KQCCBDialog::resolveTimelineCallback(target, name);
}

// Reaches the groups that are not selected as well, since a later level may switch to them.
void KQTargetLayer::AfterCreate() {
    for (TargetGroupBase* group : m_kTargetGroups) {
        if (group) {
            group->AfterCreate();
        }
    }
    for (ProgressGroupBase* group : m_kProgressGroups) {
        if (group) {
            group->AfterCreate();
        }
    }
}

// Can be called again for another level: the choice is made afresh from the game type each time. A
// null level is logged and leaves the previous groups and game type in place.
void KQTargetLayer::CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) {
    if (!level) {
        QorLog(2, "%s:%d, %s", "CreateByLevel", __LINE__, "No level");
        return;
    }
    m_iGameType = level->GetGameType();
    // While the girl is hidden here, PlayGirlAnim plays nothing and still returns true.
    if (m_pNPCGirl) {
        m_pNPCGirl->setVisible(m_iGameType != KQLEVEL_TYPE_BOSS &&
                               m_iGameType != KQLEVEL_TYPE_CLIMBER);
    }
    if (m_pYummyTargetBackground) {
        m_pYummyTargetBackground->setVisible(m_iGameType != KQLEVEL_TYPE_CLIMBER);
    }
    if (m_iGameType == KQLEVEL_TYPE_BOSS) {
        m_pTargetGroup = m_pBossTargetGroup.get();
        m_pProgressGroup = m_pBossProgressGroup.get();
    } else if (m_iGameType == KQLEVEL_TYPE_CLIMBER) {
        // A build without climber groups ships no climber level.
        QOR_REQUIRE(m_pClimberTargetGroup && m_pClimberProgressGroup, "No climber groups!");
        m_pTargetGroup = m_pClimberTargetGroup.get();
        m_pProgressGroup = m_pClimberProgressGroup.get();
    } else {
        m_pTargetGroup = m_pNormalTargetGroup.get();
        m_pProgressGroup = m_pNormalProgressGroup.get();
    }
    // Hiding comes before showing because bindMember can give one node to several groups. In the
    // opposite order, an unused group could hide a node the chosen one needs.
    for (TargetGroupBase* group : m_kTargetGroups) {
        if (group && group != m_pTargetGroup) {
            group->SetVisible(false);
        }
    }
    for (ProgressGroupBase* group : m_kProgressGroups) {
        if (group && group != m_pProgressGroup) {
            group->SetVisible(false);
        }
    }
    m_pTargetGroup->SetVisible(true);
    m_pProgressGroup->SetVisible(true);
    m_pTargetGroup->CreateByLevel(level);
    m_pProgressGroup->CreateByLevel(level);
    // The refresh follows both CreateByLevel calls, as those hand the groups the level.
    m_pTargetGroup->UpdateTargetData();
    m_pProgressGroup->UpdateStarPercentage();
}

// The returned seconds come from the target group alone; the progress group's move update adds
// nothing to them.
float KQTargetLayer::UpdateTargetData() {
    const float seconds = m_pTargetGroup->UpdateTargetData();
    m_pProgressGroup->UpdateMove();
    return seconds;
}

// The level's start only marks the entrance as pending, and the first wait for input after it
// plays "appear". Later waits find the flag cleared and do nothing. Boss levels and scene files
// without the girl are skipped altogether.
void KQTargetLayer::OnAnimationStateChanged(KQLEVEL_ANIM_STATE state) {
    if (!m_pNPCGirl || m_iGameType == KQLEVEL_TYPE_BOSS) {
        return;
    }
    if (state == KQ_ANIM_STATE_LEVEL_START) {
        m_bAppearPending = true;
    } else if (state == KQ_ANIM_STATE_LEVEL_END) {
        const std::shared_ptr<KQLevelRuntime> level = GetCurrentLevel();
        // With no current level the result counts as "failed".
        PlayGirlAnim(level && level->IsTargetFinished() ? "win" : "failed");
    } else if (state == KQ_ANIM_STATE_WAIT_INPUT && m_bAppearPending) {
        PlayGirlAnim("appear");
        // Cleared whatever PlayGirlAnim returned, so the entrance is tried once per level start.
        m_bAppearPending = false;
    }
}

// True does not prove that something played: an absent or hidden girl also gives true. False means
// an empty name or an animation of that name still running.
bool KQTargetLayer::PlayGirlAnim(const char* name) {
    if (!name || !*name) {
        QorLog(2, "%s, Invalid animation name", "PlayGirlAnim");
        return false;
    }
    if (!m_pNPCGirl || !m_pNPCGirl->isVisible()) {
        return true;
    }
    const char* running = GetRunningCCBAnimation(m_pNPCGirl.get());
    // Converting to a string compares the text; comparing the two char pointers would miss equal
    // names stored at different addresses.
    if (running && std::string(running) == name) {
        QorLog(1, "%s, Still running CCB animation: %s, skip", "PlayGirlAnim", name);
        return false;
    }
    PlayCCBAnimation(m_pNPCGirl.get(), name, 0);
    return true;
}

// The groups start leaving at once, while the layer's own "Exit" timeline follows after 0.1 s, or
// 0.7 s on a boss level. The wait runs on a helper child that removes itself at the end, so
// repeated exits leave no nodes behind.
void KQTargetLayer::ExitLevel() {
    engine::Node* helper = engine::Node::create();
    addChild(helper);
    const float delay = m_iGameType == KQLEVEL_TYPE_BOSS ? kBossExitDelay : kExitDelay;
    helper->runAction(
        engine::Sequence::create({engine::Delay::create(delay),
                                  engine::Call::create([this] { PlayAnimation(kExitTimeline); }),
                                  engine::RemoveFromParent::create()}));
    m_pTargetGroup->ExitLevel();
    m_pProgressGroup->ExitLevel();
}

// Ignored while the dialog cannot be operated. A selected item is dropped before the settings
// open, which applies to a GameScene with an item layer; the dialog itself opens on any current
// scene.
void KQTargetLayer::onSetup(engine::Node* sender) {
    if (!CanOperate(false)) {
        return;
    }
    OnButtonClick(sender);
    if (auto* game = dynamic_cast<GameScene*>(CurrentScene()); game && game->getItemLayer()) {
        game->getItemLayer()->DeSelectItem();
    }
    if (GameBaseScene* scene = CurrentScene()) {
        scene->pushDialog(kSettingsDialog, parent());
    }
}

// Null when there is no runtime, so callers have to check the result.
std::shared_ptr<KQLevelRuntime> KQTargetLayer::GetCurrentLevel() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetCurrentLevel() : nullptr;
}

// Turns a prefix plus one digit into a zero-based index, or -1 when the name does not fit. With
// prefix "m_pItem" and count 3, "m_pItem2" gives 1, while "m_pItem0", "m_pItem4" and "m_pItem12"
// give -1. Since exactly one character may follow the prefix, counts above 9 cannot be served.
int KQTargetLayer::NumberedMember(const std::string& name, const char* prefix, int count) {
    const std::string stem(prefix);
    if (name.size() != stem.size() + 1 || name.compare(0, stem.size(), stem) != 0) {
        return -1;
    }
    const int number = name.back() - '0';
    return number >= 1 && number <= count ? number - 1 : -1;
}

// Null when the runtime or its animation is absent. The result is a plain pointer that keeps
// nothing alive, so it should be fetched again rather than stored.
KQMapLayer* KQTargetLayer::GetMapLayer() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQAnimation> animation = runtime ? runtime->GetAnimation() : nullptr;
    return animation ? animation->m_pMapLayer : nullptr;
}
