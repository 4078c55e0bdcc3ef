/*
 * Keeps two parallel lists, friend ids and ticks, beside a fixed array of row nodes, so that one
 * index means the same friend in all three. A dialog binds the nodes first, then calls Clear, Fill
 * for as many friends as HasRoom allows, and HideUnfilled. Later taps find their row through the
 * tag that Fill put on the button. The answer to who is ticked is read from the tick list, not
 * from the nodes, so a change of tick has to update both.
 */
#include "Classes/View/Dialogs/KQFriendTickRows.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQNumsTrackingEvent.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kError = 2;
constexpr const char* kRowStem = "m_pFriend";

}  // namespace

KQFriendTickRows::KQFriendTickRows(const char* owner, int count)
    : m_strOwner(owner), m_aRows(static_cast<std::size_t>(count), nullptr) {}

// Row names count from 1 and indices from 0: "m_pFriend3" lands in m_aRows[2]. A leading zero is
// refused, so "m_pFriend03" is not a second name for that row, and the parse must use up the whole
// rest of the name, which turns away "m_pFriend3Name".
bool KQFriendTickRows::Bind(const std::string& name, engine::Node* node) {
    if (name == "m_pSelectAll") {
        m_pSelectAll = node;
        return true;
    }
    const std::string_view stem(kRowStem);
    if (!name.starts_with(stem) || name.size() == stem.size() || name[stem.size()] == '0') {
        return false;
    }
    int number = 0;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(name.data() + stem.size(), last, number);
    if (error != std::errc() || end != last || number < 1 ||
        number > static_cast<int>(m_aRows.size())) {
        return false;
    }
    // A node of another type is stored as null although the name counts as handled; AllBound is
    // where that shows up.
    m_aRows[static_cast<std::size_t>(number - 1)] = dynamic_cast<KQCCBAnimNode*>(node);
    return true;
}

bool KQFriendTickRows::AllBound() const {
    return m_pSelectAll && std::ranges::none_of(m_aRows, [](KQCCBAnimNode* row) { return !row; });
}

void KQFriendTickRows::Clear() {
    m_aIds.clear();
    m_aTicked.clear();
}

// To be asked before Fill, which indexes the row array without checking that a row is left.
bool KQFriendTickRows::HasRoom() const {
    return m_aIds.size() < m_aRows.size();
}

void KQFriendTickRows::Fill(const std::string& id, const std::shared_ptr<KQSocialUser>& user,
                            const engine::Object* key, std::function<void(engine::Node*)> select) {
    // Taken before the id is appended, so the count of filled rows is the index of the row being
    // filled.
    const int index = GetFilledCount();
    KQCCBAnimNode* row = m_aRows[static_cast<std::size_t>(index)];
    KQCCBNodeHelper& parts = row->GetNodeHelper();
    row->setVisible(true);
    TrySetFriendFrame(id, row);
    SetUserPhoto(user, dynamic_cast<engine::Sprite*>(parts.TryGetVar("Photo")));
    // A friend the network no longer lists keeps his row under a plain name.
    row->TrySetLabelText("Name", user ? user->GetUserName() : STR("Your Friend"));
    if (engine::Node* tick = parts.TryGetVar("Tick")) {
        tick->setVisible(true);
    }
    // Both lists grow together and before the button is looked up, so a row without "Background"
    // still counts as filled and ticked; it just cannot be tapped.
    m_aIds.push_back(id);
    m_aTicked.push_back(true);
    auto* back = dynamic_cast<engine::Button*>(parts.TryGetVar("Background"));
    if (!back) {
        QorLog(kError, "%s::UpdateUi: Something Wrong: the control button \"Background\" is null.",
               m_strOwner.c_str());
        return;
    }
    back->setVisible(true);
    back->setTag(index);
    // Clear does not touch the buttons, so a refilled row may still carry the handler of its last
    // filling. Were it left beside the new one, a single tap would flip the tick twice and seem to
    // do nothing.
    back->removeTargets(engine::Button::Event::TouchUpInside);
    back->addTarget(engine::Button::Event::TouchUpInside, key,
                    [select = std::move(select)](engine::Node* pressed, engine::Button::Event) {
                        select(pressed);
                    });
    back->setTouchEnabled(true);
}

