/*
 * Points the shared FileUtils at folders inside a temporary directory, so assets written by a test
 * are what the engine finds.
 */
#include "EngineFixture.h"

#include "engine/FileUtils.h"

namespace testing_support {

void EngineFixture::SetUp() {
    // The empty file brings the assets folder into being before it is set as the root.
    m_dir.write("assets/.keep", "");
    engine::FileUtils& files = engine::FileUtils::shared();
    ASSERT_TRUE(files.setAssetRoot(m_dir.file("assets")));
    files.setSearchPaths({"respub", "data-origin", "origin"});
    ASSERT_TRUE(files.setWritablePath(m_dir.file("writable")));
}

std::string EngineFixture::asset(const std::string& name, const std::string& bytes) const {
    return m_dir.write("assets/" + name, bytes);
}

// Only builds the path; no file is made.
std::string EngineFixture::writable(const std::string& name) const {
    return engine::FileUtils::shared().writablePath() + name;
}

}  // namespace testing_support
