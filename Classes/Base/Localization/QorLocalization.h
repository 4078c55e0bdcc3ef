#pragma once
// The texts of the device's language, by key. A language file is "<directory>/<name>.json"
// in the data package: key and value rows whose backslash escapes are resolved; a later row
// with the same key replaces the earlier text. One process-wide instance, render thread only.
//
//   label->setString(STR("level_failed"));
//
// Language numbers are the engine's (engine::Device::language): 0 english, 1 chinese,
// 2 french, 3 italian, 4 german, 5 spanish, 6 dutch, 7 russian, 8 korean, 9 japanese,
// 10 hungarian, 11 portuguese, 12 arabic. A number outside these has no file of its own.

#include <map>
#include <string>

class QorLocalization {
public:
    static QorLocalization* GetInstance();
    // Drops the instance, so that the next GetInstance starts afresh (tests).
    static void Purge();

    // Keeps the directory and the default language, then UpdateLanguage. Fatal for a null
    // directory and when the package has no file for the default language.
    bool Init(const char* localizationDir, int defaultLanguage);
    // Loads the device's language, or the default's file when the package lacks it; does
    // nothing while the device's language is the current one.
    bool UpdateLanguage();

    bool LoadLanguageFile(int language);
    // Clears the texts and reads the file; false, with a log line, when it cannot be read.
    // A row that is not an object throws std::runtime_error.
    bool LoadLanguageFile(const char* path);

    // The text for the key, or the key itself. Valid until the next load.
    const char* GetStr(const char* key) const;
    // -1 until the first UpdateLanguage.
    int GetCurrentLanguage() const { return m_iCurrentLanguage; }

private:
    QorLocalization();
    void InitLanguageType2FileNames();
    std::string LanguageFilePath(int language) const;

    std::map<int, std::string> m_mapLanguageType2FileNames;
    int m_iDefaultLanguage = 0;
    std::string m_strLocalizationDir;
    std::map<std::string, std::string> m_mapStrings;
    int m_iCurrentLanguage = -1;
};

// The localized text of the key; the first call initialises with "tables/locale" and
// english as the default.
const char* STR(const char* key);
