#pragma once
// Adapter of a record to its stored text: the styled JSON text, the parse of such text back
// into a value (the caller hands it to the record's Parse) and the MD5 digest of the text,
// by which stores tell whether a record changed.

#include <json/value.h>

#include <string>

#include "libQorSDK/core/internal/IJsonSerializable.h"

// A record with no content: streams as a null value.
class EmptyJsonStreaming : public IJsonSerializable {
public:
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
};

class JsonStreaming {
public:
    // The record is not owned and must outlive the adapter; a null one streams as empty.
    explicit JsonStreaming(IJsonSerializable* record);
    virtual ~JsonStreaming();

    // Styled text of the record's toJSON; a null value when the text does not parse.
    virtual std::string toJSONStream() const;
    virtual Json::Value fromJsonStream(const std::string& text) const;
    // 32 lower-case hexadecimal characters: the MD5 of toJSONStream.
    virtual std::string getMD5Digest() const;

    // Process-wide adapter over an empty record, created on first use; for callers that need
    // a stream but have no record.
    static JsonStreaming& GetEmptyStreaming();

private:
    IJsonSerializable* m_pRecord;
};
