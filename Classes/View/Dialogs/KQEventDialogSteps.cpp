/*
 * Supplies the event dialogs with their common parts: access to the event logics, the refresh rule
 * of rank lists, and the filling of rows for strangers, guests and tournament records.
 * KQFillTopThree drives the row functions: it fills each row through KQFillUserRow, adds the
 * record through the caller's function and asks for the outstanding avatar frames in one go at the
 * end. Names and photos arrive later through callbacks that hold counted references to their
 * nodes. The refresh time stamp and the list of pending frames belong to the caller or the calling
 * function, not to shared state.
 */
#include "Classes/View/Dialogs/KQEventDialogSteps.h"

#include <stdlib.h>

#include "Classes/Base/KQClock.h"
#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Economy/Events/KQBalloonEventLogicImpl.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQNetworkHelpers.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Dialogs/KQBalloonRewardBar.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/Rc.h"
#include "engine/nodes/Sprite.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr int64_t kRefreshSeconds = 60;
// Indexed by the 0-based position of a guest row, so the position must stay within 0 to 2.
constexpr const char* kGuestNames[] = {"Hippo", "Mushroom", "Gorilla"};
constexpr const char* kHeads[] = {"H1", "H2", "H3"};
constexpr int32_t kScoreUnit = 1000;
constexpr int32_t kAlwaysRefreshedRanks = 100;
constexpr const char* kBalloonRewardBox = "EventballoonRewards.ccbi";

}  // namespace

// The cast shares ownership with the runtime, so the logic stays valid for as long as the caller
// holds the result.
std::shared_ptr<KQWeekEventLogicImpl> KQRuntimeWeekEvent() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? std::dynamic_pointer_cast<KQWeekEventLogicImpl>(runtime->GetWeekEventLogic())
                   : nullptr;
}

std::shared_ptr<KQBalloonEventLogicImpl> KQRuntimeBalloonEvent() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime
               ? std::dynamic_pointer_cast<KQBalloonEventLogicImpl>(runtime->GetBalloonEventLogic())
               : nullptr;
}

std::string KQEventRankText(int32_t rank) {
    return rank > 0 ? NumberToRank(rank) : "9999+";
}

// With the stamp at 1000, a call at 1060 is refused for rank 250 (60 is not more than 60) and
// granted at 1061. Rank 40 is granted at either time. A rank below 1 counts as unranked and waits
// like rank 250. A refused call leaves the stamp alone, so repeated calls do not push the next
// refresh back.
bool KQEventRefreshDue(int64_t& stamp, int32_t selfRank) {
    const int64_t now = KQClock::Get().WallSeconds();
    if (now - stamp <= kRefreshSeconds && (selfRank < 1 || selfRank > kAlwaysRefreshedRanks)) {
        return false;
    }
    stamp = now;
    return true;
}

void KQFetchStrangerName(KQCCBAnimNode* row, const std::string& userId) {
    row->TrySetLabelText("Name", STR("Loading..."));
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!social) {
        return;
    }
    social->FetchStrangerName(
        userId, [keep = engine::Rc<KQCCBAnimNode>(row)](bool ok, const std::string& name) {
            // A failed answer leaves "Loading..." in the row.
            if (ok) {
                keep->TrySetLabelText("Name", name);
            }
        });
}

// Unlike the row's form, this one writes no placeholder: the label keeps its text until a name
// arrives.
void KQFetchStrangerName(KQLabel* label, const std::string& userId) {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!label || !social) {
        return;
    }
    social->FetchStrangerName(
        userId, [keep = engine::Rc<KQLabel>(label)](bool ok, const std::string& name) {
            if (ok) {
                keep->setString(name);
            }
        });
}

// Rows can be filled again for another user while an earlier photo is still on its way. Each call
// therefore gives the sprite a new random tag, and the callback compares it with the tag it
// captured: an answer to an earlier call finds another tag and is dropped, so it cannot put the
// wrong face on the row.
void KQFetchStrangerPhoto(engine::Sprite* photo, const std::string& userId) {
    if (!photo) {
        return;
    }
    // Hidden before the social manager is checked, so a former user's photo does not stay visible
    // when no request can be made.
    photo->setVisible(false);
    const int tag = static_cast<int>(lrand48());
    photo->setTag(tag);
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!social) {
        return;
    }
    social->FetchStrangerPhoto(
        userId, [keep = engine::Rc<engine::Sprite>(photo), tag](engine::Texture* texture) {
            if (keep->tag() != tag || !texture) {
                return;
            }
            // The texture is set before the sprite is shown, so the old picture does not appear in
            // between.
            SetSpriteTexture(keep.get(), texture);
            keep->setVisible(true);
        });
}

void KQShowPart(KQCCBAnimNode* row, const char* part, bool visible) {
    KQSetVisible(row->GetNodeHelper().TryGetVar(part), visible);
}

void KQRequireMember(const void* member, const std::string& name) {
    if (member) {
        return;
    }
    // The member's name is printed first, since AbortWithError carries only the general message.
    QOR_CONTEXT().print_current_val(member, name.c_str());
    AbortWithError("Miss control!");
}

bool KQIsGooglePlayOnIos() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    return user && IsGooglePlayerUserOnIos(user->GetSocialUserId());
}

namespace {

// Position 1 shows "H2" and hides the other two; from position 3 on, all three are hidden, which
// also clears a row that is used again.
void ShowHeads(KQCCBAnimNode* row, int position) {
    for (int head = 0; head < static_cast<int>(std::size(kHeads)); ++head) {
        KQShowPart(row, kHeads[head], head == position);
    }
}

void SetRank(KQCCBAnimNode* row, int position) {
    row->TrySetLabelText("Rank", FillPlaceholders(STR("%d"), {ConvertToStr(position + 1)}));
}

}  // namespace

