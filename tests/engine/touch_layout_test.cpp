/*
 * Checks the geometry rules for on-screen touch buttons on a canvas 1280 wide and 768 high. There
 * are three levels: fit_on_canvas corrects one rectangle, place_touch_button moves one button or
 * refuses, and repair_touch_layout mends a whole layout and reports which buttons it sent home.
 * Their results are held against touch_layout_valid and the default layout, which is what a button
 * falls back to.
 */
#include "engine/touch_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Rect;
using engine::TouchButton;
using engine::TouchLayout;

// Compares field by field, so a failure names the side that is off and small float rounding is
// tolerated.
void expect_rect(const Rect& got, const Rect& want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.w, want.w);
  EXPECT_FLOAT_EQ(got.h, want.h);
}

TEST(TouchLayout, TheDefaultIsValidAndEveryNameReadsBack) {
  const TouchLayout& d = engine::default_touch_layout();
  EXPECT_TRUE(engine::touch_layout_valid(d));
  expect_rect(d[TouchButton::Attack].rect, {1050, 540, 200, 200});
  // The cast relies on the buttons being numbered from 0 without gaps up to kTouchButtonCount.
  for (size_t i = 0; i < engine::kTouchButtonCount; ++i) {
    const auto b = static_cast<TouchButton>(i);
    EXPECT_EQ(engine::touch_button_from_name(engine::touch_button_name(b)), b);
  }
  EXPECT_FALSE(engine::touch_button_from_name("skill_5"));
  EXPECT_FALSE(engine::touch_button_from_name(""));
}

// The text in what also becomes the test's name, so it must be unique and made of letters and
// digits.
struct FitCase {
  const char* what;
  Rect in, out;
};

class FitOnCanvas : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitOnCanvas, KeepsTheButtonWholeOnScreenAndWithinTheSizes) {
  expect_rect(engine::fit_on_canvas(GetParam().in), GetParam().out);
}

