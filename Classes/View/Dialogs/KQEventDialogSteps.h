#pragma once
// Steps the live events' dialogs share: the event logics of the runtime, the rank texts, the
// rank lists' refresh rule, the rows that show a stranger of the event service (name and
// photo asked for, applied only while the row still wants them), the welcome screens' top
// three, and the balloon event's score and reward box. Render thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class KQBalloonEventLogicImpl;
class KQBalloonRewardBar;
class KQCCBAnimNode;
class KQCCBDialog;
class KQLabel;
class KQMessageBox;
class KQUserData;
class KQWeekEventLogicImpl;
struct KQWEEK_FRIEND_GAME_DATA;

// The runtime's tournament and balloon logics; null while there is no runtime or it holds
// another kind of logic.
std::shared_ptr<KQWeekEventLogicImpl> KQRuntimeWeekEvent();
std::shared_ptr<KQBalloonEventLogicImpl> KQRuntimeBalloonEvent();

// The ordinal of a rank above 0 ("1st", "1,013th"), else "9999+".
std::string KQEventRankText(int32_t rank);

// The rank lists' refresh rule: due when more than 60 s (device clock) passed since the stamp
// or the own rank lies in 1..100; a due refresh moves the stamp to now.
bool KQEventRefreshDue(int64_t& stamp, int32_t selfRank);

// The row's "Name" reads "Loading..." until the social manager names the user; its "Photo" is
// hidden and tagged afresh, and shown with the user's photo only if it still carries the tag
// when the photo arrives (no photo keeps it hidden). The nodes live until the answers.
void KQFetchStrangerName(KQCCBAnimNode* row, const std::string& userId);
void KQFetchStrangerPhoto(engine::Sprite* photo, const std::string& userId);
// The same name into a label.
void KQFetchStrangerName(KQLabel* label, const std::string& userId);
// A required member of the dialog's scene file: fatal "Miss control!", the member named in
// the assertion line, when it is missing.
void KQRequireMember(const void* member, const std::string& name);
// The player's social id is a Google Play id on iOS: boxes then offer OK alone.
bool KQIsGooglePlayOnIos();
// A row of a rank list or a top three showing the user at the position (0-based): name and
// photo asked for, the frame known or pending, "Rank" the position + 1, "Me" on the player's
// own row (none for an empty id), "H1".."H3" on the first three.
void KQFillUserRow(KQCCBAnimNode* row, const std::string& userId, int position,
                   const std::string& myId,
                   std::vector<std::pair<std::string, KQCCBAnimNode*>>& pending);
// The tournament record on a row: "Level" the display name of its level, "Score" its score x
// 1000, "Medal1".."3" its medals.
void KQFillWeekRecord(KQCCBAnimNode* row, const KQWEEK_FRIEND_GAME_DATA& record);
// A guest row of the welcome dialogs at the position (0-based): the guest's name, rank and
// score, the picture of the goal display's object type position + 1, no "Me".
void KQFillGuestRow(KQCCBAnimNode* row, int position, int32_t score);
// Shows or hides a part of a row that may be missing.
void KQShowPart(KQCCBAnimNode* row, const char* part, bool visible);

// The welcome screens' top three: "m_pRankItem1".."3".
constexpr int kKQTopThreeRows = 3;
using KQTopThree = KQCCBAnimNode* [kKQTopThreeRows];
// Takes the member when it is one of the top three's rows; false otherwise.
bool KQBindTopThreeRow(const std::string& name, engine::Node* node, KQTopThree& rows);
// The top three from a list best first (count records): the rows beyond it hidden, the others
// shown with the user of the record's social id (KQFillUserRow, the frames asked for at the
// end) and the record's own fill. True when the rows are final: three records, or no further
// page (complete).
bool KQFillTopThree(const KQTopThree& rows, std::size_t count, bool complete,
                    const std::function<std::string(std::size_t)>& userIdOf,
                    const std::function<void(KQCCBAnimNode*, std::size_t)>& fillRecord);
// The button pressed (when the dialog may act), the rank list of the file pushed above the
// dialog, under its parent.
void KQOpenEventRankList(KQCCBDialog& dialog, engine::Node* sender, const char* file);
// The balloon player's score into the label and the reward bar's ticks for it.
void KQShowBalloonScore(const KQBalloonEventLogicImpl& balloon, KQUserData& player,
                        KQLabel* scoreLabel, KQBalloonRewardBar& bar);
// The balloon reward box ("EventballoonRewards.ccbi"): OK alone, without answers, for a Google
// Play player on iOS; else the two answers.
KQMessageBox* KQShowBalloonRewardBox(const std::function<void()>& yes,
                                     const std::function<void()>& no);
