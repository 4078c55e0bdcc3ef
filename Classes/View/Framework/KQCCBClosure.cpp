#include "KQCCBClosure.h"

std::vector<std::string> KQCCBClosure::Items() const {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= m_strArguments.size()) {
        std::size_t comma = m_strArguments.find(',', start);
        if (comma == std::string::npos) {
            comma = m_strArguments.size();
        }
        if (comma > start) {
            items.push_back(m_strArguments.substr(start, comma - start));
        }
        start = comma + 1;
    }
    return items;
}
