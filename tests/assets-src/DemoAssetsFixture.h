#pragma once
// The staged demo asset tree (KQ_DEMO_ASSET_ROOT) as the game reads it: the engine rooted at
// the tree with the game's search paths, a fresh writable folder, and the data package and
// localization opened afresh for each test.

#include <gtest/gtest.h>
#include <json/value.h>

#include <set>
#include <string>

#include "support/Data/DemoAssetTree.h"
#include "support/TempDir.h"

class DemoAssetsFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // The entry names of the staged data package.
    static std::set<std::string> PackageEntries();
    // A JSON entry of the data package, read through the package manager.
    static Json::Value Table(const std::string& name);

    testing_support::TempDir m_dir;
    testing_support::DemoAssetTree m_tree;
};
