/*
 * Turns the social manager's waiting requests into inbox mails. Handle collects what the work
 * needs into Peers, and HandleRequests walks the list: a few types are filtered or handled
 * directly, the others get a MailRule from RuleOf, by which AddMail fills the mail. The mails are
 * saved before the requests are handed back as consumed, so the list is not given up while its
 * mails exist only in memory.
 */
#include "KQUpdateMailMessage.h"

#include <cctype>
#include <limits>
#include <memory>
#include <vector>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailManager.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialRequest.h"
#include "Classes/Social/KQSocialUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kServerFriend = "0";

// How a request type becomes a mail.
struct MailRule {
    KQMAIL_MESSAGE_TYPE mailType;
    bool fromServer;    // friend "0" instead of the request's friend
    bool replace;       // older mails of the type from the friend go first
    bool message;       // message = "msg"
    int tags;           // tag, tag2, tag3 from "param1" .. "param3" (0 to 3 of them)
    int firstOptional;  // from this tag on, a tag is set only when its param is not empty
};

// Returns false for a type without a mail and then leaves the rule untouched. kGiveUnlock has no
// case because HandleRequests deals with it before asking.
bool RuleOf(int32_t type, MailRule& rule) {
    switch (type) {
        case KQSocialRequest::kAskHeart:
            rule = {KQMAIL_HEART_REQUEST, false, true, false, 0, 0};
            return true;
        case KQSocialRequest::kGiveHeart:
            rule = {KQMAIL_HEART_RECEIVED, false, true, false, 0, 0};
            return true;
        case KQSocialRequest::kBeat:
            rule = {KQMAIL_OVERTAKEN, false, false, true, 2, 2};
            return true;
        case KQSocialRequest::kAskUnlock:
            rule = {KQMAIL_UNLOCK_REQUEST, false, true, false, 0, 0};
            return true;
        case KQSocialRequest::kGiveCrystal:
            // Three tags, optional from index 1: param1 is always read, param2 and param3 only
            // when they are not empty.
            rule = {KQMAIL_SERVER_CRYSTALS, false, false, true, 3, 1};
            return true;
        case KQSocialRequest::kGiveFruit:
            rule = {KQMAIL_SERVER_FRUIT, false, false, true, 2, 2};
            return true;
        case KQSocialRequest::kGiveItem:
            rule = {KQMAIL_SERVER_ITEMS, false, false, true, 2, 2};
            return true;
        case KQSocialRequest::kGiveMedal:
            rule = {KQMAIL_MEDALS, false, false, true, 3, 2};
            return true;
        case KQSocialRequest::kGiveMoongrass:
            rule = {KQMAIL_SERVER_MOONGRASS, false, false, false, 2, 2};
            return true;
        case KQSocialRequest::kAskHelp:
            rule = {KQMAIL_HELP_REQUEST, false, false, true, 0, 0};
            return true;
        case KQSocialRequest::kGiveHelp:
            // Reached only after receiveHelp has accepted the help.
            rule = {KQMAIL_EXTRA_MOVES_RECEIVED, false, false, false, 0, 0};
            return true;
        case KQSocialRequest::kRewardHeart:
            // From here on the rewards come from the server, so the friend id of the request is
            // ignored in favour of "0".
            rule = {KQMAIL_LIVES, true, false, true, 1, 1};
            return true;
        case KQSocialRequest::kRewardCrystal:
            rule = {KQMAIL_CRYSTALS, true, false, true, 1, 1};
            return true;
        case KQSocialRequest::kRewardFruit:
            rule = {KQMAIL_FRUIT, true, false, true, 1, 1};
            return true;
        case KQSocialRequest::kRewardItem:
            rule = {KQMAIL_ITEMS, true, false, true, 2, 2};
            return true;
        case KQSocialRequest::kRewardMoongrass:
            rule = {KQMAIL_MOONGRASS, true, false, true, 1, 1};
            return true;
        default:
            return false;
    }
}

