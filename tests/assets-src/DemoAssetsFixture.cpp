/*
 * Opens the staged asset tree for each test and reads its data package in two ways: the entry
 * names straight from the zip, the tables through the game's own package manager.
 */
#include "DemoAssetsFixture.h"

#include <vector>

#include "Classes/MatchKernel/Data/KQZipFileMan.h"
#include "engine/Device.h"
#include "engine/FileUtils.h"
#include "engine/zip/ZipArchive.h"
#include "libQorSDK/core/internal/QorJsonText.h"

namespace {

constexpr const char* kRoot = KQ_DEMO_ASSET_ROOT;

}  // namespace

void DemoAssetsFixture::SetUp() {
    ASSERT_TRUE(m_tree.Open(kRoot, m_dir.file("writable")));
    // The language is global state that a test may change, so each test starts again from 0.
    engine::Device::setLanguage(0);
}

std::set<std::string> DemoAssetsFixture::PackageEntries() {
    engine::ZipArchive archive;
    EXPECT_TRUE(archive.open(std::string(kRoot) + "/origin/game_data.zip"));
    const std::vector<std::string> names = archive.entries();
    return {names.begin(), names.end()};
}

Json::Value DemoAssetsFixture::Table(const std::string& name) {
    unsigned long size = 0;
    const auto data = KQZIPFileMgr::GetInstance()->getFileData(name.c_str(), &size);
    Json::Value root;
    const auto* text = reinterpret_cast<const char*>(data.get());
    // A missing entry gives null data, which fails here before the parser is reached, and the
    // caller gets a null value.
    EXPECT_TRUE(data && ParseJsonText(text, text + size, root, false)) << name;
    return root;
}
