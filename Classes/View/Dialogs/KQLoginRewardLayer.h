#pragma once
// The daily login bonus ("DailyBonus.ccbi"): the five reward days of the login reward table
// (items of "ccbanim/DailyBonusItem.ccbi" on "m_pDayNode1" to "m_pDayNode5"), ticks
// ("m_pTick1".."5") on the days already collected in the current run, today's marker
// ("m_pTodayNode1".."5"). Until today's reward is taken the close button ("m_pCloseMenu") is
// hidden; select ("onSelect") takes it, shows its items on "m_pGotRewardNode" in the received
// panel ("m_pGetLayer", a KQDailyBonusReceivedLayer, which then chooses between its OK and
// share buttons and plays its "Appear") and posts the story; a second select closes. Share
// ("onShare") posts the bonus under the waiting layer. Close ("onClose") and the back key close.
// Every member is required ("Miss control!"). Render thread only.

#include <array>
#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/math/Geometry.h"
#include "engine/scenes/LayerKindLoader.h"

class KQDailyBonusReceivedLayer;

class KQLoginRewardLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "DailyBonus.ccbi";
    static constexpr const char* kItemFile = "ccbanim/DailyBonusItem.ccbi";
    static constexpr int kDays = 5;
    static constexpr float kItemPitch = 100;
    static constexpr int kItemZ = 10;

    static KQLoginRewardLayer* create() { return initialised(new KQLoginRewardLayer); }
    std::string className() const override { return "KQLoginRewardLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void onBackKey() override;
    void AutoTest() override;

    void UpdateUI();
    // Empties the container and lays the reward's simple rewards out in a row centred on 0.
    void ShowReward(engine::Node* container, int32_t rewardId);

    void onSelect(engine::Node* sender);
    void onShare(engine::Node* sender);
    void onClose(engine::Node* sender);

protected:
    KQLoginRewardLayer();

private:
    void LoadRewardNode(engine::Node* container, engine::Point position, int32_t rewardId);
    void PostStory() const;

    std::array<engine::Node*, kDays> m_apDayNodes{};
    std::array<engine::Node*, kDays> m_apTicks{};
    std::array<engine::Node*, kDays> m_apTodayNodes{};
    engine::Node* m_pCloseMenu = nullptr;
    KQDailyBonusReceivedLayer* m_pGetLayer = nullptr;
    engine::Node* m_pGotRewardNode = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQLoginRewardLayer, engine::LayerKindLoader)
