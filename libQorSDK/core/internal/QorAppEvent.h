#pragma once
// Analytics events: plain value objects that the sender fills, hands to the analytics request
// and destroys. Each writes itself as one flat JSON object, its base's members first, then its
// own.
//
//   QorEndLevelAppEvent event;
//   event.action = "win";
//   event.level = 12;
//   event.score = 4200;
//   Json::Value json = event.toJSON();  // "type", "action", "level", "flag", "score"
//
// Every class has a default event type text (the constructor's default argument below); the
// sender may pass another one or assign `type` later.
//
// Keys and JSON types: strings as strings; "loadTime", "floorRank", "level", "score" and
// "loadedCount" as 32-bit ints; "amount" and "hasAmount" as 64-bit ints; "interval" and
// "playTime" (seconds) as doubles; "loadedUnitIds" as an array of ints (empty: []).

#include <json/value.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Writes {"type": type}.
class QorAppEvent {
public:
    explicit QorAppEvent(std::string eventType = "event") : type(std::move(eventType)) {}
    virtual ~QorAppEvent() = default;
    QorAppEvent(const QorAppEvent&) = default;
    QorAppEvent& operator=(const QorAppEvent&) = default;
    QorAppEvent(QorAppEvent&&) = default;
    QorAppEvent& operator=(QorAppEvent&&) = default;

    virtual Json::Value toJSON() const;

    std::string type;
};

// Adds "version".
class QorLoginAppEvent : public QorAppEvent {
public:
    explicit QorLoginAppEvent(std::string eventType = "login")
        : QorAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    std::string version;
};

// Adds "action"; the base of the ad events.
class QorAdAppEvent : public QorAppEvent {
public:
    explicit QorAdAppEvent(std::string eventType = "ad") : QorAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    std::string action;
};

// Adds "unitId".
class QorTryLoadAdAppEvent : public QorAdAppEvent {
public:
    explicit QorTryLoadAdAppEvent(std::string eventType = "ad_try_load")
        : QorAdAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    std::string unitId;
};

// Adds "unitId", "loadTime".
class QorLoadAdSuccessAppEvent : public QorAdAppEvent {
public:
    explicit QorLoadAdSuccessAppEvent(std::string eventType = "ad_load_success")
        : QorAdAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    std::string unitId;
    int loadTime = 0;
};

// Adds "unitId", "reason".
class QorLoadAdFailAppEvent : public QorAdAppEvent {
public:
    explicit QorLoadAdFailAppEvent(std::string eventType = "ad_load_fail")
        : QorAdAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    std::string unitId;
    std::string reason;
};

// Adds "flag", "reason", "interval", "levelFlag".
class QorTryShowAdAppEvent : public QorAdAppEvent {
public:
    explicit QorTryShowAdAppEvent(std::string eventType = "ad_try_show")
        : QorAdAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    std::string flag;
    std::string reason;
    double interval = 0.0;
    std::string levelFlag;
};

// Adds "reason", "interval", "levelFlag".
class QorCanNotShowAdAppEvent : public QorAdAppEvent {
public:
    explicit QorCanNotShowAdAppEvent(std::string eventType = "ad_can_not_show")
        : QorAdAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    std::string reason;
    double interval = 0.0;
    std::string levelFlag;
};

// Adds "slot", "interval", "levelFlag".
class QorShowAdFailAppEvent : public QorAdAppEvent {
public:
    explicit QorShowAdFailAppEvent(std::string eventType = "ad_show_fail")
        : QorAdAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    std::string slot;
    double interval = 0.0;
    std::string levelFlag;
};

// Adds "slot", "interval", "unitId", "floorRank", "loadedUnitIds" and the computed
// "loadedCount": how many loaded unit ids are greater than 0.
class QorShowAdSuccessAppEvent : public QorAdAppEvent {
public:
    explicit QorShowAdSuccessAppEvent(std::string eventType = "ad_show_success")
        : QorAdAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    std::string slot;
    double interval = 0.0;
    std::string unitId;
    int floorRank = 0;
    std::vector<int> loadedUnitIds;
};

// Adds "action".
class QorRewardedVideoAppEvent : public QorAppEvent {
public:
    explicit QorRewardedVideoAppEvent(std::string eventType = "rewarded_video")
        : QorAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    std::string action;
};

// Adds "action"; the base of the foreground and background events.
class QorSessionAppEvent : public QorAppEvent {
public:
    explicit QorSessionAppEvent(std::string eventType = "session")
        : QorAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    std::string action;
};

// Adds nothing: writes "type" and "action" only.
class QorForegroundAppEvent : public QorSessionAppEvent {
public:
    explicit QorForegroundAppEvent(std::string eventType = "session_foreground")
        : QorSessionAppEvent(std::move(eventType)) {}
};

// Adds "playTime" (seconds).
class QorBackgroundAppEvent : public QorSessionAppEvent {
public:
    explicit QorBackgroundAppEvent(std::string eventType = "session_background")
        : QorSessionAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    double playTime = 0.0;
};

// Adds "content_id".
class QorRewardAppEvent : public QorAppEvent {
public:
    explicit QorRewardAppEvent(std::string eventType = "reward")
        : QorAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    std::string contentId;
};

// Adds "credit", "amount", "content_id", "flag", "hasAmount" (the amount held).
class QorSpendCreditsAppEvent : public QorAppEvent {
public:
    explicit QorSpendCreditsAppEvent(std::string eventType = "spend_credits")
        : QorAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    std::string credit;
    std::int64_t amount = 0;
    std::string contentId;
    std::string flag;
    std::int64_t hasAmount = 0;
};

// Adds "action".
class QorOperationAppEvent : public QorAppEvent {
public:
    explicit QorOperationAppEvent(std::string eventType = "operation")
        : QorAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    std::string action;
};

// Adds "action", "level", "flag"; the base of the level end event and of the game's own
// level events.
class QorPlayLevelAppEvent : public QorAppEvent {
public:
    explicit QorPlayLevelAppEvent(std::string eventType = "play_level")
        : QorAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    std::string action;
    int level = 0;
    std::string flag;
};

// Adds "score".
class QorEndLevelAppEvent : public QorPlayLevelAppEvent {
public:
    explicit QorEndLevelAppEvent(std::string eventType = "end_level")
        : QorPlayLevelAppEvent(std::move(eventType)) {}
    Json::Value toJSON() const override;

    int score = 0;
};
