/*
 * Finds display texts by key in a language file chosen by the device's language. STR is the usual
 * way in: it initialises the single instance if no language is set yet, then asks GetStr. Init
 * stores the directory, UpdateLanguage chooses the language, and LoadLanguageFile replaces the
 * whole map with the rows of that file.
 */
#include "QorLocalization.h"

#include <memory>
#include <stdexcept>

#include "Classes/Base/KQStringEscape.h"
#include "Classes/Base/KQStringFormat.h"
#include "Classes/MatchKernel/Data/KQKeyValueFile.h"
#include "Classes/MatchKernel/Data/KQZipFileMan.h"
#include "engine/Device.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

std::unique_ptr<QorLocalization>& Instance() {
    // Returned by reference, so that GetInstance and Purge work on the same pointer.
    static std::unique_ptr<QorLocalization> instance;
    return instance;
}

}  // namespace

QorLocalization* QorLocalization::GetInstance() {
    std::unique_ptr<QorLocalization>& instance = Instance();
    if (!instance) {
        instance.reset(new QorLocalization());
    }
    return instance.get();
}

void QorLocalization::Purge() {
    Instance().reset();
}

bool QorLocalization::Init(const char* localizationDir, int defaultLanguage) {
    QOR_REQUIRE(localizationDir != nullptr, "localizationDir is null");
    m_strLocalizationDir = localizationDir;
    // LanguageFilePath reads m_strLocalizationDir, so the directory has to be stored before this
    // check.
    QOR_REQUIRE(KQZIPFileMgr::GetInstance()->fileExists(LanguageFilePath(defaultLanguage)),
                "default language file does not exist");
    m_iDefaultLanguage = defaultLanguage;
    return UpdateLanguage();
}

bool QorLocalization::UpdateLanguage() {
    if (m_strLocalizationDir.empty()) {
        QOR_CONTEXT();
    }
    const int language = engine::Device::language();
    if (language == m_iCurrentLanguage) {
        QorLog(0, "The current language is the same as the system language");
        return true;
    }
    // Records the device's number even when the default's file is loaded below. Later calls then
    // return early instead of reloading the default, and a failed load is not repeated by this
    // method until the device's language changes.
    m_iCurrentLanguage = language;
    // The number is looked up first, because an unknown one would give a path without a name,
    // "tables/locale/.json".
    if (m_mapLanguageType2FileNames.contains(language) &&
        KQZIPFileMgr::GetInstance()->fileExists(LanguageFilePath(language))) {
        return LoadLanguageFile(language);
    }
    return LoadLanguageFile(m_iDefaultLanguage);
}

bool QorLocalization::LoadLanguageFile(int language) {
    return LoadLanguageFile(LanguageFilePath(language).c_str());
}

bool QorLocalization::LoadLanguageFile(const char* path) {
    // Cleared before the read, so after a failed load GetStr returns the keys themselves, not
    // texts of the former language.
    m_mapStrings.clear();
    KQKeyValueFile file;
    const KQKeyValueFile::Status status = file.Read(path);
    // BAD_ROW passes this check so that the rows the reader did deliver are stored before the
    // exception below.
    if (status != KQKeyValueFile::OK && status != KQKeyValueFile::BAD_ROW) {
        QorLog(2, "%s", file.Describe(false).c_str());
        return false;
    }
    for (const KQKeyValueRow& row : file.GetRows()) {
        // Keys are unescaped too, so callers look them up in their resolved form.
        m_mapStrings[ParseEscapeString(row.key.c_str())] = ParseEscapeString(row.value.c_str());
    }
    if (status == KQKeyValueFile::BAD_ROW) {
        throw std::runtime_error(file.Describe(false));
    }
    return true;
}

const char* QorLocalization::GetStr(const char* key) const {
    const auto text = m_mapStrings.find(key);
    // For an unknown key the caller's own pointer comes back, which lives only as long as the
    // caller's text.
    return text == m_mapStrings.end() ? key : text->second.c_str();
}

QorLocalization::QorLocalization() {
    InitLanguageType2FileNames();
}

void QorLocalization::InitLanguageType2FileNames() {
    m_mapLanguageType2FileNames = {
        {0, "english"},    {1, "chinese"},     {2, "french"},  {3, "italian"}, {4, "german"},
        {5, "spanish"},    {6, "dutch"},       {7, "russian"}, {8, "korean"},  {9, "japanese"},
        {10, "hungarian"}, {11, "portuguese"}, {12, "arabic"},
    };
}

std::string QorLocalization::LanguageFilePath(int language) const {
    const auto name = m_mapLanguageType2FileNames.find(language);
    return FormatStr("%s/%s.json", m_strLocalizationDir.c_str(),
                     name == m_mapLanguageType2FileNames.end() ? "" : name->second.c_str());
}

const char* STR(const char* key) {
    QorLocalization* localization = QorLocalization::GetInstance();
    // An instance that already has a language keeps its directory. The result of Init is not used:
    // if the file cannot be read, the keys serve as texts.
    if (localization->GetCurrentLanguage() == -1) {
        localization->Init("tables/locale", 0);
    }
    return localization->GetStr(key);
}
