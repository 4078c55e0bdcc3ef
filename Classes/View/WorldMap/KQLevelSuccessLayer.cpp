/*
 * Plays the result of a won level and leads the player on. OnLoad copies the result and sets
 * everything to zero; nothing counts until the scene's timeline calls onStat, which derives one
 * duration and hands it to the ring, the stars, the falling fruit and the countdown. The countdown
 * is the shared state: negative means idle, update runs it down while showing numbers, and a touch
 * sets it to zero to finish early. The buttons close the dialog first, then read the current level
 * from the runtime, post and queue what follows, and move to the map or the level.
 */
#include "KQLevelSuccessLayer.h"

#include <cmath>
#include <vector>

#include "Classes/Base/KQClock.h"
#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQNetworkHelpers.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Dialogs/KQBeatFriendLayer.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQLikeUsOnFacebookLayer.h"
#include "Classes/View/Dialogs/KQMetaDialogClasses.h"
#include "Classes/View/Dialogs/KQRewardLayer.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/KQCustomActions.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/WorldMap/KQLevelFlowClasses.h"
#include "Classes/View/WorldMap/KQLevelResultSteps.h"
#include "engine/actions/Delay.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/RemoveFromParent.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/ProgressNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kStarZOrder = 100;
constexpr float kLastPercent = 50;
// Serves both as the time given to KQGravityDrop and as the divisor of the horizontal speed, and
// the scale pulse in DropFruit adds up to the same 0.4. Change them together.
constexpr float kFruitFall = 0.4f;
constexpr float kStarSoundInterval = 0.02f;
const char* const kStarSounds[] = {"achieve_star1", "achieve_star2", "achieve_star3"};

// The level type of bonus levels, whose shares show their own picture.
constexpr int32_t kBonusLevelType = 6;

// A uniform draw in [0, 1) from the presentation's generator.
float Uniform() {
    // The divisor is 2 to the power of 31, so a draw of 1073741824 gives 0.5.
    return static_cast<float>(KQRandomNext()) / 2147483648.0f;
}

std::string PictureUrl(const std::string& picture) {
    // The two parts are joined as they are, so the configured text has to bring its own separator.
    return KQRuntimeConfigText("LEVEL_ICON_URL") + picture;
}

// Posts are made on the first completion of the newest level by a logged-in player, and never
// for the third roadblock mission.
bool MayAutoPost(const KQLevelRuntime& level, const std::shared_ptr<KQSocialManager>& social) {
    // The null test comes first and also serves the callers, which use social without another test
    // once this returns true.
    return social && social->GetLoginState() == 1 && level.IsCurrentLevel() &&
           !level.IsLastObstacleLevel();
}

}  // namespace

KQLevelSuccessLayer::KQLevelSuccessLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQLevelSuccessLayer::onClose);
    SetControlSelector("onRetry", &KQLevelSuccessLayer::onRetry);
    SetControlSelector("onNext", &KQLevelSuccessLayer::onNext);
    SetControlSelector("onShare", &KQLevelSuccessLayer::onShare);
}

