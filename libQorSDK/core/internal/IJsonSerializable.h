#pragma once
// A record that gives a JSON value of itself and takes its fields from one.

#include <json/value.h>

class IJsonSerializable {
public:
    virtual ~IJsonSerializable() = default;
    virtual Json::Value toJSON() const = 0;
    // Reads the keys the record knows and leaves the others; a null value leaves the defaults.
    virtual void Parse(const Json::Value& value) = 0;
};