// Frames that are not known yet are collected in pending. The caller has to pass the list to
// TrySetStrangersFrame after its last row, as KQFillTopThree does, or those frames are not asked
// for here.
void KQFillUserRow(KQCCBAnimNode* row, const std::string& userId, int position,
                   const std::string& myId, KQPendingFrames& pending) {
    KQFetchStrangerName(row, userId);
    TrySetFriendFrame(userId, row, pending);
    KQFetchStrangerPhoto(dynamic_cast<engine::Sprite*>(row->GetNodeHelper().TryGetVar("Photo")),
                         userId);
    SetRank(row, position);
    // Without the test for an empty id, a row with an empty user id would count as the player's
    // own while nobody is logged in.
    KQShowPart(row, "Me", !myId.empty() && userId == myId);
    ShowHeads(row, position);
}

void KQFillGuestRow(KQCCBAnimNode* row, int position, int32_t score) {
    row->setVisible(true);
    row->TrySetLabelText("Name", STR(kGuestNames[position]));
    SetRank(row, position);
    row->TrySetLabelText("Score", NumberWithThousandSep(score));
    auto* photo = dynamic_cast<engine::Sprite*>(row->GetNodeHelper().TryGetVar("Photo"));
    // Without a texture the row keeps the picture it has.
    if (engine::Texture* texture = GetObjectTargetTexture(position + 1)) {
        SetSpriteTexture(photo, texture);
    }
    KQShowPart(row, "Me", false);
    ShowHeads(row, position);
}

// A record with score 42 reads "42,000", and its first medal count goes to "Medal1". Without a
// runtime the "Level" label keeps its former text while the other labels are still filled.
void KQFillWeekRecord(KQCCBAnimNode* row, const KQWEEK_FRIEND_GAME_DATA& record) {
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime =
            KQGameRuntimeImpl::GetExistingInstance()) {
        row->TrySetLabelText("Level", runtime->GetLevelShowNameByLevelId(record.m_iCurrentLevel));
    }
    row->TrySetLabelText("Score", NumberWithThousandSep(record.m_iScore * kScoreUnit));
    for (std::size_t kind = 0; kind < record.m_aMedals.size(); ++kind) {
        row->TrySetLabelText("Medal" + ConvertToStr(static_cast<int>(kind) + 1),
                             ConvertToStr(record.m_aMedals[kind]));
    }
}

bool KQBindTopThreeRow(const std::string& name, engine::Node* node, KQTopThree& rows) {
    for (int row = 0; row < kKQTopThreeRows; ++row) {
        if (name == "m_pRankItem" + ConvertToStr(row + 1)) {
            // A node of another type still counts as taken, but leaves its slot null.
            rows[row] = dynamic_cast<KQCCBAnimNode*>(node);
            return true;
        }
    }
    return false;
}

// All three rows must be bound. With two records and complete false, rows 1 and 2 are filled, row
// 3 is hidden and the result is false, which tells the caller to fill again once more records are
// there. userIdOf and fillRecord are called only with an index below count.
bool KQFillTopThree(const KQTopThree& rows, std::size_t count, bool complete,
                    const std::function<std::string(std::size_t)>& userIdOf,
                    const std::function<void(KQCCBAnimNode*, std::size_t)>& fillRecord) {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    const std::shared_ptr<KQSocialUser> user = social ? social->GetCurrentUser() : nullptr;
    const std::string myId = user ? user->GetUserID() : std::string();
    KQPendingFrames strangers;
    for (int index = 0; index < kKQTopThreeRows; ++index) {
        KQCCBAnimNode* row = rows[index];
        const auto at = static_cast<std::size_t>(index);
        if (at >= count) {
            row->setVisible(false);
            continue;
        }
        row->setVisible(true);
        KQFillUserRow(row, userIdOf(at), index, myId, strangers);
        // Runs after the user's part, so the caller's record has the last word on labels that both
        // set.
        fillRecord(row, at);
    }
    TrySetStrangersFrame(strangers);
    return count >= static_cast<std::size_t>(kKQTopThreeRows) || complete;
}

// Needs a current scene once the press is accepted. A file that gives no dialog pushes nothing and
// leaves the calling dialog on top.
void KQOpenEventRankList(KQCCBDialog& dialog, engine::Node* sender, const char* file) {
    if (!KQPress(dialog, sender)) {
        return;
    }
    GameBaseScene* scene = KQCCBDialog::CurrentScene();
    if (KQCCBDialog* rank = scene->loadFromFile(file, dialog.parent())) {
        scene->pushDialog(rank);
    }
}

// The label must be bound. One score feeds both the text and the bar, so the two cannot disagree.
void KQShowBalloonScore(const KQBalloonEventLogicImpl& balloon, KQUserData& player,
                        KQLabel* scoreLabel, KQBalloonRewardBar& bar) {
    const int32_t score = player.GetBalloonEventScore();
    scoreLabel->setString(ConvertToStr(score));
    bar.UpdateScore(score, player.GetBalloonEventRewarded(), balloon.GetRewardScores());
}

// In the OK case both functions are dropped, so a caller must not depend on either of them being
// called.
KQMessageBox* KQShowBalloonRewardBox(const std::function<void()>& yes,
                                     const std::function<void()>& no) {
    return KQIsGooglePlayOnIos() ? KQMessageBox::ShowCustomWithButtonText(
                                       kBalloonRewardBox, STR("OK"), nullptr, nullptr)
                                 : KQMessageBox::ShowCustom(kBalloonRewardBox, yes, no);
}
