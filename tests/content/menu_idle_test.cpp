/*
 * Watches the menu's idle animation from outside: it loads the Menu, notes where the figure, its
 * head, a leg and a leaf are, runs 240 frames and compares. The head has to bob within bounds and
 * the leaf has to move left, while the figure's root and the saved preferences stay as they were.
 */
#include <algorithm>
#include <string>

#include "game/fixture.h"

namespace {

class MenuIdleTest : public GameFixture {
 protected:
  engine::GameObject& object(const std::string& name) {
    engine::GameObject* o = engine->scene()->find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
};

// The ninja on show breathes and the leaves drift, by the clock alone: the
// figure stays where the menu put it and nothing is written.
TEST_F(MenuIdleTest, TheNinjaBreathesAndLeavesDriftWithoutMovingTheFigure) {
  load("Menu");
  frames(1);
  // Flushed here so that the has_pending check at the end can only see writes made after this
  // point.
  prefs->flush();
  auto& figure = object("Menu_Rykon");
  ASSERT_TRUE(figure.active_self());
  const engine::Vec3 home = figure.transform.position;
  auto* head = figure.find_child("Body/Head");
  auto* legs = figure.find_child("Body/Leg_L");
  auto& leaf = object("Leaf_0");
  const float head_y = head->transform.position.y, legs_y = legs->transform.position.y;
  const float leaf_x = leaf.transform.position.x;
  // Both bounds start at the resting height, so their difference is the head's full travel
  // whichever way it moves first.
  float lowest = head_y, highest = head_y;
  for (int i = 0; i < 4 * 60; ++i) {
    frames(1);
    lowest = std::min(lowest, head->transform.position.y);
    highest = std::max(highest, head->transform.position.y);
  }
  EXPECT_GT(highest - lowest, 0.03f) << "the head never rose and fell";
  EXPECT_LT(highest - lowest, 0.1f) << "a breath, not a jump";
  EXPECT_FLOAT_EQ(legs->transform.position.y, legs_y) << "the feet stay on the ground";
  EXPECT_LT(leaf.transform.position.x, leaf_x) << "the wind blows right to left";
  // Compared exactly, not within a tolerance: even a tiny drift of the root fails.
  EXPECT_EQ(figure.transform.position.x, home.x);
  EXPECT_EQ(figure.transform.position.y, home.y);
  EXPECT_FALSE(prefs->has_pending());
}

}  // namespace