bool KQLevelSuccessLayer::bindMember(engine::Object* target, const std::string& name,
                                     engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    const std::pair<const char*, KQLabel**> labels[] = {
        {"m_pBlockLevelLabel", &m_pBlockLevelLabel}, {"m_pLevelNumLabel", &m_pLevelNumLabel},
        {"m_pScoreLabel", &m_pScoreLabel},           {"m_pRewardFruitLabel", &m_pRewardFruitLabel},
        {"m_pRewardBossLabel", &m_pRewardBossLabel}, {"m_pMoveLeftLabel", &m_pMoveLeftLabel},
    };
    // The table pairs each scene name with the address of its member, so a new label needs one
    // more row here and, if it is required, a place in AfterCreate's check.
    for (const auto& [member, slot] : labels) {
        if (name == member) {
            *slot = KQLabel::CreateMember(this, node, name);
            return true;
        }
    }
    if (name == "m_pRankList") {
        m_pRankList = dynamic_cast<KQRankListLayer*>(node);
        return true;
    }
    // The rainbow, the two button nodes and the share node are bound here but not required in
    // AfterCreate; code that uses them has to allow for null.
    return KQBindNodeSlot(name, node,
                          {{"m_pStar1", &m_aStars[0]},
                           {"m_pStar2", &m_aStars[1]},
                           {"m_pStar3", &m_aStars[2]},
                           {"m_pNormalNode", &m_pNormalNode},
                           {"m_pBossNode", &m_pBossNode},
                           {"m_pFruitIcon", &m_pFruitIcon},
                           {"m_pFruitDropNode", &m_pFruitDropNode},
                           {"m_pRainbow", &m_pRainbow},
                           {"m_pObstacleBtnNode", &m_pObstacleBtnNode},
                           {"m_pNormalBtnNode", &m_pNormalBtnNode},
                           {"m_pShareEventNode", &m_pShareEventNode}});
}

engine::TimelineCallback KQLevelSuccessLayer::resolveTimelineCallback(engine::Object* target,
                                                                      const std::string& name) {
    // Connects the timeline's "onStat" to the method that starts the count. The lambda holds a
    // bare pointer to the dialog, so it must not be called after the dialog is gone.
    if (name == "onStat") {
        return {nullptr, [this](engine::Node* sender) { onStat(sender); }};
    }
    return KQCCBDialog::resolveTimelineCallback(target, name);
}

void KQLevelSuccessLayer::AfterCreate() {
    QOR_REQUIRE(m_pBlockLevelLabel && m_pLevelNumLabel && m_pScoreLabel && m_pRewardFruitLabel &&
                    m_pRewardBossLabel && m_aStars[0] && m_aStars[1] && m_aStars[2] &&
                    m_pMoveLeftLabel && m_pNormalNode && m_pBossNode && m_pRankList &&
                    m_pFruitIcon && m_pFruitDropNode,
                "Miss control!");
    // Replaces the rainbow picture by a radial progress node in the same place. Without a rainbow
    // sprite the timer stays null and LightStars shows the stars at once.
    if (auto* picture = dynamic_cast<engine::Sprite*>(m_pRainbow)) {
        engine::Node* holder = picture->parent();
        // The parent may hold the last reference to the picture, so this one keeps it alive
        // between its removal and its new owner. The holder and z order are read beforehand, while
        // the picture is still attached.
        const engine::Rc<engine::Sprite> keep(picture);
        const int z = picture->zOrder();
        picture->removeFromParent(false);
        m_pRainbowTimer = engine::ProgressNode::create(picture);
        m_pRainbowTimer->setType(engine::ProgressNode::Type::Radial);
        m_pRainbowTimer->setRotation(picture->rotation());
        m_pRainbowTimer->setPosition(picture->position());
        m_pRainbowTimer->setAnchor(picture->anchor());
        // The sweep turns around the picture's own anchor, the same point that positions it.
        m_pRainbowTimer->setMidpoint(picture->anchor());
        holder->addChild(m_pRainbowTimer, z);
        // The ring is added after the scene's nodes, so the stars get a high order to stay in
        // front of it among their siblings.
        for (engine::Node* star : m_aStars) {
            star->setZOrder(kStarZOrder);
        }
    }
    // Marks on the ring, in percent, at which stars one to three light up. They must rise, and
    // onStat and LightStars have to use the same values or the stars would miss the moving edge.
    m_aStarPercents = {15, 25, 35};
    setKeypadEnabled(true);
    m_pRankList->AfterCreate();
    setTouchEnabled(true);
}

void KQLevelSuccessLayer::registerTouch() {
    addTouchHandler(kSkipTouchPriority, false);
}

