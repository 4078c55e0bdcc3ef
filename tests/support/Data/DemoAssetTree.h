#pragma once
// The engine rooted at a staged asset tree with the game's search paths and a writable folder,
// reading the tree's own deployment settings: KQ_DEPLOY_CONFIG is set aside while the object
// lives.
//
//   DemoAssetTree tree;
//   ASSERT_TRUE(tree.Open(KQ_DEMO_ASSET_ROOT, m_dir.file("writable")));

#include <optional>
#include <string>

namespace testing_support {

class DemoAssetTree {
public:
    DemoAssetTree();
    ~DemoAssetTree();
    DemoAssetTree(const DemoAssetTree&) = delete;
    DemoAssetTree& operator=(const DemoAssetTree&) = delete;

    // False when the tree or the writable folder cannot be used.
    bool Open(const std::string& root, const std::string& writableFolder) const;

private:
    std::optional<std::string> m_savedDeployConfig;
};

}  // namespace testing_support