// Size is limited to 64 to 320 first, and the position is fitted after that. In the last case 900
// by 400 becomes 320 by 320, then x = 1280 - 320 = 960 and y = 768 - 320 = 448. Fitting the
// position with the old width would have given x = 380.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitOnCanvas,
    ::testing::Values(FitCase{"Inside", {100, 100, 150, 150}, {100, 100, 150, 150}},
                      FitCase{"PastLeftAndTop", {-40, -10, 100, 100}, {0, 0, 100, 100}},
                      FitCase{"PastRightAndBottom", {1250, 700, 100, 120}, {1180, 648, 100, 120}},
                      FitCase{"TooSmall", {500, 300, 10, 0}, {500, 300, 64, 64}},
                      FitCase{"TooLargeAtTheEdge", {1200, 600, 900, 400}, {960, 448, 320, 320}}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(TouchLayout, AButtonMayTouchAnotherButNeverCoverAnyOfIt) {
  TouchLayout layout = engine::default_touch_layout();
  const Rect attack = layout[TouchButton::Attack].rect;
  // Small skill button dropped inside the attack button: fully covered.
  EXPECT_FALSE(engine::place_touch_button(layout, TouchButton::Skill1,
                                          {attack.x + 40, attack.y + 40, 100, 100}));
  // The attack button grown over the skill beside it.
  EXPECT_FALSE(engine::place_touch_button(layout, TouchButton::Attack,
                                          {attack.x - 130, attack.y, 320, 200}));
  // A refused placement changes nothing, so the layout still equals the default after both
  // attempts.
  EXPECT_EQ(layout, engine::default_touch_layout());
  // A sliver over the attack button is refused; edge to edge is fine.
  EXPECT_FALSE(engine::place_touch_button(layout, TouchButton::Skill1,
                                          {attack.x - 104, attack.y + 95, 105, 105}));
  // Attack starts at x = 1050. The refused try ran from 946 to 1051, one unit inside; this one
  // ends at 945 + 105 = 1050, so the edges meet without overlapping.
  const Rect edge{attack.x - 105, attack.y + 95, 105, 105};
  ASSERT_TRUE(engine::place_touch_button(layout, TouchButton::Skill1, edge));
  expect_rect(layout[TouchButton::Skill1].rect, edge);
  EXPECT_TRUE(engine::touch_layout_valid(layout));
  // Nor over the pause button.
  EXPECT_FALSE(engine::place_touch_button(layout, TouchButton::Skill4, {1170, 10, 110, 110}));
  // Dragged off the screen it stops at the edge.
  ASSERT_TRUE(engine::place_touch_button(layout, TouchButton::Left, {-300, 700, 150, 150}));
  // Fitting comes before the overlap check: x = -300 becomes 0 and y = 700 becomes 768 - 150 =
  // 618.
  expect_rect(layout[TouchButton::Left].rect, {0, 618, 150, 150});
}

TEST(TouchLayout, RepairClampsValuesAndSendsClashingButtonsHome) {
  const TouchLayout& d = engine::default_touch_layout();
  TouchLayout layout = d;
  layout[TouchButton::Right].rect = {1270, 150, 2000, 150};  // too wide and off the right
  layout[TouchButton::Left].opacity = 0;
  layout[TouchButton::Dash].opacity = 7;
  // NaN has no nearest point on the canvas to be clamped to, so this button has to go home.
  layout[TouchButton::Skill2].rect.x = std::numeric_limits<float>::quiet_NaN();
  layout[TouchButton::Skill4].rect = d[TouchButton::Attack].rect;  // right on the attack button
  layout[TouchButton::Transformation].rect = engine::kPauseButtonRect;
  EXPECT_FALSE(engine::touch_layout_valid(layout));

  const auto sent_back = engine::repair_touch_layout(layout);
  // Lists just the buttons that lost their position. Right, Left and Dash were only clamped and
  // are not in it. The comparison also fixes the order.
  EXPECT_EQ(sent_back, (std::vector<TouchButton>{TouchButton::Skill2, TouchButton::Skill4,
                                                 TouchButton::Transformation}));
  EXPECT_TRUE(engine::touch_layout_valid(layout));
  // Width 2000 is cut to 320 and x becomes 1280 - 320 = 960. Nothing is in the way there, so the
  // button keeps its mended place.
  expect_rect(layout[TouchButton::Right].rect, {960, 150, 320, 150});
  EXPECT_FLOAT_EQ(layout[TouchButton::Left].opacity, engine::kTouchMinOpacity);
  EXPECT_FLOAT_EQ(layout[TouchButton::Dash].opacity, 1.0f);
  EXPECT_EQ(layout[TouchButton::Skill2], d[TouchButton::Skill2]);
  EXPECT_EQ(layout[TouchButton::Skill4], d[TouchButton::Skill4]);
  // Attack was already at home when Skill4 was put on top of it, so Skill4 is the one that moves.
  EXPECT_EQ(layout[TouchButton::Attack], d[TouchButton::Attack]);
  EXPECT_EQ(layout[TouchButton::Transformation], d[TouchButton::Transformation]);

  // Two moved buttons stacked on one spot: one goes home, the other stays.
  layout = d;
  const Rect spot{600, 300, 120, 120};
  layout[TouchButton::Skill1].rect = spot;
  layout[TouchButton::Skill3].rect = spot;
  // Only the count is checked; which of the two stays is left open.
  EXPECT_EQ(engine::repair_touch_layout(layout).size(), 1u);
  EXPECT_TRUE(engine::touch_layout_valid(layout));

  TouchLayout fine = d;
  fine[TouchButton::Attack].opacity = 0.5f;
  // A valid layout passes through unchanged, including an opacity that differs from the default.
  EXPECT_TRUE(engine::repair_touch_layout(fine).empty());
  EXPECT_FLOAT_EQ(fine[TouchButton::Attack].opacity, 0.5f);
}

}  // namespace