void KQLevelSuccessLayer::OnLoad() {
    setVisible(true);
    enableUpdate();
    // Stars start hidden because LightStars reveals the ones that were won; the ring and the
    // number labels likewise start from zero.
    for (engine::Node* star : m_aStars) {
        star->setVisible(false);
    }
    m_pScoreLabel->setString("0");
    m_pRewardFruitLabel->setString("0");
    m_pRewardBossLabel->setString("0");
    if (m_pRainbowTimer) {
        m_pRainbowTimer->setPercentage(0);
    }
    const std::shared_ptr<KQLevelRuntime> level = KQRequireResultLevel();
    // The dialog keeps its own copy, so the numbers it counts, shares and passes on stay the same
    // while it is open.
    m_kResult = level->GetLevelResult();
    // Minus one means that no count is running, and update leaves the labels alone until onStat
    // sets a duration.
    m_fCountdown = -1;

    const bool boss = IsBossLevel();
    m_pBossNode->setVisible(boss);
    m_pNormalNode->setVisible(!boss);
    if (boss) {
        // The boss panel begins with the full number of moves left, which the count then runs down
        // to 0 while the score rises.
        m_pMoveLeftLabel->setString(FormatStr("%d", m_kResult.iLeftMoves));
    }
    const bool obstacle = level->IsObstacleLevel();
    KQShowLevelName(*level, m_pBlockLevelLabel, m_pLevelNumLabel);
    // A roadblock always gets its own button row; for other levels KQChooseOkOrShare decides
    // between the two nodes.
    if (obstacle) {
        KQSetVisible(m_pObstacleBtnNode, true);
        KQSetVisible(m_pNormalBtnNode, false);
    } else {
        KQChooseOkOrShare(m_pObstacleBtnNode, m_pNormalBtnNode);
    }
    m_pRankList->InitByLevel(level->GetLevelId(), false);
    // Touches matter during the count alone: onStat turns them on and update turns them off when
    // the final values are shown.
    setTouchEnabled(false);
    // Clears fruit that an earlier showing left in the air.
    m_pFruitDropNode->removeAllChildren();
}

void KQLevelSuccessLayer::onStat(engine::Node*) {
    const float percent = m_kResult.GetPercent(m_aStarPercents, kLastPercent);
    QorLog(1, "progress: %f\r\n", static_cast<double>(percent));
    // The square root keeps long runs short: 36 percent takes 1.5 seconds and 64 percent takes 2,
    // not nearly twice as long. The fixed duration is stored beside the countdown because update
    // needs their ratio.
    const float duration = 0.25f * std::sqrt(percent);
    m_fCountDuration = duration;
    m_fCountdown = duration;
    // With no value there is nothing to count: the next frame shows the final values.
    LightStars(duration, static_cast<int32_t>(percent));
    if (!IsBossLevel()) {
        DropFruit(duration);
    }
    setTouchEnabled(true);
}

void KQLevelSuccessLayer::LightStars(float duration, int32_t percent) {
    if (m_pRainbowTimer) {
        // Starts from the ring's present value, which OnLoad set to 0, and takes as long as the
        // numbers do.
        m_pRainbowTimer->runAction(engine::ProgressFromTo::create(
            duration, m_pRainbowTimer->percentage(), static_cast<float>(percent)));
    }
    // Caps the count at three, the number of star nodes, so a larger iStar cannot run past the
    // array.
    const int32_t won = std::min<int32_t>(m_kResult.iStar, 3);
    for (int32_t i = 0; i < won; ++i) {
        engine::Node* star = m_aStars[i];
        star->stopAllActions();
        // With no ring to wait for, or no time to wait in, the star appears at once and without
        // its sound.
        if (!m_pRainbowTimer || duration <= 0) {
            star->setVisible(true);
            PlayCCBAnimation(star, "Appear", 0);
            continue;
        }
        // The delay is the moment the ring reaches the star's mark. With 1.5 seconds and 36
        // percent, star one at 15 waits 0.625 seconds and star two at 25 about 1.04. Show has to
        // come before "Appear", or the animation would play on a hidden star.
        star->runAction(engine::Sequence::create(
            {engine::Delay::create(duration * m_aStarPercents[i] / static_cast<float>(percent)),
             engine::Show::create(), KQPlaySound::create(kStarSounds[i], kStarSoundInterval),
             KQPlayCCBAnimation::create(star, "Appear")}));
    }
}

