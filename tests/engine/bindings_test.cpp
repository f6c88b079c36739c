/*
 * Checks the table that ties key and pad-button names to game actions by looking names up and
 * comparing the action that answers. Each test works on its own copy of the defaults, so nothing
 * carries over between tests. Rebinding goes through a capture: begin() picks an action and a
 * slot, then a press binds, offers a swap, is refused, or cancels. An offered swap leaves the
 * table alone until accept_swap() is called. The last test hands a damaged table to the repair
 * step.
 */
#include "engine/bindings.h"

#include <gtest/gtest.h>

namespace {

using engine::action_for_key;
using engine::action_for_pad;
using engine::BindingCapture;
using engine::BindingSlot;
using engine::Key;
using Outcome = BindingCapture::Outcome;

TEST(Bindings, DefaultsAreTodaysKeysAndPad) {
  const auto b = engine::default_bindings();
  const std::pair<const char*, Key> keys[] = {
      {"A", Key::A}, {"D", Key::D}, {"O", Key::O}, {"Space", Key::Space}, {"H", Key::H},
      {"J", Key::J}, {"K", Key::K}, {"L", Key::L}, {"T", Key::T},         {"Escape", Key::Escape}};
  for (auto [name, action] : keys) EXPECT_EQ(action_for_key(b, name), action) << name;
  // P is free in the defaults, so the lookup gives nullopt; the next test relies on this to get a
  // plain bind without a swap.
  EXPECT_EQ(action_for_key(b, "P"), std::nullopt);
  EXPECT_EQ(action_for_pad(b, "a"), Key::O);
  EXPECT_EQ(action_for_pad(b, "b"), Key::Space);
  EXPECT_EQ(action_for_pad(b, "start"), Key::Escape);
  EXPECT_EQ(action_for_pad(b, "dpup"), Key::T);
}

TEST(Bindings, CaptureBindsAFreeKeyAndTheOldOneStopsPlaying) {
  auto b = engine::default_bindings();
  BindingCapture c;
  c.begin(Key::O, BindingSlot::Key1);
  // The lower-case name is accepted and is then found as "P". It replaces O in the first slot
  // instead of joining it, so O plays nothing afterwards.
  EXPECT_EQ(c.press_key(b, "p"), Outcome::Bound);
  EXPECT_EQ(c.state(), BindingCapture::State::Idle);
  EXPECT_EQ(action_for_key(b, "P"), Key::O);
  EXPECT_EQ(action_for_key(b, "O"), std::nullopt);
}

TEST(Bindings, TwoKeysOnOneActionBothPlayIt) {
  auto b = engine::default_bindings();
  BindingCapture c;
  c.begin(Key::O, BindingSlot::Key2);
  ASSERT_EQ(c.press_key(b, "Return"), Outcome::Bound);
  EXPECT_EQ(action_for_key(b, "O"), Key::O);
  EXPECT_EQ(action_for_key(b, "Return"), Key::O);
  // The action's own other key trades slots rather than being offered as a swap.
  c.begin(Key::O, BindingSlot::Key1);
  // The slots held O and Return; taking Return for the first slot leaves Return and O, so neither
  // key is lost.
  ASSERT_EQ(c.press_key(b, "Return"), Outcome::Bound);
  EXPECT_EQ(b[Key::O].keys[0], "Return");
  EXPECT_EQ(b[Key::O].keys[1], "O");
}

TEST(Bindings, AKeyOfAnotherActionIsOfferedAsASwapNeverTaken) {
  auto b = engine::default_bindings();
  BindingCapture c;
  c.begin(Key::O, BindingSlot::Key1);
  ASSERT_EQ(c.press_key(b, "K"), Outcome::SwapOffered);
  EXPECT_EQ(c.swap_action(), Key::K);
  EXPECT_EQ(c.offered(), "K");
  EXPECT_EQ(b, engine::default_bindings()) << "nothing changes before the player accepts";

  c.accept_swap(b);
  EXPECT_EQ(action_for_key(b, "K"), Key::O);
  EXPECT_EQ(action_for_key(b, "O"), Key::K);
  EXPECT_EQ(c.state(), BindingCapture::State::Idle);

  // O's first slot holds K by now, so cancelling the offer of H must leave K there and not bring
  // the default back.
  c.begin(Key::O, BindingSlot::Key1);
  ASSERT_EQ(c.press_key(b, "H"), Outcome::SwapOffered);
  c.cancel();
  EXPECT_EQ(action_for_key(b, "H"), Key::H) << "a declined swap leaves both alone";
  EXPECT_EQ(action_for_key(b, "K"), Key::O);
}

TEST(Bindings, EscapeCancelsACaptureAndIsNeverRebound) {
  auto b = engine::default_bindings();
  BindingCapture c;
  c.begin(Key::Space, BindingSlot::Key1);
  EXPECT_EQ(c.press_key(b, "Escape"), Outcome::Cancelled);
  EXPECT_EQ(c.state(), BindingCapture::State::Idle);
  // The capture went idle on Escape, so even a free key is ignored until begin() is called again.
  EXPECT_EQ(c.press_key(b, "P"), Outcome::Ignored);
  EXPECT_EQ(b, engine::default_bindings());
  // A capture waiting on a swap answer is cancelled by Escape too.
  c.begin(Key::Space, BindingSlot::Key1);
  ASSERT_EQ(c.press_key(b, "O"), Outcome::SwapOffered);
  EXPECT_EQ(c.press_key(b, "Escape"), Outcome::Cancelled);
  EXPECT_EQ(b, engine::default_bindings());
  // The Pause action's first key is Escape for good.
  c.begin(Key::Escape, BindingSlot::Key1);
  EXPECT_EQ(c.state(), BindingCapture::State::Idle);
}

TEST(Bindings, PadButtonsBindSwapAndLeaveTheDpadMoving) {
  auto b = engine::default_bindings();
  BindingCapture c;
  c.begin(Key::O, BindingSlot::Pad);
  // A refused press leaves the capture open: the second refusal and the swap offer below both
  // follow from the one begin() above.
  EXPECT_EQ(c.press_key(b, "P"), Outcome::Refused) << "a key does not fill a pad slot";
  EXPECT_EQ(c.press_pad(b, "dpleft"), Outcome::Refused) << "the d-pad's sides move";
  ASSERT_EQ(c.press_pad(b, "y"), Outcome::SwapOffered);
  c.accept_swap(b);
  EXPECT_EQ(action_for_pad(b, "y"), Key::O);
  EXPECT_EQ(action_for_pad(b, "a"), Key::J);

  // Left gives its d-pad side away in a swap: the side keeps moving left, the other action gets
  // none.
  c.begin(Key::A, BindingSlot::Pad);
  ASSERT_EQ(c.press_pad(b, "x"), Outcome::SwapOffered);
  c.accept_swap(b);
  EXPECT_EQ(b[Key::H].pad, "");
  EXPECT_EQ(action_for_pad(b, "dpleft"), Key::A);
  EXPECT_EQ(action_for_pad(b, "x"), Key::A);

  c.begin(Key::T, BindingSlot::Key1);
  EXPECT_EQ(c.press_pad(b, "b"), Outcome::Refused) << "a button does not fill a key slot";
}

TEST(Bindings, RepairDropsUnknownFixedAndDoubledNames) {
  auto b = engine::default_bindings();
  b[Key::O].keys = {"Nonsense", "space"};  // unknown; Dash's key
  b[Key::H].keys = {"Escape", ""};         // only Pause may hold Escape
  b[Key::J].pad = "dpright";               // moves, cannot skill
  b[Key::Escape].keys[0] = "P";            // Pause keeps Escape first
  std::vector<std::string> problems;
  // A dropped name gives way to the slot's default if that is still free: "Nonsense" becomes O
  // again. Dash's own Space is already claimed by then, so its slot ends up empty.
  engine::repair_bindings(b, problems);
  EXPECT_EQ(b[Key::O].keys[0], "O");
  EXPECT_EQ(b[Key::O].keys[1], "Space") << "the first action to name a key keeps it";
  EXPECT_EQ(b[Key::Space].keys[0], "") << "Dash's Space went to Attack, and Dash has no other";
  EXPECT_EQ(b[Key::H].keys[0], "H");
  EXPECT_EQ(b[Key::J].pad, "y");
  EXPECT_EQ(b[Key::Escape].keys[0], "Escape");
  // Five wrong entries were planted above, so at least five messages are due; the exact number is
  // left open.
  EXPECT_GE(problems.size(), 5u);

  auto fine = engine::default_bindings();
  // Messages from the damaged table must go first, or the final empty check would fail on them.
  problems.clear();
  engine::repair_bindings(fine, problems);
  EXPECT_EQ(fine, engine::default_bindings());
  EXPECT_TRUE(problems.empty());
}

}  // namespace
