#pragma once
// The platform's own share sheet: a title, text, link and picture handed to whatever the
// device offers for sharing. The phone passes them to the SDK's Java bridge as one JSON
// text; the desktop has no share sheet.

#include <json/value.h>

#include <string>

class QorNativeShare {
public:
    struct QorNativeShareInfo {
        std::string title;
        std::string content;
        std::string url;
        std::string image;

        // Reads "title", "content", "url" and "image"; a missing key gives empty text. False
        // (one line, the info unchanged) when the value is no object or a key holds no text.
        bool parse(const Json::Value& value);
        Json::Value toJSON() const;
    };

    // True when the platform's share sheet was reached (logged otherwise).
    static bool share(const QorNativeShareInfo& info);
};