void KQLevelSuccessLayer::DropFruit(float duration) {
    // Whole division: a remainder smaller than kFruitPerDrop drops no extra fruit, and with n = 0
    // the loop and its division by n are skipped.
    const int32_t n = FruitEarned() / kFruitPerDrop;
    const engine::Point start{0, 0};
    // Carries the icon's anchor point through world space into the drop node's space, because the
    // fruits are children of the drop node.
    const engine::Point target =
        m_pFruitDropNode->toLocal(m_pFruitIcon->toWorld(m_pFruitIcon->anchorInPoints()));
    for (int32_t k = 0; k < n; ++k) {
        // Spreads the fruits evenly over the count: three fruits in 1.5 seconds start at 0, 0.5
        // and 1.0.
        const float delay = duration > 0 ? duration / static_cast<float>(n) * k : 0;
        engine::Sprite* fruit = engine::Sprite::create("ui/fruit.png");
        if (!fruit) {
            QorLog(2, "%s:%d, %s", "DropFruit", __LINE__, "no picture ui/fruit.png");
            // Gives up on the rest as well, since they would ask for the same picture.
            return;
        }
        fruit->setScale(0.5f);
        // Hidden until its delay has passed; otherwise all the fruits would wait in view at the
        // start.
        fruit->setVisible(false);
        const engine::Point from{start.x + (Uniform() * 20 - 10), start.y};
        fruit->setPosition(from);
        m_pFruitDropNode->addChild(fruit);
        engine::ParticleSystem* spark = KQParticleMan::LoadParticle(
            "starspark.plist", nullptr, m_pFruitIcon->anchorInPoints(), true);
        // The horizontal speed covers the distance in the fall time: 200 units in 0.4 seconds is
        // 500 per second. A random upward part varies the arcs, and the end offset below is
        // measured from the shifted start.
        const engine::Point velocity{(target.x - start.x) / kFruitFall, 20 + Uniform() * 20};
        std::vector<engine::Action*> flight{
            engine::Delay::create(delay), engine::Show::create(),
            KQGravityDrop::create(kFruitFall, velocity, {0, -300},
                                  {target.x - from.x, target.y - from.y})};
        // The spark is optional; a particle that failed to load is left out and the fruit still
        // flies.
        if (spark) {
            flight.push_back(KQPlayParticle::create(m_pFruitIcon, spark));
        }
        flight.push_back(KQPlayCCBAnimation::create(m_pFruitIcon, "Jump"));
        // Has to be the last step, as it takes the fruit off the screen once the icon has jumped.
        flight.push_back(engine::RemoveFromParent::create());
        // Flight and scale pulse run side by side. Both wait for the same delay, and the pulse
        // lasts 0.1 + 0.2 + 0.1 seconds, just the length of the fall.
        fruit->runAction(engine::Spawn::create(
            {engine::Sequence::create(flight),
             engine::Sequence::create(
                 {engine::Delay::create(delay), engine::ScaleTo::create(0.1f, 0.7f),
                  engine::ScaleTo::create(0.2f, 1.3f), engine::ScaleTo::create(0.1f, 0.7f)})}));
    }
}

