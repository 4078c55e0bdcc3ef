#pragma once
// The analytics client's link to the network: the game registers the function that posts
// an analytics record (address, JSON body, completion with success flag and reply text).
// The records themselves come with the analytics client; the player's level, kept as decimal
// text, goes with them. Safe from any thread.

#include <functional>
#include <string>

class QorBIAnalytics {
public:
    using PostCompletion = std::function<void(bool success, const std::string& reply)>;
    using PostFunction = std::function<void(const std::string& address, const std::string& body,
                                            PostCompletion completion)>;

    // Keeps the function (replacing an earlier one; an empty one clears it).
    static void RegisterNetWork(PostFunction post);
    // The registered function, or an empty one.
    static PostFunction GetNetWork();

    // Keeps the player's current level for the later records; "" until set.
    static void setLevel(int levelId);
    static std::string getLevel();

    // Forgets the function and the level (tests).
    static void ResetForTests();
};
