// Photos and avatar frames over the game runtime proper and the demo pictures: only the
// newest request on a node shows, every node of a user in a batch is framed, a server frame
// counts only as an int, and no node is kept once its request is answered or dropped.
#include "Classes/View/Framework/KQSocialPictures.h"

#include <gtest/gtest.h>

#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialUserInfo.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "GameSceneStage.h"
#include "engine/Rc.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/SceneReader.h"
#include "engine/textures/TextureCache.h"
#include "support/LogCapture.h"
#include "support/Social/FakeSocialBand.h"
#include "support/Social/FakeSocialUser.h"

namespace {

using testing_support::FakeSocialUser;

// A list row whose "Frame" is a 40 x 40 sprite.
constexpr const char* kRow = R"({"format": "scene/1", "timelines": [],
  "root": {"class": "KQCCBAnimNode", "kind": "node", "children": [
    {"class": "Sprite", "kind": "sprite", "member": {"name": "Frame", "target": "root"},
     "props": {"frame": "ui/close.png", "size": [40, 40]}}]}})";

// The frame goes in as raw JSON, not as an int, so that tests can send values of the wrong type.
KQSocialUserInfo Record(const std::string& id, const Json::Value& frame) {
    KQSocialUserInfo record;
    record.m_strId = id;
    record.m_kInGameProps["frame"] = frame;
    return record;
}

// The fakes behind this stage store each fetch with its callback and do not answer by themselves.
// A test calls the stored callbacks in the order it wants, which is how late and failed answers
// are made, and clears the list before it compares retain counts, because a stored callback can
// still hold its node.
class KQSocialPicturesTest : public view_testing::GameSceneStage {
protected:
    // A row held by the test.
    engine::Rc<KQCCBAnimNode> row() const {
        // Each call reads a fresh row with a Frame sprite of its own; the handle keeps the row
        // alive although it has no parent.
        auto* node = dynamic_cast<KQCCBAnimNode*>(
            engine::SceneReader().readBytes(kRow, nullptr, {320, 480}, "row"));
        EXPECT_NE(node, nullptr);
        return engine::Rc<KQCCBAnimNode>(node);
    }
    static engine::Sprite* frame(const engine::Rc<KQCCBAnimNode>& node) {
        return dynamic_cast<engine::Sprite*>(node->GetNodeHelper().TryGetVar("Frame"));
    }
    // The picture a frame shows, by its file under "ui/avatar/".
    static std::string picture(const engine::Rc<KQCCBAnimNode>& node) {
        const std::string& key = frame(node)->texture()->key();
        // From "ui/avatar/frame_gold.png" this leaves "frame_gold.png". A key without a slash
        // comes back whole, since npos + 1 is 0.
        return key.substr(key.find_last_of('/') + 1);
    }
    std::vector<std::pair<std::vector<std::string>, KQSocialManager::UserInfosCompletion>>&
    batches() const {
        return parts->socialManager->strangersFetches;
    }
};

TEST_F(KQSocialPicturesTest, OfTwoQuickPhotoRequestsOnlyTheSecondShowsWhateverTheOrder) {
    for (bool secondAnswersFirst : {false, true}) {
        SCOPED_TRACE(secondAnswersFirst);
        auto user = std::make_shared<FakeSocialUser>("f1");
        const engine::Rc<engine::Sprite> sprite(engine::Sprite::create("ui/close.png"));
        frames(1);
        const unsigned held = sprite->retainCount();
        SetUserPhoto(user, sprite.get());
        SetUserPhoto(user, sprite.get());
        EXPECT_FALSE(sprite->isVisible());
        ASSERT_EQ(user->photoFetches.size(), 2u);
        engine::Texture* first = engine::TextureCache::shared().load("ui/avatar/frame_wood.png");
        engine::Texture* second = engine::TextureCache::shared().load("ui/avatar/frame_gold.png");
        // In the second pass the older answer arrives last and must not replace the newer picture;
        // in the first it arrives early, and the newer one still ends up shown.
        if (secondAnswersFirst) {
            user->photoFetches[1](second);
            user->photoFetches[0](first);
        } else {
            user->photoFetches[0](first);
            user->photoFetches[1](second);
        }
        EXPECT_TRUE(sprite->isVisible());
        EXPECT_EQ(sprite->texture(), second);
        EXPECT_EQ(sprite->contentSize(), (engine::Size{24, 24})) << "the sprite keeps its box";
        // Dropping the stored callbacks frees whatever they captured, so a count above the base
        // would mean that something else kept the sprite.
        user->photoFetches.clear();
        EXPECT_EQ(sprite->retainCount(), held) << "answered requests keep nothing";
    }
}