void KQLevelSuccessLayer::update(float seconds) {
    if (m_fCountdown >= 0) {
        // A count-up of no length shows the final values at once.
        const float f = m_fCountDuration > 0 ? m_fCountdown / m_fCountDuration : 0;
        // f falls from 1 to 0, so score and fruit grow while moves shrink. With a duration of 2
        // and 0.5 left, f is 0.25: a score of 8000 shows 6000 and 12 moves show 3.
        int32_t score = static_cast<int32_t>((1 - f) * static_cast<float>(m_kResult.iScore));
        int32_t fruit = static_cast<int32_t>((1 - f) * static_cast<float>(FruitEarned()));
        int32_t moves = static_cast<int32_t>(f * static_cast<float>(m_kResult.iLeftMoves));
        m_fCountdown -= seconds;
        // The last frame writes the exact results, as the products above are cut to whole numbers.
        // Setting -1 ends the count, so this block runs once for each onStat.
        if (m_fCountdown < 0 || m_fCountDuration <= 0) {
            m_fCountdown = -1;
            score = m_kResult.iScore;
            fruit = FruitEarned();
            moves = 0;
            setTouchEnabled(false);
        }
        ShowCount(score, fruit, moves);
    }
    m_pRankList->SetCanOperate(CanOperate(true));
    m_pRankList->Update(seconds);
}

void KQLevelSuccessLayer::ShowCount(int32_t score, int32_t fruit, int32_t moves) {
    if (IsBossLevel()) {
        m_pRewardBossLabel->setString(NumberWithThousandSep(score));
        m_pMoveLeftLabel->setString(NumberWithThousandSep(moves));
    } else {
        m_pScoreLabel->setString(NumberWithThousandSep(score));
        m_pRewardFruitLabel->setString(NumberWithThousandSep(fruit));
    }
}

bool KQLevelSuccessLayer::onTouchBegan(engine::Touch*) {
    // Tests for a count above zero, so a touch while idle does not turn -1 into 0 and start
    // another final frame. Zero makes the next update show the final numbers; ring, stars and
    // fruit run on their own actions.
    if (m_bCanOperate && IsTopDialog() && isVisible() && m_fCountdown > 0) {
        m_fCountdown = 0;
    }
    // The touch is not claimed, so skipping the count does not take it away from other controls.
    return false;
}

void KQLevelSuccessLayer::onNext(engine::Node* sender) {
    // Taken before the close, while the dialog is still attached; the dialogs opened below need it
    // as their parent.
    engine::Node* parent = this->parent();
    // Holds the dialog until the handler ends. It is removed on disappearing, and ShowBeatDialog
    // still reads its rank list and result after the close.
    const engine::Rc<KQLevelSuccessLayer> keep(this);
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQLevelRuntime> level = KQRequireResultLevel();
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    // The next roadblock mission is offered while this level is still the player's current one.
    // After the step has moved on, the dialog is skipped and the map alone follows.
    if (level->IsObstacleLevel() && user && level->GetLevelId() == user->GetCurrentLevel()) {
        if (GameBaseScene* scene = CurrentScene()) {
            auto* obstacle = dynamic_cast<KQObstacleLevelLayer*>(
                scene->loadFromFile("ObstacleLevelLayer.ccbi", parent));
            QOR_REQUIRE(obstacle != nullptr, "Load layer error");
            // The layer learns its level before it is pushed, so it does not appear unfilled.
            obstacle->InitByLevel(level->GetLevelId());
            scene->pushDialog(obstacle);
        }
    }
    ShowBeatDialog(parent);
    // The second argument is true for next and false for close; the third tells the map whether a
    // star brought fruit.
    KQViewManagerImpl::GetInstance()->EnterWorldMap(level->GetLevelId(), true,
                                                    FruitGrantedForStar());
    KQTrack(kTrackNext);
}

void KQLevelSuccessLayer::onRetry(engine::Node* sender) {
    engine::Node* parent = this->parent();
    const engine::Rc<KQLevelSuccessLayer> keep(this);
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    // Goes straight to the level's start and, unlike next and close, does not enter the map.
    KQViewManagerImpl::GetInstance()->TryStartLevel(KQRequireResultLevel()->GetLevelId());
    ShowBeatDialog(parent);
}

