#include "EngineReset.h"

#include "FileUtils.h"

namespace engine {

void resetForTests() {
    FileUtils::purgeShared();
}

}  // namespace engine
