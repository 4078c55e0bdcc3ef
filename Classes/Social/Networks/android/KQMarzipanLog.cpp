/*
 * Turns each game event into a flat list of texts, headed by an event code, and hands it to
 * QorMarzipan::SendLog. The entries carry no names, so position alone tells them apart and their
 * order must be kept.
 */
#include "KQMarzipanLog.h"

#include "QorMarzipan.h"

namespace {

std::string N(int value) {
    return std::to_string(value);
}

}  // namespace

void KQMarzipanLog::OnPayment(const std::string& a, const std::string& b, int n) {
    QorMarzipan::SendLog({"2", a, b, N(n)});
}

void KQMarzipanLog::OnBuyItem(const std::string& a, const std::string& b, int n) {
    QorMarzipan::SendLog({"3", a, b, N(n)});
}

void KQMarzipanLog::OnUseItem(const std::string& a) {
    QorMarzipan::SendLog({"4", a});
}

void KQMarzipanLog::OnSendItem(const std::string& a, const std::string& b) {
    // The arguments are swapped: OnSendItem("x", "y") sends 5, y, x.
    QorMarzipan::SendLog({"5", b, a});
}

void KQMarzipanLog::OnReceiveMoney(const std::string& a, const std::string& b,
                                   const std::string& c) {
    // The last argument comes first: ("x", "y", "z") sends 6, z, x, y. OnReceiveItem uses code 6
    // too.
    QorMarzipan::SendLog({"6", c, a, b});
}

void KQMarzipanLog::OnReceiveItem(const std::string& a, const std::string& b, int n) {
    QorMarzipan::SendLog({"6", b, a, N(n)});
}

void KQMarzipanLog::OnGameOver(int i, int j, int k, int l, int m) {
    QorMarzipan::SendLog({"7", N(i), N(j), N(k), N(l), N(m)});
}

void KQMarzipanLog::OnUnregister() {
    QorMarzipan::SendLog({"8"});
}

void KQMarzipanLog::OnShareEvent() {
    QorMarzipan::SendLog({"9"});
}

void KQMarzipanLog::OnWeekEventBuyLevelTime(int n) {
    // Shares code 4 with OnUseItem; the last entry, "cloud" here and "balloon" below, separates
    // the two level-time events.
    QorMarzipan::SendLog({"4", "crystal", N(n), "cloud"});
}

void KQMarzipanLog::OnWeekEventGetCrystal(int i, int j, int k) {
    QorMarzipan::SendLog({"9", "Stage Clear", N(i), "crystal", N(j), N(k)});
}

void KQMarzipanLog::OnInviteFriendSucc(const std::string& a, int i, int j) {
    QorMarzipan::SendLog({"11", a, N(i), N(j)});
}

void KQMarzipanLog::OnBuyAvatarFrame(const std::string& a, const std::string& b, int i, int j) {
    // Shares code 3 with OnBuyItem, but sends eight entries instead of four.
    QorMarzipan::SendLog({"3", a, b, N(i), "", N(j), "1", "1"});
}

void KQMarzipanLog::OnBalloonEventBuyLevelTime(int n) {
    QorMarzipan::SendLog({"4", "crystal", N(n), "balloon"});
}
