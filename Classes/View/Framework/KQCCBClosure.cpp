/*
 * Cuts the comma-separated argument text a closure keeps into separate strings.
 */
#include "KQCCBClosure.h"

#include "Classes/Base/KQStringEdit.h"

std::vector<std::string> KQCCBClosure::Items() const {
    return SplitString(m_strArguments.c_str(), ',');
}
