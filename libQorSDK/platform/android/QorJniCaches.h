#pragma once
// Classes and static method ids found once at library load, for the calls made from native
// worker threads, whose class loader cannot find the app's classes. Written only while the
// library loads, read afterwards without a lock. Methods are keyed "<class path>.<name>".

#include <jni.h>

#include <map>
#include <string>

class QorJniCaches {
public:
    static QorJniCaches* getInstance();

    // Insert, or replace the value of an existing key.
    void insertClass(const std::string& path, jclass globalClass);
    void insertMethod(const std::string& key, jmethodID method);
    // The stored value, or null.
    jclass getClass(const std::string& path) const;
    jmethodID getMethod(const std::string& key) const;

private:
    static QorJniCaches* m_instance;

    std::map<std::string, jclass> m_kClasses;
    std::map<std::string, jmethodID> m_kMethods;
};