void KQLevelSuccessLayer::onClose(engine::Node* sender) {
    engine::Node* parent = this->parent();
    const engine::Rc<KQLevelSuccessLayer> keep(this);
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    const int32_t levelId = KQRequireResultLevel()->GetLevelId();
    ShowBeatDialog(parent);
    // The prompt is a build option and belongs to close alone; next and retry do not ask.
    if (KQVersionConfig::Config().m_bLikeUsPromptEnabled) {
        ShowLikeUsOnFacebookDialog(parent);
    }
    KQViewManagerImpl::GetInstance()->EnterWorldMap(levelId, false, FruitGrantedForStar());
    KQTrack(kTrackClose);
}

void KQLevelSuccessLayer::onBackKey() {
    onClose(nullptr);
}

void KQLevelSuccessLayer::AutoTest() {
    // An automatic run takes next, so it moves forward through the levels, while the back key acts
    // as close.
    onNext(nullptr);
}

void KQLevelSuccessLayer::OnFriendChanged() {
    if (IsInActiveStack()) {
        m_pRankList->OnFriendChangedImplementation();
    }
}

void KQLevelSuccessLayer::OnLoginSuccess() {
    if (IsInActiveStack()) {
        m_pRankList->OnLoginSuccessImplementation();
    }
}

int32_t KQLevelSuccessLayer::FruitEarned() const {
    int32_t sum = 0;
    // Adds every entry, including index 0, which FruitGrantedForStar leaves out. Fruit in entry 0
    // alone therefore counts in the total but does not report a star reward.
    for (const int32_t fruit : m_kResult.aFruitGotByStar) {
        sum += fruit;
    }
    return sum;
}

bool KQLevelSuccessLayer::FruitGrantedForStar() const {
    return m_kResult.aFruitGotByStar[1] > 0 || m_kResult.aFruitGotByStar[2] > 0 ||
           m_kResult.aFruitGotByStar[3] > 0;
}

bool KQLevelSuccessLayer::IsBossLevel() const {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQLevelRuntime> level = runtime ? runtime->GetCurrentLevel() : nullptr;
    // Asks the runtime each time and not the stored result; without a current level the answer is
    // false and the normal panel is used.
    return level && level->GetGameType() == KQLEVEL_TYPE_BOSS;
}

// ---- Sharing and notices ----

std::pair<std::string, std::string> KQLevelSuccessLayer::FormatLevelNameAndImageNameByLevel(
    const KQLevelRuntime& level) {
    const LEVEL_TABLE_ENTRY* entry = level.GetLevelEntry();
    const int32_t showId = entry ? entry->m_iShowId : 0;
    std::string picture;
    // The first match wins, so an event level gets the event picture whatever else it is. Shown id
    // 3 with mission index 0 gives "roadblock3-1.jpg", and a plain level 12 gives "level_12.jpg".
    if (level.IsWeekEventLevel()) {
        picture = "event_level.jpg";
    } else if (level.IsObstacleLevel()) {
        picture = FormatStr("roadblock%d-%d.jpg", showId, level.GetObstacleLevelIndex() + 1);
    } else if (entry && entry->m_iLevelType == kBonusLevelType) {
        picture = FormatStr("bonus_%d.jpg", showId);
    } else {
        picture = FormatStr("level_%d.jpg", showId);
    }
    return {level.GetLevelShowIDStr(), picture};
}

