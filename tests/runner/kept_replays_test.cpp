#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "runner/replay/replay.h"
#include "runner/replay/replay_check.h"

namespace {

// Replays kept by players of earlier builds (recorded by the game as it was
// before the battle-rewards setting published its factor): they must still
// play true on this one.
constexpr const char* kKept[] = {
    "level-3-before-reward-setting.replay",
    "arena-1-before-reward-setting.replay",
};

TEST(KeptReplays, ReplaysKeptByEarlierBuildsStillPlayTrue) {
  for (const char* name : kKept) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(STORMLEAF_KEPT_REPLAYS) + "/" + name, std::ios::binary);
    ASSERT_TRUE(in) << "the kept replay is missing";
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    auto replay = runner::decode_replay(bytes.str(), error);
    ASSERT_TRUE(replay) << error;
    const runner::ReplayCheck check = runner::check_replay(*replay);
    EXPECT_EQ(check.outcome, runner::ReplayCheck::Outcome::Match) << check.message;
  }
}

}  // namespace
