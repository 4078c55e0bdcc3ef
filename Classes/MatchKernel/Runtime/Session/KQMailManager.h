#pragma once
// The player's mail inbox: one list of mails per user id, kept in GAMEDATA record 3 as an
// object of user id -> array of mails. The current user's list is the one read, added to and
// consumed. Adding and consuming do not store the inbox; their callers call Save. A session
// object: clearing the session drops the listeners of the mail-changed signal.

#include <boost/signals2/signal.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Session/KQMailItem.h"

class IStore;

class KQMailManager {
public:
    using MailChangedSignal = boost::signals2::signal<void(KQMailManager*)>;

    // Mails expire this long after they were added (or read without an expiry).
    static constexpr int32_t kMailLifetimeSeconds = 259200;
    // At most this many mails are kept per user, the newest.
    static constexpr std::size_t kMaxMails = 30;

    virtual ~KQMailManager() = default;

    // Loads the inbox from the store (not owned); a damaged record starts empty. True.
    virtual bool Initialize(IStore* store) = 0;
    // Stores the inbox; false without a store or when the store fails.
    virtual bool Save() = 0;
    // The inbox of the user id (empty = guest), made when new; expired mails go.
    virtual void SetCurrentUserId(const std::string& userId) = 0;
    // Forgets the inbox of the current user and stores.
    virtual void ClearCurrentUser() = 0;

    // The current user's mails, oldest first; empty without a current user.
    virtual const std::vector<std::shared_ptr<KQMailItem>>& GetItems() const = 0;
    virtual std::shared_ptr<KQMailItem> FindMailById(const std::string& id) const = 0;
    // A new mail of the current user (the caller fills tags and message), or the present
    // mail of a non-empty id; with replaceSame, the mails of the same type and friend go
    // first. Null without a current user.
    virtual std::shared_ptr<KQMailItem> AddMail(KQMAIL_MESSAGE_TYPE type, const std::string& id,
                                                const std::string& friendId, bool replaceSame) = 0;
    // A mail of no id from friend "0".
    virtual std::shared_ptr<KQMailItem> AddLocalMail(KQMAIL_MESSAGE_TYPE type,
                                                     bool replaceSame) = 0;
    // Grants the mails of the current list and removes them; answers the friends. A mail
    // handed in twice, or not in the current list, is skipped with a line.
    virtual void Consume(const std::vector<std::shared_ptr<KQMailItem>>& mails) = 0;
    // Drops the expired mails and all but the newest kMaxMails; stores when it dropped some.
    virtual void RemoveExpiredAndTrim() = 0;

    // Posts a rank reward to the social network.
    virtual void AutoPostRankReward(const std::string& title, const std::string& text) = 0;
    virtual MailChangedSignal& GetMailChangedSignal() = 0;
    virtual void TriggerMailChanged() = 0;
};
