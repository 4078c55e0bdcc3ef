#pragma once
// The recorder of push-notification values: what the game tells the push service about the
// player, so that notifications can be aimed. Only the current-level value that the level
// runtime records is here; the recorder's worker thread comes with the push values, so until
// then a value goes to the SDK facade at once.
//
//   KQRecordPnInformationManager::getInstance()->setPnUserValueCurrentLevel(true);

class KQRecordPnInformationManager {
public:
    // The one recorder, made on first use.
    static KQRecordPnInformationManager* getInstance();

    // The player's current level as the user value of field 1, keyed by the social user id of
    // the game runtime's progress record; logged and skipped without a runtime or a record.
    void setPnUserValueCurrentLevel(bool flag);
};
