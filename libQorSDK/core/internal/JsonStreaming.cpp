/*
 * Turns a record into styled JSON text and such text back into a JSON value, keeping neither
 * between calls. The digest hashes the same text that toJSONStream gives. A null record is swapped
 * in the constructor for one shared empty record, so toJSONStream can use the pointer unchecked.
 */
#include "JsonStreaming.h"

#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

EmptyJsonStreaming& EmptyRecord() {
    static EmptyJsonStreaming record;
    return record;
}

}  // namespace

Json::Value EmptyJsonStreaming::toJSON() const {
    return Json::Value();
}

void EmptyJsonStreaming::Parse(const Json::Value&) {}

JsonStreaming::JsonStreaming(IJsonSerializable* record) : m_pRecord(record) {
    if (m_pRecord == nullptr) {
        QorLog(2, "JsonStreaming, no record given; streaming an empty one");
        m_pRecord = &EmptyRecord();
    }
}

JsonStreaming::~JsonStreaming() = default;

std::string JsonStreaming::toJSONStream() const {
    return StyledJsonText(m_pRecord->toJSON());
}

Json::Value JsonStreaming::fromJsonStream(const std::string& text) const {
    Json::Value value;
    if (ParseJsonText(text, value, true)) {
        return value;
    }
    // Empty text is what a store holds before its first write: not worth a log line.
    if (!text.empty()) {
        QorLog(2, "JsonStreaming::fromJsonStream, text of %zu bytes does not parse", text.size());
    }
    // A fresh null rather than value, so nothing of a failed parse reaches the caller.
    return Json::Value();
}

std::string JsonStreaming::getMD5Digest() const {
    return QorCrypto::CalcMD5(toJSONStream());
}

// Function-local statics: created on first use, thread-safe.
JsonStreaming& JsonStreaming::GetEmptyStreaming() {
    // EmptyRecord finishes building its record first, so that record is also destroyed after this
    // adapter.
    static JsonStreaming streaming(&EmptyRecord());
    return streaming;
}
