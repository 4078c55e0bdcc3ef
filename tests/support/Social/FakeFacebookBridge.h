/*
 * Turns requests into text lines in call order and does nothing else with them, so no answer
 * arrives until the test calls the delegate. The state queries read public fields that the test
 * sets, and leave no line.
 */
#pragma once
// A Facebook bridge that records each call as a line; the test answers through the
// delegate it was given, as the SDK would.
//
//   auto bridge = std::make_unique<FakeFacebookBridge>();
//   FakeFacebookBridge* fake = bridge.get();
//   ...
//   fake->delegate->fbSessionCallback(200, "");

#include <string>
#include <vector>

#include "Classes/Social/Networks/QorSocialFacebook.h"

namespace testing_support {

// Login and Logout do not touch sessionActive, and no method clears calls; a test that needs
// either change makes it itself.
class FakeFacebookBridge : public QorSocialFacebook {
public:
    // Keeps the bare pointer without owning it and records no line, so whoever set it must keep it
    // alive while the test answers through it.
    void SetDelegate(QorFacebookDelegate* newDelegate) override { delegate = newDelegate; }
    void Login() override { calls.push_back("Login"); }
    void Login(const std::vector<std::string>& permissions) override {
        // Permissions {"a", "b"} give "Login a b". An empty list gives "Login", the same line as
        // the overload without arguments.
        calls.push_back("Login" + Joined(permissions));
    }
    void Logout() override { calls.push_back("Logout"); }
    bool IsSessionActive() const override { return sessionActive; }
    std::string AccessToken() const override { return accessToken; }
    // Stays empty even after a Login that asked for permissions.
    std::vector<std::string> CurrentPermissions() const override { return {}; }
    void FetchUserInfo() override { calls.push_back("FetchUserInfo"); }
    void FetchFriendsInfo(int limit) override {
        calls.push_back("FetchFriendsInfo " + std::to_string(limit));
    }
    void FetchInvitableFriends(int limit) override {
        calls.push_back("FetchInvitableFriends " + std::to_string(limit));
    }
    void FetchRequests() override { calls.push_back("FetchRequests"); }
    void DeleteRequests(const std::vector<std::string>& ids) override {
        calls.push_back("DeleteRequests" + Joined(ids));
    }
    // "<call> <title> | <message> | <object id> | <data> |<recipients>".
    void SendMessageToFriends(const std::string& title, const std::string& message,
                              const std::string& data,
                              const std::vector<std::string>& recipients) override {
        // This call has no object id, but its slot is kept so that the fields line up with AskFor.
        // Title T, message M, data D and recipients 1 and 2 give "SendMessageToFriends T | M | | D
        // | 1 2".
        calls.push_back("SendMessageToFriends " + title + " | " + message + " | | " + data + " |" +
                        Joined(recipients));
    }
    void AskFor(const std::string& title, const std::string& message, const std::string& objectId,
                const std::string& data, const std::vector<std::string>& recipients) override {
        // An empty object id leaves two spaces between its bars here, where SendMessageToFriends
        // writes one; an exact comparison must allow for that. Without recipients the line ends in
        // the bar.
        calls.push_back("AskFor " + title + " | " + message + " | " + objectId + " | " + data +
                        " |" + Joined(recipients));
    }
    void SentGift(const std::string& title, const std::string& message, const std::string& objectId,
                  const std::string& data, const std::vector<std::string>& recipients) override {
        calls.push_back("SentGift " + title + " | " + message + " | " + objectId + " | " + data +
                        " |" + Joined(recipients));
    }
    void SendTurnNotification(const std::string& title, const std::string& message,
                              const std::string& data,
                              const std::vector<std::string>& recipients) override {
        // The fixed empty slot stands for the object id, as in SendMessageToFriends.
        calls.push_back("SendTurnNotification " + title + " | " + message + " | | " + data + " |" +
                        Joined(recipients));
    }
    void PostStory(const std::string& name, const std::string& caption,
                   const std::string& description, const std::string& link,
                   const std::string& deepLink) override {
        // Fields are not escaped, so a caption that itself contains a bar cannot be told from two
        // fields.
        calls.push_back("PostStory " + name + " | " + caption + " | " + description + " | " + link +
                        " | " + deepLink);
    }
    void PostCustomStory(const std::string& action, const std::string& objectType,
                         const std::string& objectUrl) override {
        calls.push_back("PostCustomStory " + action + " | " + objectType + " | " + objectUrl);
    }

    // Null until SetDelegate is called, so a test must hand the bridge over before it answers.
    QorFacebookDelegate* delegate = nullptr;
    bool sessionActive = false;
    std::string accessToken = "token";
    std::vector<std::string> calls;

private:
    // Puts a space before each entry, not between entries: {"a", "b"} gives " a b" and an empty
    // list gives no text. Callers therefore add no space of their own before it.
    static std::string Joined(const std::vector<std::string>& ids) {
        std::string text;
        for (const std::string& id : ids) {
            text += " " + id;
        }
        return text;
    }
};

}  // namespace testing_support
