#pragma once
// The launch options of a development build: option names to texts. The process-wide record
// (GetInstance) is empty until the platform hands the launch arguments to Parse; on the phone
// nothing does, so every getter answers its default. The SDK facade hands out the record the
// game's listener makes, else this one.
//
//   GameOptions::GetInstance().Parse({"mode=auto", "aimode=1", "level=levels/L0007.json"});
//   GameOptions::GetInstance().IsAutoMode();   // true

#include <map>
#include <string>
#include <vector>

class GameOptions {
public:
    static GameOptions& GetInstance();

    // Takes each argument "name=value" (name of lower-case letters, digits and '_'; value of
    // printable characters). The options read as numbers must hold a whole number in the int
    // range, "screenshotyoffset" a finite number. A bad argument is refused with one log line
    // and the options stay as they were; a later argument of a name replaces an earlier one.
    void Parse(const std::vector<std::string>& arguments);
    // Forgets every option (tests).
    void Clear() { m_kOptions.clear(); }

    bool HasValue(const std::string& name) const;
    // The option's text; empty when absent.
    std::string GetValue(const std::string& name) const;

    // "mode" is "debugintro", "screenshot", "worldmap"; "auto" or automatic test mode.
    bool IsDebugIntroMode() const;
    bool IsScreenShotMode() const;
    bool IsOutputWorldImageMode() const;
    bool IsAutoMode() const;
    // "autotest" present; its number, else -1.
    bool IsAutoTestMode() const;
    int GetAutoTestType() const;
    // "aimode", 0 when absent.
    int GetAIType() const;
    // "is_beta" and "debug_reinit" are "true".
    bool IsBeta() const;
    bool IsDebugReInit() const;
    bool HasUseServer() const;
    std::string GetUseServer() const;
    bool HasUseWeekServer() const;
    std::string GetUseWeekServer() const;
    int GetLevelDifficulty() const;
    float GetScreenShotYOffset() const;
    // -1 when absent.
    int GetScreenShotFrom() const;
    int GetScreenShotTo() const;
    int GetOpenToLevelId() const;
    // "no_ad" and "is_paid_user" present and non-zero.
    bool GetNoAd() const;
    bool IsPaidUser() const;

private:
    // An option's refusal, or null when the argument is good.
    static const char* Refusal(const std::string& name, const std::string& value);
    int NumberOr(const char* name, int absent) const;

    std::map<std::string, std::string> m_kOptions;
};
