#pragma once
// The dialog after a won level ("LevelSuccessLayer.ccbi", "EventLevelSuccessLayer.ccbi"). Its
// timeline calls "onStat" once the result panel is in place; then the score and the fruit
// earned count up from zero while the rainbow fills and the stars won light on it, and the
// fruit earned drops in flights of 12 onto the fruit icon. A touch anywhere skips to the final
// values on the next frame without claiming the touch. Next, retry and close ("onNext",
// "onRetry", "onClose" and the back key) leave for the world map (next also back to the
// roadblock dialog while its missions go on) and tell of overtaken friends and rewards on the
// way; share ("onShare") posts the result to the social network. Every member but the rainbow
// and the button sets is required ("Miss control!"). Render thread only.
//
//   scene->pushDialog(KQLevelSuccessLayer::kFileName, parent);   // the level flow does this

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

namespace engine {
class ProgressNode;
}

class KQLabel;
class KQLevelRuntime;
class KQRankListLayer;

// The outcome of a share of the level result on the event bus: "OK" or "CANCEL".
class KQLevelSuccessShareOpTrackingEvent : public KQTrackingEvent {
public:
    static constexpr int kId = 10006;
    explicit KQLevelSuccessShareOpTrackingEvent(std::string result)
        : KQTrackingEvent(kId), m_strResult(std::move(result)) {}
    const std::string& GetResult() const { return m_strResult; }

private:
    std::string m_strResult;
};

class KQLevelSuccessLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "LevelSuccessLayer.ccbi";
    static constexpr const char* kEventFileName = "EventLevelSuccessLayer.ccbi";
    static constexpr int kTrackNext = 10004;
    static constexpr int kTrackShare = 10005;
    static constexpr int kTrackClose = 10007;
    // Beside the touch priorities of buttons (0 and above), so the skip sees a touch first.
    static constexpr int kSkipTouchPriority = -500;
    // Fruit per flying fruit.
    static constexpr int kFruitPerDrop = 12;
    // The reward of ranking first among this many listed players, and of the daily mission.
    static constexpr int kRankListFull = 10;
    static constexpr int32_t kFirstInRankReward = 103;
    static constexpr int32_t kDailyMissionReward = 102;

    static KQLevelSuccessLayer* create() { return initialised(new KQLevelSuccessLayer); }
    std::string className() const override { return "KQLevelSuccessLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    engine::TimelineCallback resolveTimelineCallback(engine::Object* target,
                                                     const std::string& name) override;
    void AfterCreate() override;
    void OnLoad() override;
    void OnFriendChanged() override;
    void OnLoginSuccess() override;
    void onBackKey() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void update(float seconds) override;
    void AutoTest() override;

    // Starts the count-up (the timeline callback).
    void onStat(engine::Node* sender);
    void onNext(engine::Node* sender);
    void onRetry(engine::Node* sender);
    void onClose(engine::Node* sender);
    void onShare(engine::Node* sender);

    // The level's name and the picture name of its shares.
    static std::pair<std::string, std::string> FormatLevelNameAndImageNameByLevel(
        const KQLevelRuntime& level);
    // The automatic posts of a first completion (the event reward's post tests nothing).
    static void AutoPostNormalLevelComplete(const KQLevelRuntime& level);
    static void AutoPostEventLevelComplete(const KQLevelRuntime& level);
    static void AutoPostEventLevelReward(const KQLevelRuntime& level);

    // Seconds of the count-up, and seconds left of it (-1 before "onStat" and after the end).
    float GetCountDuration() const { return m_fCountDuration; }
    float GetCountdown() const { return m_fCountdown; }
    // Where the three stars sit on the rainbow, in percent.
    const std::array<float, 3>& GetStarPercents() const { return m_aStarPercents; }
    engine::ProgressNode* GetRainbow() const { return m_pRainbowTimer; }

protected:
    KQLevelSuccessLayer();
    void registerTouch() override;

private:
    int32_t FruitEarned() const;
    // Fruit was granted for a star (entries 1 to 3; entry 0 is not a star's).
    bool FruitGrantedForStar() const;
    bool IsBossLevel() const;
    void ShowCount(int32_t score, int32_t fruit, int32_t moves);
    void LightStars(float duration, int32_t percent);
    void DropFruit(float duration);
    // The notices after a leaving handler popped the dialog, under the parent it had.
    void ShowBeatDialog(engine::Node* parent);
    void ShowLikeUsOnFacebookDialog(engine::Node* parent);
    void doShare(const std::string& title, const std::string& message, const std::string& picture);
    void doShareNormal(const std::string& title, const std::string& message,
                       const std::string& picture);

    KQLabel* m_pBlockLevelLabel = nullptr;
    KQLabel* m_pLevelNumLabel = nullptr;
    KQLabel* m_pScoreLabel = nullptr;
    KQLabel* m_pRewardFruitLabel = nullptr;
    KQLabel* m_pRewardBossLabel = nullptr;
    std::array<engine::Node*, 3> m_aStars{};
    KQLabel* m_pMoveLeftLabel = nullptr;
    engine::Node* m_pNormalNode = nullptr;
    engine::Node* m_pBossNode = nullptr;
    KQRankListLayer* m_pRankList = nullptr;
    engine::Node* m_pFruitIcon = nullptr;
    engine::Node* m_pFruitDropNode = nullptr;
    engine::Node* m_pRainbow = nullptr;
    engine::Node* m_pObstacleBtnNode = nullptr;
    engine::Node* m_pNormalBtnNode = nullptr;
    engine::Node* m_pShareEventNode = nullptr;
    // Retained by its parent, in the rainbow's place.
    engine::ProgressNode* m_pRainbowTimer = nullptr;

    KQLEVEL_RESULT m_kResult;
    std::array<float, 3> m_aStarPercents{15, 25, 35};
    float m_fCountDuration = 0;
    float m_fCountdown = -1;
};

KQ_DECLARE_NODE_LOADER(KQLevelSuccessLayer, engine::LayerKindLoader)
