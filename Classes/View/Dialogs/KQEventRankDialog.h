#pragma once
// What the live events' two rank lists share: the members "m_pScroll" (the list area, replaced
// by the growing rows, KQEventRankRows), "m_pTopButton" and "m_pFriendButton" (the tabs),
// "m_pRankLabel" and "m_pTitleLabel" (all required, "Miss control!"), the once-a-second
// refresh, the tab choice (the selected tab's button disabled) and the close, after which
// only the selected tab's button shows. Render thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/Dialogs/KQEventRankRows.h"
#include "Classes/View/Framework/KQCCBDialog.h"

class KQLabel;
class KQSocialUser;

namespace engine {
class Button;
}

class KQEventRankDialog : public KQCCBDialog {
public:
    static constexpr int32_t kTopTab = 0;
    static constexpr int32_t kFriendTab = 1;

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void OnPushStack() override { SelectTab(kTopTab); }
    void OnResumeTop() override;
    void OnUserDataSynchronized() override { UpdateUI(); }
    void onBackKey() override { onClose(nullptr); }

    // The count-down or the last event, the rank and the rows of the selected tab.
    virtual void UpdateUI() = 0;
    void onClose(engine::Node* sender);

    const KQEventRankRows& GetRows() const { return m_kRows; }

protected:
    explicit KQEventRankDialog(const char* rowFile);

    // The shared members' checks, the rows in the list area, the tick and the back key.
    void SetUpList();
    // Both tab buttons shown (at every load).
    void ShowBothTabs();
    void SelectTab(int32_t tab);
    // The current social user; null while none.
    static std::shared_ptr<KQSocialUser> CurrentUser();

    engine::Node* m_pScroll = nullptr;
    engine::Button* m_pTopButton = nullptr;
    engine::Button* m_pFriendButton = nullptr;
    KQLabel* m_pRankLabel = nullptr;
    KQLabel* m_pTitleLabel = nullptr;
    KQEventRankRows m_kRows;
};
