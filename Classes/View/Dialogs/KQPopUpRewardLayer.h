#pragma once
// The reward notices of the game scene ("PopUpRewardLayer.ccbi"), kept above everything and
// never stacked: every pop-up reward event (id 13) with a count above 0 queues the text
// "<name> +<count>", and the notice "m_pPopUpNode" shows the texts one at a time on its label
// "m_pText": each run of the file's "Appear" ends by calling "onDisappear", which shows the
// next. Kinds: an item (ids 0..4) by its name, a booster (0..4) by its merchandise title,
// fruit, crystals, moongrass, hearts and medals by their words, other rewards by the text a
// booster row gives; anything else shows nothing. A missing member is logged. Render thread
// only.

#include <deque>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;
class KQPopUpRewardEvent;
struct REWARD_TABLE_ENTRY;

class KQPopUpRewardLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "PopUpRewardLayer.ccbi";
    static constexpr const char* kAppear = "Appear";

    static KQPopUpRewardLayer* create() { return initialised(new KQPopUpRewardLayer); }
    std::string className() const override { return "KQPopUpRewardLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    engine::TimelineCallback resolveTimelineCallback(engine::Object* target,
                                                     const std::string& name) override;
    void AfterCreate() override;

    // Queues "<STR(text)> +<count>"; shows it at once when nothing else shows or waits.
    void AddReward(const std::string& text, int count);
    // The end of a notice's run: the next one, if any.
    void onDisappear(engine::Node* sender);

    const std::deque<std::string>& GetQueue() const { return m_kQueue; }
    bool IsReady() const { return m_bReady; }

protected:
    KQPopUpRewardLayer();

private:
    void OnPopUpReward(const KQPopUpRewardEvent& event);
    void PopUp();

    engine::Node* m_pPopUpNode = nullptr;
    KQLabel* m_pText = nullptr;
    std::deque<std::string> m_kQueue;
    bool m_bReady = true;
};

KQ_DECLARE_NODE_LOADER(KQPopUpRewardLayer, engine::LayerKindLoader)
