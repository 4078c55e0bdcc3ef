/*
 * Converts avatar-frame rows between JSON and records and gives the shared id table its log texts.
 * On a reload the base table calls Parse on a fresh row for each JSON object, so Parse and toJSON
 * must agree on their keys.
 */
#include "KQEventStoreTable.h"

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataJson.h"

Json::Value KQEVENTSTORETABLE_ENTRY::toJSON() const {
    Json::Value value(Json::objectValue);
    value["id"] = m_iId;
    value["name"] = m_strName;
    value["frame_image"] = m_strFrameImage;
    value["price_type"] = m_strPriceType;
    value["price_num"] = m_iPriceNum;
    value["is_new"] = m_iIsNew;
    return value;
}

void KQEVENTSTORETABLE_ENTRY::Parse(const Json::Value& value) {
    m_iId = KQUserDataInt(value, "id");
    m_strName = KQUserDataString(value, "name");
    m_strFrameImage = KQUserDataString(value, "frame_image");
    m_strPriceType = KQUserDataString(value, "price_type");
    m_iPriceNum = KQUserDataInt(value, "price_num");
    m_iIsNew = KQUserDataInt(value, "is_new");
}

// The lookup runs on each call, so m_strName stays a key and toJSON writes that key, not
// translated text.
std::string KQEVENTSTORETABLE_ENTRY::GetName() const {
    return STR(m_strName.c_str());
}

KQEventStoreTable::KQEventStoreTable()
    : KQIdRowTable({"Invalid Eventstore entry id", "Eventstore Table is used before initialized"}) {
}
