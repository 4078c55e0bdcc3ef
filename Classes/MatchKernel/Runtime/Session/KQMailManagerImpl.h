#pragma once
// The mail inbox of KQMailManager over its GAMEDATA record. Consuming grants through the
// runtime's progress record (KQGameRuntime::GetInstance) and the peers given at construction,
// which the game wires to the runtime's own objects.
//
// The stored record is outside input: a record that is not JSON, not an object or holds a user
// whose mails are not an array is refused whole (one line, a client error report, an empty
// inbox); a single unsound mail is skipped with a line. Granted amounts are bounded, so no
// mail can overflow a count or run a long loop.
//
//   auto mail = std::make_shared<KQMailManagerImpl>(peers);
//   mail->Initialize(&mailStore);
//   mail->SetCurrentUserId("1234");

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Core/IGameSession.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailManager.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"
#include "libQorSDK/core/internal/JsonStreaming.h"

class KQReportedClientErr;
class KQRewardLogic;
class KQSocialManager;
class KQUserData;
class KQViewManager;

class KQMailManagerImpl : public KQMailManager,
                          public IJsonSerializable,
                          public JsonStreaming,
                          public IGameSession {
public:
    // Reward ids executed by consuming.
    static constexpr int32_t kRewardInviteAccepted = 18;
    static constexpr int32_t kRewardHeart = 19;
    static constexpr int32_t kRewardHeartSent = 20;
    // Amounts above this are refused; lives and medals are granted at most kMaxRepeats times
    // per mail.
    static constexpr int32_t kMaxAmount = 1000000;
    static constexpr int32_t kMaxRepeats = 10;

    struct Peers {
        std::shared_ptr<KQRewardLogic> rewardLogic;
        // Null in a headless run: friends are not answered and no share is offered.
        std::shared_ptr<KQViewManager> viewManager;
        // The runtime's social manager (made during start-up); may answer null.
        std::function<std::shared_ptr<KQSocialManager>()> socialManager;
        // The picture address of posts ("ICON_URL" of the key-value table).
        std::function<std::string()> iconUrl;
    };

    explicit KQMailManagerImpl(Peers peers);
    ~KQMailManagerImpl() override;

    // Where a refused record is reported; a refusal before the queue is set is reported when it
    // is set.
    void SetReportedClientErr(std::weak_ptr<KQReportedClientErr> errors);

    bool Initialize(IStore* store) override;
    bool Save() override;
    void SetCurrentUserId(const std::string& userId) override;
    void ClearCurrentUser() override;
    const std::vector<std::shared_ptr<KQMailItem>>& GetItems() const override;
    std::shared_ptr<KQMailItem> FindMailById(const std::string& id) const override;
    std::shared_ptr<KQMailItem> AddMail(KQMAIL_MESSAGE_TYPE type, const std::string& id,
                                        const std::string& friendId, bool replaceSame) override;
    std::shared_ptr<KQMailItem> AddLocalMail(KQMAIL_MESSAGE_TYPE type, bool replaceSame) override;
    void Consume(const std::vector<std::shared_ptr<KQMailItem>>& mails) override;
    void RemoveExpiredAndTrim() override;
    void AutoPostRankReward(const std::string& title, const std::string& text) override;
    MailChangedSignal& GetMailChangedSignal() override { return m_kMailChanged; }
    void TriggerMailChanged() override;

    // Every list under its user id. Parse takes a stored record (see the class comment) and
    // leaves no current user.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    void OnSessionCleared() override;

private:
    // What a consumption collects for after its loop.
    struct Consumption {
        std::vector<std::string> heartFriends;
        std::vector<std::string> unlockFriends;
        std::vector<std::string> helpFriends;
        int32_t bestRank;
        std::shared_ptr<KQMailItem> bestRankMail;
    };

    KQMailList* CurrentList();
    const KQMailList* CurrentList() const;
    // Clears the inbox and reports the damaged record.
    void RefuseRecord(const std::string& what);
    void ReportPendingRefusal();
    void Grant(const std::shared_ptr<KQMailItem>& mail, KQUserData& userData,
               Consumption& consumption);
    void GrantCrystals(const std::shared_ptr<KQMailItem>& mail, KQUserData& userData,
                       Consumption& consumption);
    void GrantMoongrass(const KQMailItem& mail, KQUserData& userData);
    void GrantMedals(const std::shared_ptr<KQMailItem>& mail, KQUserData& userData,
                     Consumption& consumption);
    static void CompeteForBestRank(const std::shared_ptr<KQMailItem>& mail,
                                   Consumption& consumption);
    void ExecuteReward(int32_t rewardId, bool popUp);
    void AnswerFriends(const Consumption& consumption);
    void OfferRankShare(const KQMailItem& mail);
    std::shared_ptr<KQSocialManager> SocialManager() const;

    Peers m_kPeers;
    MailChangedSignal m_kMailChanged;
    int32_t m_iCurrentIndex = -1;
    IStore* m_pStore = nullptr;
    std::vector<KQMailList> m_kLists;
    std::weak_ptr<KQReportedClientErr> m_pErrors;
    std::string m_strPendingRefusal;
};
