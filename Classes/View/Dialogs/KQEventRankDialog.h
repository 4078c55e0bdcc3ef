#pragma once
// What the live events' two rank lists share: the members "m_pScroll" (the list area, replaced
// by the growing rows, KQEventRankRows), "m_pTopButton" and "m_pFriendButton" (the tabs),
// "m_pRankLabel" and "m_pTitleLabel" (all required, "Miss control!"), the refresh of the
// event's lists at a load, the once-a-second update of the header and the rows (each row the
// user and the record), the tab choice (the selected tab's button disabled) and the close,
// after which only the selected tab's button shows. Render thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes/View/Dialogs/KQEventDialogSteps.h"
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
    // At a load, when the refresh rule says so for the event's own rank (the stamp is the
    // list's own): the world list asked afresh, and the friends' list with a social user.
    template <class Logic>
    static void RefreshListsIfDue(Logic& logic, int64_t& stamp) {
        if (KQEventRefreshDue(stamp, logic.GetSelfRank())) {
            logic.RefreshWorldRecord();
            if (CurrentUser()) {
                logic.RefreshFriendRecord();
            }
        }
    }
    // "m_pTitleLabel" the count-down while the event is open, else "Last Event"; "m_pRankLabel"
    // the own world rank.
    template <class Logic>
    void ShowHeader(const Logic& logic) {
        ShowHeader(logic.IsEventOpen(), logic.GetEventSeconds(), logic.GetSelfRank());
    }
    void ShowHeader(bool open, int32_t secondsLeft, int32_t selfRank);
    // One growth step of the selected tab's rows (count records, best first): each new row
    // shows the user of the record's social id (KQFillUserRow, the frames asked for at the
    // end), then the record's own fill.
    void GrowRows(int32_t version, std::size_t count, bool complete,
                  const std::function<void()>& nextPage,
                  const std::function<std::string(std::size_t)>& userIdOf,
                  const std::function<void(KQCCBAnimNode*, std::size_t)>& fillRecord);

    engine::Node* m_pScroll = nullptr;
    engine::Button* m_pTopButton = nullptr;
    engine::Button* m_pFriendButton = nullptr;
    KQLabel* m_pRankLabel = nullptr;
    KQLabel* m_pTitleLabel = nullptr;
    KQEventRankRows m_kRows;
};
