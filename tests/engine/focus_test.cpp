#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

class Presses : public engine::Behaviour {
 public:
  std::vector<std::string> got;
  std::string_view class_name() const override { return "Presses"; }
  void A() { got.push_back("A"); }
  void B() { got.push_back("B"); }
  void C() { got.push_back("C"); }
  void D() { got.push_back("D"); }
  void Off() { got.push_back("Off"); }
  void Back() { got.push_back("Back"); }
  void Fallback() { got.push_back("Fallback"); }
  const engine::HandlerTable& handlers() const override {
    static const auto table =
        engine::HandlerTable{ENGINE_HANDLER(Presses, A),       ENGINE_HANDLER(Presses, B),
                             ENGINE_HANDLER(Presses, C),       ENGINE_HANDLER(Presses, D),
                             ENGINE_HANDLER(Presses, Off),     ENGINE_HANDLER(Presses, Back),
                             ENGINE_HANDLER(Presses, Fallback)};
    return table;
  }
};

// Two rows: A B Off(disabled) / C (covered) D; and a back button on a panel.
class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().add("Screen", [](engine::Scene& s) {
      auto& root = s.create("Canvas");
      auto& canvas = root.add_component<engine::Canvas>();
      auto& p = root.add_component<Presses>();
      canvas.on_back = engine::resolve_handler(p, "Fallback");
      auto button = [&](const char* name, engine::Rect r) -> engine::Button& {
        auto& b = s.create(name, &root).add_component<engine::Button>();
        b.rect = r;
        b.bind_click(p, name);
        return b;
      };
      button("A", {100, 100, 100, 60});
      button("B", {300, 110, 100, 60}).focus_priority = 1;
      button("Off", {500, 100, 100, 60}).interactable = false;
      button("C", {100, 300, 100, 60});
      button("D", {300, 300, 100, 60});
      s.create("Cover", &root).add_component<engine::Image>().rect = {90, 290, 120, 80};
      auto& panel = s.create("Panel", &root);
      panel.add_component<engine::Widget>().rect = {700, 0, 300, 300};
      auto& back = s.create("Back", &panel).add_component<engine::Button>();
      back.rect = {10, 10, 60, 60};
      back.bind_click(p, "Back");
      back.back = true;
      back.focus_priority = -1;
      panel.set_active(false);
    });
    engine.load_scene("Screen");
    presses = engine.scene()->find("Canvas")->get_component<Presses>();
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0f / 60);
  }
  void key(const char* name, bool pad = false) {
    engine.input().queue_raw_press({name, pad});
    frames(2);  // heard after one frame, pressed through the pointer at the next
  }
  std::string focus() { return std::string(engine.focus().focused_handler()); }

  std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open_in_memory();
  engine::Engine engine{*prefs, 1};
  Presses* presses = nullptr;
};

TEST_F(FocusTest, StartsOnTheMainButtonAndMovesOnlyOverWhatCanBePressed) {
  EXPECT_EQ(focus(), "B");
  EXPECT_FALSE(engine.focus().ring_shown());
  struct Step {
    const char* key;
    bool pad;
    const char* then;
  };
  const Step steps[] = {
      {"Right", false, "D"},  // nothing right of B (the third is disabled): on in reading order
      {"Up", false, "B"},    {"Left", false, "A"},   {"Down", false, "D"},  // C is covered
      {"Tab", false, "A"},   {"dpright", true, "B"}, {"stickdown", true, "D"},
  };
  for (const Step& s : steps) {
    key(s.key, s.pad);
    EXPECT_EQ(focus(), s.then) << s.key;
  }
  EXPECT_TRUE(engine.focus().ring_shown());
  EXPECT_TRUE(presses->got.empty());
  // A pointer hides the ring; the focus stays.
  engine.input().queue_pointer({0, engine::PointerPhase::Down, {5, 5}});
  frames(1);
  EXPECT_FALSE(engine.focus().ring_shown());
  EXPECT_EQ(focus(), "D");
}

TEST_F(FocusTest, PressingGoesThroughThePointerPathAndBackFindsTheWayBack) {
  // Its pointer is the key's or the pad's: the hands in use stay what pressed it.
  key("Return");
  EXPECT_EQ(engine.input().last_kind(), engine::InputKind::Keyboard);
  key("a", true);
  EXPECT_EQ(engine.input().last_kind(), engine::InputKind::Pad);
  EXPECT_EQ(presses->got, (std::vector<std::string>{"B", "B"}));
  presses->got.clear();
  // No back button in reach: the screen's own back.
  key("Escape");
  EXPECT_EQ(presses->got, (std::vector<std::string>{"Fallback"}));
  presses->got.clear();
  // A panel opening takes the focus to its contents and its back button takes Escape.
  engine.scene()->find("Panel")->set_active(true);
  frames(1);
  EXPECT_EQ(focus(), "Back");
  key("b", true);
  EXPECT_EQ(presses->got, (std::vector<std::string>{"Back"}));
  // Closed again, the focus comes back where it was.
  engine.scene()->find("Panel")->set_active(false);
  frames(1);
  EXPECT_EQ(focus(), "B");
  // A screen over it all with buttons and no back button keeps Escape from it.
  auto& over = engine.scene()->create("Over");
  over.add_component<engine::Canvas>().sort_order = 5;
  engine.scene()->create("Cover", &over).add_component<engine::Image>().rect = {0, 0, 1280, 768};
  auto& only = engine.scene()->create("Only", &over).add_component<engine::Button>();
  only.rect = {700, 600, 100, 60};
  only.bind_click(*presses, "C");
  frames(1);
  presses->got.clear();
  key("Escape");
  EXPECT_TRUE(presses->got.empty()) << "never the screen behind's back";
  over.set_active(false);
  frames(1);
  // A screen that took the press itself keeps it from the focus.
  presses->got.clear();
  engine.input().queue_raw_press({"Escape", false});
  engine.focus().take_back();
  frames(2);
  EXPECT_TRUE(presses->got.empty());
}

}  // namespace