void KQLevelSuccessLayer::onShare(engine::Node* sender) {
    // Passes a gate that leaves the dialog open, so the player returns to it after sharing. A
    // player who is not logged in gets the friend dialog and nothing is posted.
    if (!KQPress(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!social || social->GetLoginState() != 1) {
        KQAskFriendLayer::Show(parent());
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQLevelRuntime> level = runtime ? runtime->GetCurrentLevel() : nullptr;
    if (!level) {
        QorLog(2, "%s, Failed to get current level, can not share!", "onShare");
        return;
    }
    const auto [name, picture] = FormatLevelNameAndImageNameByLevel(*level);
    doShare(STR("Level Completed"),
            FillPlaceholders(STR("I just completed %s, scored %d and got %d stars."),
                             {name, ConvertToStr(m_kResult.iScore), ConvertToStr(m_kResult.iStar)}),
            picture);
    KQTrack(kTrackShare);
}

void KQLevelSuccessLayer::doShare(const std::string& title, const std::string& message,
                                  const std::string& picture) {
    doShareNormal(title, message, picture);
}

void KQLevelSuccessLayer::doShareNormal(const std::string& title, const std::string& message,
                                        const std::string& picture) {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!social) {
        return;
    }
    // Must be matched by the TransactionRaiseOff in the callback, so it comes after the last early
    // return. The callback captures nothing and can run after the dialog has closed; it reports
    // "OK" or "CANCEL" either way.
    KQViewManagerImpl::GetInstance()->TransactionRaiseOn();
    social->PostGameMessage(title, message, PictureUrl(picture), [](bool success) {
        KQViewManagerImpl::GetInstance()->TransactionRaiseOff();
        QorEventManager::GetInstance()->DispatchEvent(
            KQLevelSuccessShareOpTrackingEvent(success ? "OK" : "CANCEL"));
    });
}

void KQLevelSuccessLayer::AutoPostNormalLevelComplete(const KQLevelRuntime& level) {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!MayAutoPost(level, social)) {
        return;
    }
    const KQLEVEL_RESULT result = level.GetLevelResult();
    const auto [name, picture] = FormatLevelNameAndImageNameByLevel(level);
    // One star needs the singular text; every other count takes the plural.
    const char* key = result.iStar == 1 ? "!NAME just completed %s, scored %d and got %d star!"
                                        : "!NAME just completed %s, scored %d and got %d stars!";
    social->AutoPostMessage(
        "complete", "level", name,
        FillPlaceholders(STR(key), {name, ConvertToStr(result.iScore), ConvertToStr(result.iStar)}),
        PictureUrl(picture), [](bool) {});
}

void KQLevelSuccessLayer::AutoPostEventLevelComplete(const KQLevelRuntime& level) {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!MayAutoPost(level, social)) {
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const auto week = std::dynamic_pointer_cast<KQWeekEventLogicImpl>(runtime->GetWeekEventLogic());
    // Zero stands for no rank, also when the event logic is of another class and the cast gives
    // null. The message then leaves the rank out.
    const int32_t rank = week ? week->GetSelfRank() : 0;
    const KQLEVEL_RESULT result = level.GetLevelResult();
    const auto [name, picture] = FormatLevelNameAndImageNameByLevel(level);
    const std::string message =
        rank < 1 ? FillPlaceholders(STR("!NAME just completed %s, scored %d!"),
                                    {name, ConvertToStr(result.iScore)})
                 : FillPlaceholders(STR("!NAME just completed %s, scored %d and reached Rank %s!"),
                                    {name, ConvertToStr(result.iScore), NumberToRank(rank)});
    social->AutoPostMessage("complete", "level", name, message, PictureUrl(picture), [](bool) {});
}

void KQLevelSuccessLayer::AutoPostEventLevelReward(const KQLevelRuntime& level) {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!social) {
        return;
    }
    const auto [name, picture] = FormatLevelNameAndImageNameByLevel(level);
    // Whether the level earned a reward is decided in ShowBeatDialog, which calls this before the
    // completion post.
    social->AutoPostMessage(
        "receive", "reward", STR("Level Rewards of Weekly Event"),
        FillPlaceholders(
            STR("!NAME received Level Rewards from %s of Weekly Event! Get your Rewards now!"),
            {name}),
        PictureUrl(picture), [](bool) {});
}

