/*
 * Takes KQ_DEPLOY_CONFIG out of the process environment for the object's lifetime and, through
 * Open, points the shared file utilities at a tree. The destructor puts back the variable, not the
 * paths.
 */
#include "support/Data/DemoAssetTree.h"

#include <cstdlib>

#include "engine/FileUtils.h"

namespace testing_support {

DemoAssetTree::DemoAssetTree() {
    if (const char* path = std::getenv("KQ_DEPLOY_CONFIG")) {
        // Copied before unsetenv, which may invalidate the pointer from getenv.
        m_savedDeployConfig = path;
        unsetenv("KQ_DEPLOY_CONFIG");
    }
}

DemoAssetTree::~DemoAssetTree() {
    if (m_savedDeployConfig) {
        setenv("KQ_DEPLOY_CONFIG", m_savedDeployConfig->c_str(), 1);
    }
}

bool DemoAssetTree::Open(const std::string& root, const std::string& writableFolder) const {
    engine::FileUtils& files = engine::FileUtils::shared();
    if (!files.setAssetRoot(root)) {
        return false;
    }
    files.setSearchPaths({"respub", "data-origin", "origin"});
    return files.setWritablePath(writableFolder);
}

}  // namespace testing_support
