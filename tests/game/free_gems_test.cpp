/*
 * Earns gems from the follow panel, by watching videos and by following the store page and the
 * channel, and checks that each reward is paid the right number of times. A test picks whether a
 * reel is available before it opens the hub, opens the panel, then presses its buttons. Direct
 * dispatches repeat a press that the grey button refuses, so the handler's own guard is tested
 * too.
 */
#include <filesystem>

#include "rewards_fixture.h"

namespace {

class FreeGemsTest : public RewardsFixture {
 protected:
  void open_follow() {
    call(&game::Upgrades_Shop::Active_Like_Video_Object);
    frames(1);
  }
  // Runs a little past the reel's length, then checks that the reel has gone, so the next video
  // can start from the panel.
  void watch_to_the_end() {
    ASSERT_TRUE(click("watch_video"));
    run(content::kReelSeconds + 0.2f);
    ASSERT_EQ(content::showing_reel(*engine->scene()), nullptr);
  }
};

TEST_F(FreeGemsTest, ThreeVideosPayFortyFiveGemsAndMakeQuestTwoClaimable) {
  with_reel();
  open();
  open_follow();
  for (int i = 0; i < 3; ++i) watch_to_the_end();
  // Three videos at 15 gems each: 1200 + 45 = 1245. The quest then adds its 30, giving 1275.
  EXPECT_EQ(hub().total_Gem_Value, 1245);
  EXPECT_EQ(key("TOTAL_GEM"), 1245);
  EXPECT_EQ(key("WATCH_VIDEO_ADS"), 3);
  EXPECT_FALSE(prefs->has_pending()) << "each video is flushed";
  call(&game::Upgrades_Shop::Opent_Quest);
  frames(1);
  // Three videos were watched, but the label stops at the goal of 2.
  EXPECT_EQ(text(hub().quest_Slider_Text[1]), "2/2");
  EXPECT_EQ(text(hub().quest_Clam_Text[1]), "30");
  ASSERT_TRUE(click("Quest_2_Clam_Button"));
  EXPECT_EQ(hub().total_Gem_Value, 1275);
}

TEST_F(FreeGemsTest, SkippedVideoPaysNothing) {
  with_reel();
  open();
  open_follow();
  ASSERT_TRUE(click("watch_video"));
  run(8);
  ASSERT_TRUE(click("skip"));
  // A full reel's length more, so a payment that was merely delayed would show up here.
  run(content::kReelSeconds);
  EXPECT_EQ(hub().total_Gem_Value, 1200);
  EXPECT_EQ(key("WATCH_VIDEO_ADS"), 0);
  EXPECT_NE(bound_to("watch_video"), nullptr) << "another video can start";
}

TEST_F(FreeGemsTest, WatchButtonIsGreyWhenNoVideoIsReady) {
  open();
  open_follow();
  EXPECT_EQ(bound_to("watch_video"), nullptr);
  EXPECT_FALSE(follow().watch_video_button->interactable);
  engine->dispatch([&] { follow().watch_video(); });
  EXPECT_EQ(hub().total_Gem_Value, 1200);
}

TEST_F(FreeGemsTest, StorePageRewardsOnceAndOpensThePageEveryTime) {
  open();
  open_follow();
  EXPECT_EQ(text(follow().like_Google_Text), "Store page: +50 gems");
  ASSERT_TRUE(click("Like_Google"));
  EXPECT_EQ(hub().total_Gem_Value, 1250);
  EXPECT_EQ(text(follow().like_Google_Text), "Thanks");
  ASSERT_TRUE(click("Like_Google"));
  EXPECT_EQ(hub().total_Gem_Value, 1250);
  // Both presses open the page, though only the first one pays.
  EXPECT_EQ(engine->platform().opened_urls.size(), 2u);
  open();
  open_follow();
  EXPECT_EQ(text(follow().like_Google_Text), "Thanks") << "from the start of the next visit";
  EXPECT_EQ(follow().is_Like_Google, 2);
}

TEST_F(FreeGemsTest, ChannelRewardsOnceThenItsButtonIsGrey) {
  open();
  open_follow();
  ASSERT_TRUE(click("Like_Youtube"));
  EXPECT_EQ(hub().total_Gem_Value, 1250);
  EXPECT_EQ(text(follow().like_Youtube_Text), "Thanks");
  EXPECT_FALSE(click("Like_Youtube"));
  // Even past the grey button, the handler must not pay again.
  engine->dispatch([&] { follow().Like_Youtube(); });
  EXPECT_EQ(hub().total_Gem_Value, 1250);
  EXPECT_TRUE(engine->platform().opened_urls.empty());
}

// A crash right after the press: the store file is reopened with no further flush.
TEST_F(FreeGemsTest, FollowRewardSurvivesACrashWithoutPayingTwice) {
  for (const char* handler : {"Like_Google", "Like_Youtube"}) {
    // The last round's store closes before its file goes.
    close_game();
    // Starts the second handler from an empty store, so its 1250 cannot include the first one's
    // reward.
    remove_store();
    use_store(engine::Prefs::open_file(path));
    open();
    open_follow();
    ASSERT_TRUE(click(handler));
    close_game();
    use_store(engine::Prefs::open_file(path));
    // The gems and the mark that they were paid must both have been flushed; with the gems alone
    // on disk, the next press would pay again.
    EXPECT_EQ(key("TOTAL_GEM"), 1250) << handler;
    EXPECT_EQ(key(handler == std::string("Like_Google") ? "LIKE_GOOGLE" : "LIKE_YOUTUBE"), 2);
    open();
    open_follow();
    // The result is ignored because the two differ here: Like_Google can still be pressed after
    // its reward, Like_Youtube is grey.
    click(handler);
    EXPECT_EQ(hub().total_Gem_Value, 1250) << handler << " pays once";
  }
}

}  // namespace
