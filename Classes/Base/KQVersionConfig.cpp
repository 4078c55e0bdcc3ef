#include "KQVersionConfig.h"

KQVersionConfig& KQVersionConfig::Config() {
    static KQVersionConfig config;
    return config;
}
