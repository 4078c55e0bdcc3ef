/*
 * Builds the JSON object of each analytics event from its current fields, without changing the
 * event. An override first calls its direct base's toJSON by qualified name and then adds its own
 * keys to the returned object, so a level end event passes through the play level and root
 * versions before it adds its score. A derived class that reused a base's key would overwrite the
 * base's value. Keys are literals, so renaming a field does not rename what is sent.
 */
#include "QorAppEvent.h"

#include <algorithm>

Json::Value QorAppEvent::toJSON() const {
    Json::Value json(Json::objectValue);
    json["type"] = type;
    return json;
}

Json::Value QorLoginAppEvent::toJSON() const {
    Json::Value json = QorAppEvent::toJSON();
    json["version"] = version;
    return json;
}

Json::Value QorAdAppEvent::toJSON() const {
    // The ad events that derive from this class start here, so a key added here appears in them
    // too. QorRewardedVideoAppEvent derives from QorAppEvent directly and would not get it.
    Json::Value json = QorAppEvent::toJSON();
    json["action"] = action;
    return json;
}

Json::Value QorTryLoadAdAppEvent::toJSON() const {
    Json::Value json = QorAdAppEvent::toJSON();
    json["unitId"] = unitId;
    return json;
}

Json::Value QorLoadAdSuccessAppEvent::toJSON() const {
    Json::Value json = QorAdAppEvent::toJSON();
    json["unitId"] = unitId;
    json["loadTime"] = loadTime;
    return json;
}

Json::Value QorLoadAdFailAppEvent::toJSON() const {
    Json::Value json = QorAdAppEvent::toJSON();
    json["unitId"] = unitId;
    json["reason"] = reason;
    return json;
}

Json::Value QorTryShowAdAppEvent::toJSON() const {
    Json::Value json = QorAdAppEvent::toJSON();
    json["flag"] = flag;
    json["reason"] = reason;
    json["interval"] = interval;
    json["levelFlag"] = levelFlag;
    return json;
}

Json::Value QorCanNotShowAdAppEvent::toJSON() const {
    Json::Value json = QorAdAppEvent::toJSON();
    json["reason"] = reason;
    json["interval"] = interval;
    json["levelFlag"] = levelFlag;
    return json;
}

Json::Value QorShowAdFailAppEvent::toJSON() const {
    Json::Value json = QorAdAppEvent::toJSON();
    json["slot"] = slot;
    json["interval"] = interval;
    json["levelFlag"] = levelFlag;
    return json;
}

Json::Value QorShowAdSuccessAppEvent::toJSON() const {
    Json::Value json = QorAdAppEvent::toJSON();
    json["slot"] = slot;
    json["interval"] = interval;
    json["unitId"] = unitId;
    json["floorRank"] = floorRank;
    // An explicit array, so that no ids still write [] rather than null.
    Json::Value ids(Json::arrayValue);
    // Ids are written as held: order, duplicates, zeros and negatives are kept. With {101, 0, -1,
    // 205} the array has four entries while loadedCount is 2.
    for (int id : loadedUnitIds) {
        ids.append(id);
    }
    json["loadedUnitIds"] = ids;
    json["loadedCount"] = static_cast<int>(
        std::count_if(loadedUnitIds.begin(), loadedUnitIds.end(), [](int id) { return id > 0; }));
    return json;
}

Json::Value QorRewardedVideoAppEvent::toJSON() const {
    Json::Value json = QorAppEvent::toJSON();
    json["action"] = action;
    return json;
}

Json::Value QorSessionAppEvent::toJSON() const {
    // QorForegroundAppEvent has no override, so this function writes it as well; a key added here
    // reaches both the foreground and background events.
    Json::Value json = QorAppEvent::toJSON();
    json["action"] = action;
    return json;
}

Json::Value QorBackgroundAppEvent::toJSON() const {
    Json::Value json = QorSessionAppEvent::toJSON();
    json["playTime"] = playTime;
    return json;
}

Json::Value QorRewardAppEvent::toJSON() const {
    Json::Value json = QorAppEvent::toJSON();
    json["content_id"] = contentId;
    return json;
}

Json::Value QorSpendCreditsAppEvent::toJSON() const {
    Json::Value json = QorAppEvent::toJSON();
    json["credit"] = credit;
    // The braces give jsoncpp's own 64-bit type and reject a narrowing conversion at compile time,
    // so an amount above 2147483647 keeps its value.
    json["amount"] = Json::Int64{amount};
    json["content_id"] = contentId;
    json["flag"] = flag;
    json["hasAmount"] = Json::Int64{hasAmount};
    return json;
}

Json::Value QorOperationAppEvent::toJSON() const {
    Json::Value json = QorAppEvent::toJSON();
    json["action"] = action;
    return json;
}

Json::Value QorPlayLevelAppEvent::toJSON() const {
    Json::Value json = QorAppEvent::toJSON();
    json["action"] = action;
    json["level"] = level;
    json["flag"] = flag;
    return json;
}

Json::Value QorEndLevelAppEvent::toJSON() const {
    Json::Value json = QorPlayLevelAppEvent::toJSON();
    json["score"] = score;
    return json;
}
