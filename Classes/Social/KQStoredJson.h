#pragma once
// The JSON value of what a store holds, for the social records that load themselves from
// one: null when the store is null or empty, and null with one log line naming the record
// when the text is not JSON, so that one damaged record never stops a start.

#include <json/value.h>

class IStore;

Json::Value ReadStoredJson(IStore* store, const char* record);
