#include "KQVersionConfig.h"

KQVersionConfig& KQVersionConfig::Config() {
    static KQVersionConfig config;
    return config;
}

void KQVersionConfig::ResetForTests() {
    Config() = KQVersionConfig();
}
