#pragma once
// The cross-promotion library's calls that wait for the render thread: a game log entry, the
// push-notification set-up of a logged-in player and the banner shown after it.

#include <string>
#include <vector>

#include "QorChainMessage.h"

class KQMzpCallLog : public QorChainMessage {
public:
    explicit KQMzpCallLog(std::vector<std::string> entries) : m_kEntries(std::move(entries)) {}

protected:
    void doHandle() override;

private:
    std::vector<std::string> m_kEntries;
};

class KQInitGCMCallback : public QorChainMessage {
public:
    KQInitGCMCallback(std::string userId, std::shared_ptr<IQorMessage> next)
        : QorChainMessage(std::move(next)), m_strUserId(std::move(userId)) {}

protected:
    void doHandle() override;

private:
    std::string m_strUserId;
};

class KQMzpShowABanner : public IQorMessage {
public:
    explicit KQMzpShowABanner(std::string userId) : m_strUserId(std::move(userId)) {}
    void Handle() override;

private:
    std::string m_strUserId;
};
