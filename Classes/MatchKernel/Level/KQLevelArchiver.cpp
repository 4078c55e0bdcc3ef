/*
 * Keeps one unfinished level as an id plus the runtime's JSON text, and mirrors both into a store.
 * Init loads the record and has to run before the other methods are of use. Store and Clear change
 * both members and then write the record; Restore hands the kept text to a runtime, and
 * RestoreLevelRuntime first creates that runtime from the kept id.
 */
#include "Classes/MatchKernel/Level/KQLevelArchiver.h"

#include "Classes/Base/IStore.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

KQLevelArchiver::KQLevelArchiver(IStore* store) : JsonStreaming(this), m_pStore(store) {}

bool KQLevelArchiver::Init() {
    QOR_REQUIRE(m_pStore != nullptr, "m_pStore is null");
    const std::string text = m_pStore->Retrive();
    // No record yet is a normal start: the members keep 0 and empty, and nothing is written.
    if (text.empty()) {
        return true;
    }
    Json::Value value;
    if (!ParseJsonText(text, value, false) || !value.isObject()) {
        // A damaged record must not stop every start-up: the unfinished level is dropped.
        QorLog(2, "%s, Failed to parse cache: the stored level archive (%zu bytes) is dropped",
               "Init", text.size());
        Clear();
        return true;
    }
    Parse(value);
    return true;
}

void KQLevelArchiver::Store(const std::shared_ptr<KQLevelRuntime>& levelRuntime) {
    if (!levelRuntime) {
        QorLog(2, "%s, invalid level runtime", "Store");
        return;
    }
    m_iLevelId = levelRuntime->GetLevelId();
    // The runtime goes in as a text inside the record, so damage within it does not show in Init
    // but only when Restore parses it.
    m_strLevelRuntime = CompactJsonText(levelRuntime->toJSON());
    m_pStore->Store(*this);
}

bool KQLevelArchiver::Restore(const std::shared_ptr<KQLevelRuntime>& levelRuntime) const {
    if (m_strLevelRuntime.empty() || !levelRuntime) {
        return false;
    }
    // A text that does not parse streams as null, which the runtime would take as nothing
    // to restore.
    const Json::Value value = levelRuntime->fromJsonStream(m_strLevelRuntime);
    if (value.isNull()) {
        QorLog(2, "%s, the kept level runtime does not parse", "Restore");
        return false;
    }
    return levelRuntime->TryParse(value);
}

void KQLevelArchiver::Clear() {
    m_iLevelId = 0;
    m_strLevelRuntime.clear();
    m_pStore->Store(*this);
}

bool KQLevelArchiver::HasUnfinishedLevel() const {
    return m_iLevelId >= 2 && !m_strLevelRuntime.empty();
}

std::shared_ptr<KQLevelRuntime> KQLevelArchiver::RestoreLevelRuntime() {
    std::shared_ptr<KQGameRuntime> gameRuntime = KQGameRuntime::GetInstance();
    // The game runtime has to exist before this call: a null one counts as a failed restore, and
    // the kept level is cleared.
    std::shared_ptr<KQLevelRuntime> levelRuntime =
        gameRuntime != nullptr ? gameRuntime->CreateLevelById(m_iLevelId) : nullptr;
    if (levelRuntime && levelRuntime->RestoreGame(this)) {
        return levelRuntime;
    }
    QorLog(2, "%s, failed to restore game from level archiver", "RestoreLevelRuntime");
    // Otherwise HasUnfinishedLevel would stay true and the same record would be tried again.
    Clear();
    return nullptr;
}

Json::Value KQLevelArchiver::toJSON() const {
    Json::Value value(Json::objectValue);
    value["level_runtime"] = m_strLevelRuntime;
    value["level_id"] = m_iLevelId;
    return value;
}

void KQLevelArchiver::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    const Json::Value& text = value["level_runtime"];
    const Json::Value& id = value["level_id"];
    // A missing member reads as null and is treated like one of the wrong type. An id of 0 is
    // below 2, so such a record is not continued.
    m_strLevelRuntime = text.isString() ? text.asString() : "";
    m_iLevelId = id.isInt() ? id.asInt() : 0;
}
