#pragma once
// What a pricing script keeps through its bridge: its saved text and the records it posts.
// Slots are 0 to 4.

#include <cstdint>
#include <string>

#include <json/value.h>

class KQScriptLocalStorageInterface {
public:
    virtual ~KQScriptLocalStorageInterface();

    // The slot's saved text becomes the text; the storage is saved.
    virtual void LuaLocalSave(int32_t slot, const std::string& text) = 0;
    // The slot's saved text into text; false (text untouched) when the slot has none.
    virtual bool LuaLocalLoad(int32_t slot, std::string& text) const = 0;
    // Queues a record (a JSON object) the script posts; it is sent with the next save.
    virtual void LuaLocalPost(int32_t slot, Json::Value record) = 0;
};
