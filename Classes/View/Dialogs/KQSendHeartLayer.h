#pragma once
// Hearts for the friends who play, three cells to a row ("SendHeart.ccbi", cells from
// "ccbanim/kakaoSendHeartList.ccbi" 150 apart): every friend with the game, selected unless
// given a heart this half-day (such a cell shows no check node but can still be tapped).
// Accept ("onAccept") closes the dialog and gives the selected friends a heart through the
// view manager, which skips those given one already. Destroyed after its close. Render thread
// only.
//
// Required member ("Miss control!"): m_pScrollNode.

#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQCCBAnimNode;
class KQScrollView;

class KQSendHeartLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "SendHeart.ccbi";
    static constexpr const char* kCellFile = "ccbanim/kakaoSendHeartList.ccbi";
    static constexpr int kColumns = 3;
    static constexpr float kCellPitch = 150;
    static constexpr float kFirstCellX = 87;
    static constexpr int kCellTouchPriority = 100;

    static KQSendHeartLayer* create() { return initialised(new KQSendHeartLayer); }
    std::string className() const override { return "KQSendHeartLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void onBackKey() override { onClose(nullptr); }

    void onClose(engine::Node* sender);
    void onAccept(engine::Node* sender);
    void onCheckItem(engine::Node* sender);

    const std::vector<std::string>& GetIds() const { return m_aIds; }
    const std::vector<bool>& GetSelected() const { return m_aSelected; }
    const std::vector<KQCCBAnimNode*>& GetCells() const { return m_aCells; }
    KQScrollView* GetScrollView() const { return m_pScrollView; }

protected:
    KQSendHeartLayer();

private:
    void UpdateUI();

    engine::Node* m_pScrollNode = nullptr;
    KQScrollView* m_pScrollView = nullptr;
    std::vector<KQCCBAnimNode*> m_aCells;
    std::vector<std::string> m_aIds;
    std::vector<bool> m_aSelected;
};

KQ_DECLARE_NODE_LOADER(KQSendHeartLayer, engine::LayerKindLoader)