// "param1" of an overtaking notice: the part after its first blank, else all of it.
std::string AfterFirstBlank(const std::string& text) {
    // "Ann 1200" gives "1200", while "1200" is kept whole. Only the first blank counts, so "Ann B
    // 1200" gives "B 1200", which reads as 0. A blank at the very end gives an empty string.
    const std::size_t blank = text.find(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

void AddMail(const KQUpdateMailMessage::Peers& peers, const KQSocialRequest& request,
             const MailRule& rule) {
    const std::shared_ptr<KQMailItem> mail = peers.mailManager->AddMail(
        rule.mailType, request.m_strRequestId,
        rule.fromServer ? kServerFriend : request.m_strFriendId, rule.replace);
    // The mail manager may return no mail; the request then leaves nothing in the inbox but is
    // still consumed with the list.
    if (!mail) {
        return;
    }
    if (rule.message) {
        mail->m_strMessage = request.m_strMessage;
    }
    // A local copy, so that the table of pointers below can refer to it like to the other two
    // params.
    const std::string param1 = request.m_iType == KQSocialRequest::kBeat
                                   ? AfterFirstBlank(request.m_strParam1)
                                   : request.m_strParam1;
    const std::string* params[] = {&param1, &request.m_strParam2, &request.m_strParam3};
    int32_t* tags[] = {&mail->m_iTag, &mail->m_iTag2, &mail->m_iTag3};
    // With kGiveCrystal and the params "5", "", "7", tag becomes 5, tag2 keeps the value the new
    // mail came with, and tag3 becomes 7. An empty param below firstOptional is written as 0.
    for (int index = 0; index < rule.tags; ++index) {
        if (index >= rule.firstOptional && params[index]->empty()) {
            continue;
        }
        *tags[index] = KQUpdateMailMessage::ParseLeadingInt(*params[index]);
    }
}

}  // namespace

void KQUpdateMailMessage::Handle() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    if (!runtime || !runtime->GetSocialManager() || !runtime->GetMailManager()) {
        QorLog(2, "KQUpdateMailMessage::Handle: no runtime, social manager or mail manager");
        return;
    }
    Peers peers;
    // Plain pointers, used only during the HandleRequests call below.
    peers.socialManager = runtime->GetSocialManager().get();
    peers.mailManager = runtime->GetMailManager().get();
    const std::shared_ptr<KQSocialUserData> socialData = runtime->GetSocialUserData();
    // Without the social data the answer is false, so heart requests still become mails.
    peers.sentHeartToday = [socialData](const std::string& id) {
        return socialData && socialData->IsFriendDailySendHeart(id);
    };
    peers.addObstacleHelper = [runtime](const std::string& id) {
        if (const std::shared_ptr<KQUserData> user = runtime->GetUserData()) {
            user->AddObstacleLevelHelpUser(id);
        }
    };
    // Test and receipt happen in one call, so each help request is judged after the earlier ones
    // in the list were taken.
    peers.receiveHelp = [runtime] {
        const std::shared_ptr<KQUserData> user = runtime->GetUserData();
        if (!user || !user->CanReceiveHelp()) {
            return false;
        }
        user->ReceiveHelp();
        return true;
    };
    // The map's mail count comes with the world map's display.
    peers.updateMailUI = [] {};
    HandleRequests(peers);
}

void KQUpdateMailMessage::HandleRequests(const Peers& peers) {
    // Returns before the list is read, so the requests are not consumed and remain for a later
    // message.
    if (peers.socialManager->GetLoginState() != KQSocialManager::kLoginStateLoggedIn) {
        return;
    }
    // A list of its own, so exactly the requests handled here are the ones consumed at the end.
    const std::vector<KQSocialRequest> requests = peers.socialManager->GetRequests();
    for (const KQSocialRequest& request : requests) {
        // Skipping makes no mail, but the request is consumed with the rest and does not come
        // back.
        if (request.m_iType == KQSocialRequest::kAskHeart &&
            peers.sentHeartToday(request.m_strFriendId)) {
            continue;
        }
        if (request.m_iType == KQSocialRequest::kGiveUnlock) {
            peers.addObstacleHelper(request.m_strFriendId);
            continue;
        }
        // The type is tested first because receiveHelp has a side effect and must not run for
        // other requests.
        if (request.m_iType == KQSocialRequest::kGiveHelp && !peers.receiveHelp()) {
            continue;
        }
        // Starting values only; RuleOf replaces all of them whenever it returns true.
        MailRule rule{KQMAIL_HEART_RECEIVED, false, false, false, 0, 0};
        if (RuleOf(request.m_iType, rule)) {
            AddMail(peers, request, rule);
        }
    }
    // Also saves when no request led to a mail, for instance when the list held only unlock help.
    if (!requests.empty()) {
        peers.mailManager->Save();
        peers.updateMailUI();
    }
    peers.socialManager->ConsumeRequest(requests);
}

// " -12ab" gives -12 and "abc" gives 0. Only one sign is read, so "--5" gives 0 too.
int32_t KQUpdateMailMessage::ParseLeadingInt(const std::string& text) {
    std::size_t index = 0;
    // The cast is needed because isspace and isdigit are undefined for negative char values, which
    // bytes above 127 can be.
    while (index < text.size() && std::isspace(static_cast<unsigned char>(text[index]))) {
        ++index;
    }
    bool negative = false;
    if (index < text.size() && (text[index] == '-' || text[index] == '+')) {
        negative = text[index] == '-';
        ++index;
    }
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    int64_t value = 0;
    for (; index < text.size() && std::isdigit(static_cast<unsigned char>(text[index])); ++index) {
        value = value * 10 + (text[index] - '0');
        // Past the range the digits that follow cannot bring it back.
        if (value > kMax + 1) {
            // Held at 2147483648, one above the largest int, so that "-2147483648" keeps its exact
            // value. The next step reaches at most 21474836489, far inside 64 bits, however many
            // digits follow.
            value = kMax + 1;
        }
    }
    value = negative ? -value : value;
    // "99999999999" is held at 2147483648 and comes out as 2147483647; with a minus sign it comes
    // out as -2147483648.
    return static_cast<int32_t>(value < kMin ? kMin : (value > kMax ? kMax : value));
}