void KQLevelSuccessLayer::ShowBeatDialog(engine::Node* parent) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQLevelRuntime> level = runtime ? runtime->GetCurrentLevel() : nullptr;
    if (!level) {
        return;
    }
    const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance();
    // Event levels have their own notices and leave at the end of this block, so the rank, daily
    // mission and level bonus steps below are for map levels.
    if (level->IsWeekEventLevel()) {
        if (level->IsCurrentLevel()) {
            const LEVEL_EVENT_TABLE_ENTRY* entry =
                runtime->GetLevelLogic()->GetLevelEventEntry(level->GetLevelId());
            if (entry && (entry->m_iExtraReward > 0 || entry->m_iExtraScore > 0)) {
                AutoPostEventLevelReward(*level);
            }
            AutoPostEventLevelComplete(*level);
        }
        const std::shared_ptr<KQEventUserData> eventUser = runtime->GetEventUserData();
        const LEVEL_TABLE_ENTRY* shown = level->GetLevelEntry();
        // Qualifies from one below the number of entries: with 20 entries, a shown id of 19 or
        // more. The user record has to allow it too, and is marked before the share dialog opens.
        if (KQVersionConfig::Config().m_bEventClearShareEnabled && shown && eventUser &&
            shown->m_iShowId >= runtime->GetLevelLogic()->GetLevelEventEntryCount() - 1 &&
            eventUser->CanShareLevelClear()) {
            eventUser->SetShareLevelClear();
            view->ShowRewardShareAndContinue(
                1,
                STR("You have cleared all levels! You are the legend of paradise Voziv ora "
                    "Doroda!"),
                STR("!NAME has cleared all levels in Weekend Event! !NAME is the legend of "
                    "Paradise Voziv ora Doroda!"));
        }
        return;
    }
    if (!level->IsObstacleLevel()) {
        // The test is on the ids while front() reads the scores, so the rank list has to keep both
        // lists filled together.
        if (!m_pRankList->GetPassedIds().empty()) {
            KQBeatFriendLayer::Show(m_pRankList->GetPassedIds(), m_pRankList->GetMyRank(),
                                    m_kResult.iScore, m_pRankList->GetPassedScores().front(),
                                    parent);
        }
        // First place is rewarded when the list is full, so a player who leads a short list gets
        // nothing. The delayed callback captures nothing and does not depend on this dialog.
        if (m_pRankList->GetShownIds().size() >= static_cast<size_t>(kRankListFull) &&
            m_pRankList->GetMyRank() == 1) {
            view->AddDelayCallback([] { KQRewardLayer::ExecuteAndShow(kFirstInRankReward); });
        }
        AutoPostNormalLevelComplete(*level);
    }
    const std::shared_ptr<KQUserData> user = runtime->GetUserData();
    if (!user) {
        return;
    }
    // Roadblock levels reach this point as well; the mission and bonus steps compare level ids and
    // are independent, so one win can earn both.
    if (user->GetDailyMissionEnabled() && user->GetDailyMissionLevelId() == level->GetLevelId()) {
        view->AddDelayCallback([] { KQRewardLayer::ExecuteAndShow(kDailyMissionReward); });
    }
    if (user->GetPnLoginRewardEnabled() && user->GetPnLoginRewardLevelId() == level->GetLevelId()) {
        // Opens the bonus dialog in its claimed state, where closing it grants the reward.
        view->ShowLevelBonusLayer(true);
    }
}

void KQLevelSuccessLayer::ShowLikeUsOnFacebookDialog(engine::Node* parent) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    // Asks players with a social id that is not a Google one, and when the user record says the
    // prompt is due.
    if (!user || user->GetSocialUserId().empty() || IsGooglePlayerUser(user->GetSocialUserId()) ||
        !user->WillLikeUsOnFacebookDialogBePoppedUp()) {
        return;
    }
    // The date is stored and saved before the dialog is pushed, so the prompt counts as shown even
    // if the program ends while it is open.
    user->SetLikeUsOnFacebookDialogPopUpDate(
        GenerateDateStrByTime(static_cast<long>(KQClock::Get().WallSeconds())));
    user->Save();
    if (GameBaseScene* scene = CurrentScene()) {
        scene->pushDialog(KQLikeUsOnFacebookLayer::kFileName, parent);
    }
}
