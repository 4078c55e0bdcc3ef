#pragma once
// The fixed rows of friends, each with a tick, of the ask-for-help and send-hearts dialogs:
// row nodes "m_pFriend1" .. "m_pFriend<count>" and the select-all mark "m_pSelectAll" bound
// from the dialog's file; rows filled in order, each ticked, whose "Background" (tag = row)
// calls the dialog's select handler; a tap flips a row's tick, select-all ticks every row or,
// when all were ticked, none. The mark shows exactly while every row is ticked. What does not
// fit (a tag out of range, a row without "Tick") is logged under the dialog's name. Render
// thread only.
//
//   rows.Clear();
//   rows.Fill(id, user, [this](engine::Node* back) { onSelectOne(back); });
//   rows.HideUnfilled();

#include <functional>
#include <memory>
#include <string>
#include <vector>

class KQCCBAnimNode;
class KQSocialUser;

namespace engine {
class Node;
class Object;
}  // namespace engine

class KQFriendTickRows {
public:
    // owner names the dialog in the log lines; count rows.
    KQFriendTickRows(const char* owner, int count);

    // Binds a row or the select-all mark; false for another name.
    bool Bind(const std::string& name, engine::Node* node);
    // Every row and the mark are bound.
    bool AllBound() const;

    // No row filled, none ticked.
    void Clear();
    // Whether another row can be filled.
    bool HasRoom() const;
    // Fills the next row with the friend (his id, and his user: null shows "Your Friend"),
    // ticked; its back, at the dialog's key, calls select.
    void Fill(const std::string& id, const std::shared_ptr<KQSocialUser>& user,
              const engine::Object* key, std::function<void(engine::Node*)> select);
    // The rows past the filled ones hidden, the mark shown.
    void HideUnfilled();

    // The tick of a filled row set.
    void UpdateItemCheck(int index, bool on);
    // The mark shows exactly while every row is ticked.
    void UpdateSelectAllCheck();
    // A tap on the row's back (its tag the row): its tick flips.
    void SelectOne(engine::Node* back);
    // Every unticked row ticked; when none was, every row unticked.
    void SelectAll();

    // The filled rows' friends, in row order, and their ticks.
    const std::vector<std::string>& GetIds() const { return m_aIds; }
    const std::vector<bool>& GetTicked() const { return m_aTicked; }
    std::vector<std::string> GetTickedIds() const;
    int GetFilledCount() const { return static_cast<int>(m_aIds.size()); }
    KQCCBAnimNode* GetRow(int index) const;
    // The tracking id with the number of rows filled and the count (KQNumsTrackingEvent).
    void Track(int trackingId, int count) const;

private:
    bool InRange(int index, const char* who) const;
    engine::Node* TickOf(int index, const char* who) const;

    std::string m_strOwner;
    std::vector<KQCCBAnimNode*> m_aRows;
    engine::Node* m_pSelectAll = nullptr;
    std::vector<std::string> m_aIds;
    std::vector<bool> m_aTicked;
};