void KQFriendTickRows::HideUnfilled() {
    // With five rows and three filled, indices 3 and 4 are hidden. The mark needs no check here
    // because Fill leaves its rows ticked.
    for (std::size_t i = m_aIds.size(); i < m_aRows.size(); ++i) {
        m_aRows[i]->setVisible(false);
    }
    m_pSelectAll->setVisible(true);
}

// The upper bound is the filled count, not the number of rows, so a hidden row is refused too.
// With nothing filled the log shows the range as [0, -1].
bool KQFriendTickRows::InRange(int index, const char* who) const {
    if (index >= 0 && index < GetFilledCount()) {
        return true;
    }
    QorLog(kError, "%s::%s: Something Wrong: %d is out of range [0, %d]", m_strOwner.c_str(), who,
           index, GetFilledCount() - 1);
    return false;
}

engine::Node* KQFriendTickRows::TickOf(int index, const char* who) const {
    if (!InRange(index, who)) {
        return nullptr;
    }
    engine::Node* tick =
        m_aRows[static_cast<std::size_t>(index)]->GetNodeHelper().TryGetVar("Tick");
    if (!tick) {
        QorLog(kError,
               "%s::%s: Something Wrong: The %dth item does NOT include \"Tick\" component.",
               m_strOwner.c_str(), who, index);
    }
    return tick;
}

void KQFriendTickRows::UpdateItemCheck(int index, bool on) {
    // The stored tick changes only if the row has a tick node, which keeps the list in step with
    // what the player sees.
    if (engine::Node* tick = TickOf(index, "UpdateItemCheck")) {
        tick->setVisible(on);
        m_aTicked[static_cast<std::size_t>(index)] = on;
    }
}

void KQFriendTickRows::UpdateSelectAllCheck() {
    // With no row filled all_of is true, so the mark shows.
    m_pSelectAll->setVisible(std::ranges::all_of(m_aTicked, [](bool ticked) { return ticked; }));
}

void KQFriendTickRows::SelectOne(engine::Node* back) {
    // A missing sender becomes -1, which InRange refuses and logs like a bad tag.
    const int index = back ? back->tag() : -1;
    engine::Node* tick = TickOf(index, "onSelectOne");
    if (!tick) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    m_aTicked[i] = !m_aTicked[i];
    tick->setVisible(m_aTicked[i]);
    UpdateSelectAllCheck();
}

// The first pass ticks what is missing and notes whether it found anything. From ticked, unticked,
// ticked it fills in row 1 and shows the mark; from three ticked rows it finds nothing, so the
// second pass clears them and the mark goes.
void KQFriendTickRows::SelectAll() {
    bool ticked = false;
    for (int i = 0; i < GetFilledCount(); ++i) {
        if (!m_aTicked[static_cast<std::size_t>(i)]) {
            UpdateItemCheck(i, true);
            ticked = true;
        }
    }
    if (!ticked) {
        for (int i = 0; i < GetFilledCount(); ++i) {
            UpdateItemCheck(i, false);
        }
    }
    m_pSelectAll->setVisible(ticked);
}

std::vector<std::string> KQFriendTickRows::GetTickedIds() const {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < m_aIds.size(); ++i) {
        if (m_aTicked[i]) {
            ids.push_back(m_aIds[i]);
        }
    }
    return ids;
}

// Reaches unfilled rows as well; an index outside the array, negative ones included, makes at()
// throw.
KQCCBAnimNode* KQFriendTickRows::GetRow(int index) const {
    return m_aRows.at(static_cast<std::size_t>(index));
}

void KQFriendTickRows::Track(int trackingId, int count) const {
    QorEventManager::GetInstance()->DispatchEvent(
        KQNumsTrackingEvent(trackingId, GetFilledCount(), count));
}
