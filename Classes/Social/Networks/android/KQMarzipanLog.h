#pragma once
// The game's events as entries of the cross-promotion library's log: each function sends one
// list of texts (numbers in decimal) through QorMarzipan::SendLog.

#include <string>

class KQMarzipanLog {
public:
    static void OnPayment(const std::string& a, const std::string& b, int n);
    static void OnBuyItem(const std::string& a, const std::string& b, int n);
    static void OnUseItem(const std::string& a);
    static void OnSendItem(const std::string& a, const std::string& b);
    static void OnReceiveMoney(const std::string& a, const std::string& b, const std::string& c);
    static void OnReceiveItem(const std::string& a, const std::string& b, int n);
    static void OnGameOver(int i, int j, int k, int l, int m);
    static void OnUnregister();
    static void OnShareEvent();
    static void OnWeekEventBuyLevelTime(int n);
    static void OnWeekEventGetCrystal(int i, int j, int k);
    static void OnInviteFriendSucc(const std::string& a, int i, int j);
    static void OnBuyAvatarFrame(const std::string& a, const std::string& b, int i, int j);
    static void OnBalloonEventBuyLevelTime(int n);
};
