/*
 * Checks that a record can be turned into styled JSON text, digested with MD5 and read back. The
 * Record class is both the data and the streamer: its streaming base calls back into toJSON, and
 * the resulting text is what the digest is taken from. Reading goes the other way in two steps,
 * since fromJsonStream only returns a Json::Value and the caller passes that to Parse. Text that
 * cannot be read comes back as a null value, which Parse must accept without changing the record.
 */
#include "libQorSDK/core/internal/JsonStreaming.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "libQorSDK/core/internal/QorCrypto.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// A record streaming over itself, as the stored records do.
class Record : public IJsonSerializable, public JsonStreaming {
public:
    // The base is handed a pointer to this object before the members below are initialised, so it
    // may keep the pointer but must not call toJSON during construction.
    Record() : JsonStreaming(this) {}

    Json::Value toJSON() const override {
        Json::Value value;
        value["m_iLevel"] = m_iLevel;
        value["m_sName"] = m_sName;
        for (int score : m_kScores) {
            // The first append turns the missing member into an array. With no scores the loop
            // does not run and the key is left out altogether.
            value["m_kScores"].append(score);
        }
        return value;
    }

    void Parse(const Json::Value& value) override {
        // Each field falls back to its current value, so a null value or a missing key leaves the
        // record as it was.
        m_iLevel = value.get("m_iLevel", m_iLevel).asInt();
        m_sName = value.get("m_sName", m_sName).asString();
        if (value.isObject() && value["m_kScores"].isArray()) {
            // Old scores are dropped only once an array is known to be there; without the clear,
            // the parsed scores would be added after the defaults 300 and 150.
            m_kScores.clear();
            for (const Json::Value& score : value["m_kScores"]) {
                m_kScores.push_back(score.asInt());
            }
        }
    }

    int m_iLevel = 7;
    std::string m_sName = "kim";
    std::vector<int> m_kScores = {300, 150};
};

// This must match the default field values of Record. Keys stand in alphabetical order because
// Json::Value sorts object members, not in the order toJSON sets them.
const char kRecordText[] =
    "{\n"
    "   \"m_iLevel\" : 7,\n"
    "   \"m_kScores\" : [ 300, 150 ],\n"
    "   \"m_sName\" : \"kim\"\n"
    "}\n";

TEST(JsonStreamingTest, StreamsTheStyledTextAndItsDigest) {
    Record record;
    EXPECT_EQ(record.toJSONStream(), kRecordText);
    EXPECT_EQ(record.getMD5Digest(), QorCrypto::CalcMD5(kRecordText));
}

TEST(JsonStreamingTest, StoredTextReadsBackIntoAnEqualRecord) {
    Record stored;
    stored.m_iLevel = 12;
    stored.m_sName = "lee";
    stored.m_kScores = {1, 2, 3};
    Record loaded;
    Json::Value value = loaded.fromJsonStream(stored.toJSONStream());
    EXPECT_EQ(loaded.m_iLevel, 7) << "fromJsonStream must not parse into the record";
    loaded.Parse(value);
    EXPECT_EQ(loaded.toJSONStream(), stored.toJSONStream());
}

TEST(JsonStreamingTest, DigestFollowsEveryField) {
    EXPECT_EQ(Record().getMD5Digest(), Record().getMD5Digest());
    // Each change touches one field of a default record. The last one appends a 0, so the digest
    // has to react to the length of the list as well as to its values.
    const std::vector<std::function<void(Record&)>> changes = {
        [](Record& r) { r.m_iLevel = 8; },
        [](Record& r) { r.m_sName = "kin"; },
        [](Record& r) { r.m_kScores[1] = 151; },
        [](Record& r) { r.m_kScores.push_back(0); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        Record changed;
        changes[i](changed);
        EXPECT_NE(changed.getMD5Digest(), Record().getMD5Digest()) << "change " << i;
    }
}

TEST(JsonStreamingTest, TextThatDoesNotParseGivesANullValue) {
    Record record;
    {
        LogCapture log;
        EXPECT_TRUE(record.fromJsonStream("").isNull());
        EXPECT_TRUE(log.lines().empty()) << "an empty store is not an error";
    }
    // The reader stops part-way through these; nothing it filled may come back.
    for (const char* text : {"{\"m_iLevel\" : 3, \"m_sName\" : ", "[1, 2", "{\"a\" 1}", "nul"}) {
        LogCapture log;
        EXPECT_TRUE(record.fromJsonStream(text).isNull()) << text;
        EXPECT_TRUE(log.contains("JsonStreaming::fromJsonStream", 2)) << text;
    }
    Record fresh;
    // Parsing the null value from broken text keeps the defaults, so the record still streams as
    // kRecordText.
    fresh.Parse(record.fromJsonStream("{broken"));
    EXPECT_EQ(fresh.toJSONStream(), kRecordText);
}

TEST(JsonStreamingTest, ReadsTextWithComments) {
    Json::Value value = Record().fromJsonStream("// saved\n{\"m_iLevel\" : 4 /* max */}\n");
    EXPECT_EQ(value["m_iLevel"].asInt(), 4);
}

TEST(JsonStreamingTest, EmptyStreamingIsOneNullRecord) {
    // The vector gets its full size before any thread starts, so the slot references stay valid
    // and each thread writes only its own element.
    std::vector<JsonStreaming*> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen) {
        threads.emplace_back([&slot] { slot = &JsonStreaming::GetEmptyStreaming(); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (JsonStreaming* streaming : seen) {
        EXPECT_EQ(streaming, &JsonStreaming::GetEmptyStreaming());
    }
    JsonStreaming& empty = JsonStreaming::GetEmptyStreaming();
    EXPECT_EQ(empty.toJSONStream(), "null\n");
    EXPECT_EQ(empty.getMD5Digest(), QorCrypto::CalcMD5("null\n"));

    EmptyJsonStreaming record;
    // Parsing the number 5 must leave no trace: the record still gives null afterwards.
    record.Parse(Json::Value(5));
    EXPECT_TRUE(record.toJSON().isNull());
}

TEST(JsonStreamingTest, NullRecordIsLoggedAndStreamsEmpty) {
    LogCapture log;
    JsonStreaming streaming(nullptr);
    EXPECT_TRUE(log.contains("JsonStreaming, no record given", 2));
    EXPECT_EQ(streaming.toJSONStream(), "null\n");
}

}  // namespace
