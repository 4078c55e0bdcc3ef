/*
 * Two maps behind one instance made on first use. They hold bare pointers and release nothing, so
 * the class stored must be a global reference: a local one would dangle once the JNI call that
 * made it returns.
 */
#include "QorJniCaches.h"

QorJniCaches* QorJniCaches::m_instance = nullptr;

QorJniCaches* QorJniCaches::getInstance() {
    if (!m_instance) {
        m_instance = new QorJniCaches();
    }
    return m_instance;
}

void QorJniCaches::insertClass(const std::string& path, jclass globalClass) {
    m_kClasses[path] = globalClass;
}

void QorJniCaches::insertMethod(const std::string& key, jmethodID method) {
    m_kMethods[key] = method;
}

jclass QorJniCaches::getClass(const std::string& path) const {
    const auto found = m_kClasses.find(path);
    return found == m_kClasses.end() ? nullptr : found->second;
}

jmethodID QorJniCaches::getMethod(const std::string& key) const {
    const auto found = m_kMethods.find(key);
    return found == m_kMethods.end() ? nullptr : found->second;
}