TEST_F(KQSocialPicturesTest, ABandsPhotoIsGuardedTheSameWay) {
    auto band = std::make_shared<testing_support::FakeSocialBand>("b1", "Climbers");
    const engine::Rc<engine::Sprite> sprite(engine::Sprite::create("ui/close.png"));
    SetBandPhoto(band, sprite.get());
    SetBandPhoto(band, sprite.get());
    ASSERT_EQ(band->photoFetches.size(), 2u);
    // Only the harder order is tried here: the outdated answer comes after the newest one.
    band->photoFetches[1](engine::TextureCache::shared().load("ui/avatar/frame_gold.png"));
    band->photoFetches[0](engine::TextureCache::shared().load("ui/avatar/frame_wood.png"));
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_TRUE(sprite->texture()->key().ends_with("frame_gold.png"));
}

TEST_F(KQSocialPicturesTest, APhotoThatNeverComesLeavesTheSpriteHiddenAndFree) {
    auto user = std::make_shared<FakeSocialUser>("f1");
    const engine::Rc<engine::Sprite> sprite(engine::Sprite::create("ui/close.png"));
    frames(1);
    const unsigned held = sprite->retainCount();
    SetUserPhoto(user, sprite.get());
    // A null texture is how a failed fetch is answered; the sprite was hidden by the request and
    // stays so.
    user->photoFetches[0](nullptr);
    EXPECT_FALSE(sprite->isVisible());
    // Neither a missing user nor a missing sprite may crash or leave a reference behind.
    SetUserPhoto(nullptr, sprite.get());
    SetUserPhoto(user, nullptr);
    user->photoFetches.clear();
    EXPECT_EQ(sprite->retainCount(), held);
}

TEST_F(KQSocialPicturesTest, AvatarFramesComeFromTheFrameStoreWithTheDefaultForUnknownIds) {
    const struct {
        int32_t id;
        const char* picture;
    } cases[] = {{3, "frame_gold.png"}, {1, "frame_wood.png"}, {99, "avatar_list.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const engine::Rc<KQCCBAnimNode> node = row();
        // Frame 99 is not in the store, so the default picture shows. The 40 x 40 size from kRow
        // must outlast the texture change.
        TrySetAvatarFrame(c.id, node.get());
        EXPECT_EQ(picture(node), c.picture);
        EXPECT_EQ(frame(node)->contentSize(), (engine::Size{40, 40}));
    }
    const engine::Rc<KQCCBAnimNode> node = row();
    // close.png is the picture kRow starts with, so its presence shows that not even the default
    // was set.
    TrySetAvatarFrame(-1, node.get());
    EXPECT_EQ(picture(node), "close.png") << "a negative id changes nothing";

    runtime->GetUserData()->BoughtFrames(2);
    runtime->GetUserData()->SetCurAvatarFrame(2);
    TrySetMyAvatarFrame(node.get());
    EXPECT_EQ(picture(node), "frame_silver.png");
}

TEST_F(KQSocialPicturesTest, AStrangersFrameArrivesOnlyOnTheNewestRequest) {
    const engine::Rc<KQCCBAnimNode> node = row();
    frames(1);
    const unsigned held = frame(node)->retainCount();
    TrySetStrangerFrame("s1", node.get());
    EXPECT_EQ(picture(node), "avatar_list.png");
    TrySetStrangerFrame("s2", node.get());
    auto& fetches = parts->socialManager->strangerFetches;
    ASSERT_EQ(fetches.size(), 2u);
    // This answer succeeds with frame 1, but the node has since been asked for s2, so
    // frame_wood.png must not show.
    fetches[0].second(true, std::make_shared<KQSocialUserInfo>(Record("s1", 1)));
    EXPECT_EQ(picture(node), "avatar_list.png");
    fetches[1].second(true, std::make_shared<KQSocialUserInfo>(Record("s2", 3)));
    EXPECT_EQ(picture(node), "frame_gold.png");
    fetches.clear();
    EXPECT_EQ(frame(node)->retainCount(), held);
}

TEST_F(KQSocialPicturesTest, AKnownFriendFrameIsSetAtOnceAndTheOthersWaitForOneBatch) {
    const engine::Rc<KQCCBAnimNode> known = row();
    const engine::Rc<KQCCBAnimNode> unknown = row();
    KQPendingFrames pending;
    // An unknown friend is only noted in pending; the request goes out when the whole list is
    // handed to TrySetStrangersFrame. An empty list sends nothing.
    TrySetFriendFrame("stranger", unknown.get(), pending);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].first, "stranger");
    EXPECT_EQ(picture(unknown), "close.png") << "nothing is asked before the batch";
    TrySetStrangersFrame({});
    EXPECT_TRUE(batches().empty());
    TrySetStrangersFrame(pending);
    ASSERT_EQ(batches().size(), 1u);
    EXPECT_EQ(batches()[0].first, (std::vector<std::string>{"stranger"}));
    EXPECT_EQ(picture(unknown), "avatar_list.png");
    TrySetAvatarFrame(1, known.get());
    EXPECT_EQ(picture(known), "frame_wood.png");
}

