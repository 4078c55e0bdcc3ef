#pragma once
// A social network's record of one user, with the game's own properties sent along with it.

#include <json/value.h>

#include <string>

struct KQSocialUserInfo {
    std::string m_strId;
    std::string m_strEmail;
    std::string m_strName;
    std::string m_strFirstName;
    std::string m_strLastName;
    std::string m_strGender;
    std::string m_strLocale;
    std::string m_strPhotoUrl;
    // The in-game properties ({"frame": avatar frame id}); an object.
    Json::Value m_kInGameProps = Json::Value(Json::objectValue);
};
