/*
 * Parses the text of a store into a JSON value, with null standing for no store, no text and text
 * that does not parse.
 */
#include "KQStoredJson.h"

#include <string>

#include "Classes/Base/IStore.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

Json::Value ReadStoredJson(IStore* store, const char* record) {
    const std::string text = store ? store->Retrive() : std::string();
    Json::Value value;
    if (!text.empty() && !ParseJsonText(text, value, false)) {
        QorLog(2, "%s: the stored record is not JSON; it starts empty", record);
        return Json::Value();
    }
    return value;
}
