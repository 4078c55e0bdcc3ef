#pragma once
// The action of the deep link that opened the game. The link is kept in the settings until
// its action ran, so that one received before login or before a restart still runs: at
// once while the player's data is ready, otherwise when the world map is entered.
//
//   KQDeepLinkManager::PostInitialize(type, data);        // the platform, from any thread
//   if (manager->hasTaskToExecute()) manager->execute();  // the world map's entry

#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkInstance.h"

class KQDeepLinkManager {
public:
    static KQDeepLinkManager* getInstance();
    // Queues initialize for the main thread; the platform's entry point may call from any
    // thread.
    static void PostInitialize(const std::string& type, const std::string& data);

    // Makes the action, keeps the link in the settings and runs it while the player's data
    // is ready; whether an action was made (only "welcome_back" makes one). Main thread.
    bool initialize(const std::string& type, const std::string& data);
    // Makes the action of the type pending, in place of one that was; whether one was made.
    bool generateDeepLinkInstance(const std::string& type, const std::string& data);
    // With nothing pending, makes the action of the link kept in the settings; whether one
    // is pending.
    bool hasTaskToExecute();
    // Runs the pending action, drops it and forgets the kept link.
    void execute();

    // Drops the pending action (tests).
    void ResetForTests() { m_pPending.reset(); }

private:
    KQDeepLinkManager() = default;

    std::unique_ptr<KQDeepLinkInstance> m_pPending;
};