TEST_F(KQSocialPicturesTest, EveryNodeOfARepeatedUserIsFramedAndReleased) {
    const engine::Rc<KQCCBAnimNode> first = row();
    const engine::Rc<KQCCBAnimNode> second = row();
    const engine::Rc<KQCCBAnimNode> other = row();
    frames(1);
    const unsigned held = frame(first)->retainCount();
    // u1 has two nodes but its id is sent once, and its single record has to reach both of them.
    TrySetStrangersFrame({{"u1", first.get()}, {"u2", other.get()}, {"u1", second.get()}});
    ASSERT_EQ(batches().size(), 1u);
    EXPECT_EQ(batches()[0].first, (std::vector<std::string>{"u1", "u2"}));
    batches()[0].second({Record("u1", 3), Record("u2", 2)});
    EXPECT_EQ(picture(first), "frame_gold.png");
    EXPECT_EQ(picture(second), "frame_gold.png");
    EXPECT_EQ(picture(other), "frame_silver.png");
    batches().clear();
    for (const auto* node : {&first, &second, &other}) {
        // The base was taken from the first row alone; it fits the others because the three were
        // read from the same source and treated alike.
        EXPECT_EQ(frame(*node)->retainCount(), held);
    }
}

TEST_F(KQSocialPicturesTest, AServerFrameCountsOnlyAsAnIntAndAStaleBatchChangesNothing) {
    // Two of these are whole numbers too large for a 32-bit int, 2^40 and 3000000000 against a
    // limit of 2147483647. true matters because jsoncpp would convert it to 1, a valid frame, if
    // the type were not checked first.
    const Json::Value frames[] = {
        Json::Value("3"),
        Json::Value(3.5),
        Json::Value(Json::Int64(1) << 40),
        Json::Value(Json::UInt64(3000000000u)),
        Json::Value(Json::arrayValue),
        Json::Value(true),
    };
    for (const Json::Value& value : frames) {
        SCOPED_TRACE(value.toStyledString());
        const engine::Rc<KQCCBAnimNode> node = row();
        TrySetStrangersFrame({{"u1", node.get()}});
        testing_support::LogCapture log;
        // Batches pile up over the loop, so the last one belongs to this value.
        batches().back().second({Record("u1", value)});
        EXPECT_EQ(picture(node), "avatar_list.png");
        EXPECT_TRUE(log.contains("the avatar frame of user u1 is no int", 2));
    }
    const engine::Rc<KQCCBAnimNode> node = row();
    TrySetStrangersFrame({{"u1", node.get()}});
    TrySetStrangersFrame({{"u1", node.get()}});
    // Second from the end is the older of the two batches on this node; its answer is outdated
    // although frame 3 exists.
    batches()[batches().size() - 2].second({Record("u1", 3)});
    EXPECT_EQ(picture(node), "avatar_list.png") << "a newer batch holds the node";
    // The newest batch may answer, but a null frame sets nothing and a user without a node is
    // skipped.
    batches().back().second({Record("u1", Json::Value()), Record("nobody", 3)});
    EXPECT_EQ(picture(node), "avatar_list.png") << "no frame, or no such row, changes nothing";
}

}  // namespace
