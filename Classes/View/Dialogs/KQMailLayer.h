#pragma once
// The inbox ("Mail.ccbi"): one row ("ccbanim/MailItem.ccbi") per mail of the mail manager,
// newest on top, 120 apart on a vertical scroll view in the place of "m_pMailScroll"
// (required, "Miss control!"). A row shows its sender and what the mail carries; a tap on its
// check box or its back ticks it. Accept ("onAccept") hands the ticked mails to the mail
// manager and rebuilds the list, closing the dialog when every row (or no row) was ticked;
// check-all ("onCheckAll") ticks every row, or none when all were. "m_pAllTick" shows when all
// are ticked, "m_pEmptyNode" when there is no mail. Received texts are shown as they came,
// never used as formats. It leaves the cache when closed. Render thread only.

#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQCCBAnimNode;
class KQScrollView;
struct KQMailItem;

class KQMailLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "Mail.ccbi";
    static constexpr const char* kRowFile = "ccbanim/MailItem.ccbi";
    static constexpr float kRowPitch = 120;
    static constexpr int kBackPriority = 100;
    // The rewards rows name: the invitation's crystals and the sent heart's item.
    static constexpr int kInviteRewardId = 18;
    static constexpr int kHeartSentRewardId = 20;

    static KQMailLayer* create() { return initialised(new KQMailLayer); }
    std::string className() const override { return "KQMailLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void onBackKey() override;

    void UpdateUI();
    void UpdateTick();

    void onAccept(engine::Node* sender);
    void onCheckAll(engine::Node* sender);
    void onCheckItem(engine::Node* sender);
    void onClose(engine::Node* sender);

    const std::vector<KQCCBAnimNode*>& GetRows() const { return m_vRows; }
    const std::vector<bool>& GetTicks() const { return m_vTicks; }
    KQScrollView* GetScrollView() const { return m_pScrollView; }

protected:
    KQMailLayer();

private:
    // The row of the mail, filled; null when the row file yields none.
    KQCCBAnimNode* MakeRow(const KQMailItem& mail, int index,
                           std::vector<std::pair<std::string, KQCCBAnimNode*>>& strangers);
    void SetTick(std::size_t row, bool ticked);
    bool AllTicked() const;

    engine::Node* m_pMailScroll = nullptr;
    engine::Node* m_pAllTick = nullptr;
    engine::Node* m_pEmptyNode = nullptr;
    KQScrollView* m_pScrollView = nullptr;
    std::vector<KQCCBAnimNode*> m_vRows;
    std::vector<std::shared_ptr<KQMailItem>> m_vMails;
    std::vector<bool> m_vTicks;
};

KQ_DECLARE_NODE_LOADER(KQMailLayer, engine::LayerKindLoader)
