#include "content/scenes/settings/touch_editor.h"
#include "content/ui/menu_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "content/art/art.h"
#include "content/player/player_content.h"
#include "content/ui/ui_kit.h"
#include "engine/bindings.h"
#include "engine/engine.h"
#include "game/player/Player_Set_UI_Attack.h"
#include "game/save/Save_Keys.h"

namespace content {

namespace {

using engine::Color;
using engine::PointerPhase;
using engine::Rect;
using engine::TouchButton;
using engine::TouchLayout;
using engine::Vec2;

constexpr float kW = engine::kCanvasWidth;
constexpr float kH = engine::kCanvasHeight;
constexpr Color kMark = menu_palette::kGold;  // what is chosen
constexpr float kEdge = 4;                    // the selection frame's thickness
constexpr float kHandle = 34;                 // the corner handle as drawn
constexpr float kHandleReach = 56;            // ... and where a finger finds it
constexpr float kToolbarW = 620, kToolbarH = 210;
// Where the toolbar may stand, best first: it moves off a button dropped under it.
constexpr float kToolbarRows[] = {150, 400, 20, 275, 540};
constexpr float kToolbarColumns[] = {330, 20, 640, 175, 485};
constexpr float kToolbarMayHide = 0.25f;    // of any one button
constexpr Rect kSlider{190, 104, 270, 22};  // inside the toolbar
constexpr float kSliderReach = 16;          // above and below the bar, short of the buttons
constexpr float kNudge = 8;                 // an arrow key's step

// Keys and pad buttons of the editor: the arrows nudge the chosen button, Q and
// E (or the shoulders) choose another.
struct EditKey {
  std::string_view name;
  bool pad;
  Vec2 nudge;
  int pick;
};
constexpr EditKey kEditKeys[] = {
    {"Left", false, {-kNudge, 0}, 0},
    {"Right", false, {kNudge, 0}, 0},
    {"Up", false, {0, -kNudge}, 0},
    {"Down", false, {0, kNudge}, 0},
    {"dpleft", true, {-kNudge, 0}, 0},
    {"dpright", true, {kNudge, 0}, 0},
    {"dpup", true, {0, -kNudge}, 0},
    {"dpdown", true, {0, kNudge}, 0},
    {"stickleft", true, {-kNudge, 0}, 0},
    {"stickright", true, {kNudge, 0}, 0},
    {"stickup", true, {0, -kNudge}, 0},
    {"stickdown", true, {0, kNudge}, 0},
    {"Q", false, {}, -1},
    {"E", false, {}, 1},
    {"leftshoulder", true, {}, -1},
    {"rightshoulder", true, {}, 1},
};

Rect offset(Rect r, Vec2 by) { return {r.x + by.x, r.y + by.y, r.w, r.h}; }
Rect grown(Rect r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }
Vec2 corner(const Rect& r) { return {r.x + r.w, r.y + r.h}; }
float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
// Whole pixels, so the settings file reads as a person would write it.
Rect whole(Rect r) { return {std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)}; }
bool place(TouchLayout& layout, TouchButton b, Rect r) {
  return engine::place_touch_button(layout, b, whole(r));
}

// `r` scaled by `f` about its top left corner, or about its centre, within the
// size limits and without leaving the canvas.
Rect scaled(const Rect& r, float f, bool about_centre) {
  const float lo = engine::kTouchMinSize / std::min(r.w, r.h);
  const float hi = engine::kTouchMaxSize / std::max(r.w, r.h);
  f = std::clamp(f, lo, std::max(lo, hi));
  Rect out{r.x, r.y, r.w * f, r.h * f};
  if (about_centre) {
    out.x = r.x + (r.w - out.w) / 2;
    out.y = r.y + (r.h - out.h) / 2;
  } else {
    // Grows only into the room right of and below it: the top left corner stays.
    const float room = std::min((kW - r.x) / r.w, (kH - r.y) / r.h);
    if (f > room) out = {r.x, r.y, r.w * room, r.h * room};
  }
  return out;
}

class TouchEditor : public engine::Behaviour {
 public:
  engine::GameObject* preview = nullptr;
  std::array<engine::Image*, 4> frame{};
  engine::Image* handle = nullptr;
  engine::Widget* toolbar = nullptr;
  engine::Bar* opacity_bar = nullptr;
  engine::Text* opacity_text = nullptr;
  TouchLayout layout;

  std::string_view class_name() const override { return "TouchEditor"; }
  const engine::HandlerTable& handlers() const override {
    static const engine::HandlerTable table{ENGINE_HANDLER(TouchEditor, reset_layout),
                                            ENGINE_HANDLER(TouchEditor, finish)};
    return table;
  }

  void reset_layout() {
    layout = engine::default_touch_layout();
    grabs_.clear();
    pinch_.reset();
    refresh();
  }

  void finish() {
    if (done_) return;
    done_ = true;
    engine().settings().touch_layout = layout;
    engine().save_settings();
    // The battle's panel sleeps with its canvas while the battle is paused.
    for (engine::GameObject* o : scene().objects())
      if (o->tag == "Set_UI" && !o->is_destroyed()) player::apply_touch_layout(*o, layout);
    scene().destroy(game_object());
  }

  void update(float) override {
    if (done_) return;
    // Esc leaves as Done does, like every screen over the battle. It comes raw
    // while the settings screen under the editor keeps actions from the battle.
    if (engine().input().get_key_down(engine::Key::Escape)) {
      engine().focus().take_back();
      finish();
      return;
    }
    for (const engine::RawPress& press : engine().input().raw_presses()) {
      if (!press.pad && press.name == engine::kFixedPauseKey) {
        engine().focus().take_back();
        finish();
        return;
      }
      for (const EditKey& k : kEditKeys)
        if (k.pad == press.pad && k.name == press.name) edit_key(k);
    }
    for (const engine::PointerEvent& e : engine().input().pointer_events()) {
      switch (e.phase) {
        case PointerPhase::Down:
          down(e.id, e.position);
          break;
        case PointerPhase::Move:
          moved(e.id, e.position);
          break;
        case PointerPhase::Up:
          up(e.id);
          break;
      }
    }
  }

  void refresh() {
    player::apply_touch_layout(*preview, layout);
    // Never under a finger: it moves only once every finger has let go.
    if (grabs_.empty()) place_toolbar();
    const auto& at = layout[selected_];
    const Rect r = at.rect;
    const Rect edges[4] = {{r.x - kEdge, r.y - kEdge, r.w + 2 * kEdge, kEdge},
                           {r.x - kEdge, r.y + r.h, r.w + 2 * kEdge, kEdge},
                           {r.x - kEdge, r.y, kEdge, r.h},
                           {r.x + r.w, r.y, kEdge, r.h}};
    for (size_t i = 0; i < frame.size(); ++i) frame[i]->rect = edges[i];
    const Vec2 c = corner(r);
    handle->rect = {c.x - kHandle / 2, c.y - kHandle / 2, kHandle, kHandle};
    opacity_bar->set_value(at.opacity);
    opacity_text->set_text(std::to_string(static_cast<int>(std::lround(at.opacity * 100))) + "%");
  }

 private:
  enum class Kind { Move, Resize, Opacity };
  struct Grab {
    Kind kind;
    TouchButton button;
    Vec2 offset;  // from the finger to the rect's top left (Move) or its corner (Resize)
    Vec2 at;
  };
  struct Pinch {
    int64_t first, second;
    TouchButton button;
    Rect start;
    float start_distance;
    Vec2 start_middle;
  };

  std::optional<TouchButton> button_at(Vec2 p) const {
    // Topmost first, as the battle routes a finger.
    for (size_t i = engine::kTouchButtonCount; i-- > 0;)
      if (layout.buttons[i].rect.contains(p)) return static_cast<TouchButton>(i);
    return std::nullopt;
  }

  void down(int64_t id, Vec2 p) {
    if (grabs_.count(id)) return;
    const Rect bar = toolbar->canvas_rect();
    if (bar.contains(p)) {
      // The toolbar's own buttons hear their clicks through the canvas.
      if (grown(offset(kSlider, {bar.x, bar.y}), kSliderReach).contains(p)) {
        grabs_[id] = {Kind::Opacity, selected_, {}, p};
        set_opacity_at(p);
      }
      return;
    }
    const Rect sel = layout[selected_].rect;
    const Vec2 c = corner(sel);
    if (Rect{c.x - kHandleReach / 2, c.y - kHandleReach / 2, kHandleReach, kHandleReach}.contains(
            p)) {
      grabs_[id] = {Kind::Resize, selected_, c - p, p};
      return;
    }
    // A second finger while one drags a button pinches that button.
    if (!pinch_ && grabs_.size() == 1 && grabs_.begin()->second.kind == Kind::Move) {
      const auto& [first, grab] = *grabs_.begin();
      pinch_ = Pinch{first,
                     id,
                     grab.button,
                     layout[grab.button].rect,
                     std::max(1.0f, distance(grab.at, p)),
                     (grab.at + p) * 0.5f};
      grabs_[id] = {Kind::Move, grab.button, {}, p};
      return;
    }
    const auto hit = button_at(p);
    if (!hit) return;
    selected_ = *hit;
    const Rect r = layout[*hit].rect;
    grabs_[id] = {Kind::Move, *hit, Vec2{r.x, r.y} - p, p};
    refresh();
  }

  void moved(int64_t id, Vec2 p) {
    auto it = grabs_.find(id);
    if (it == grabs_.end()) return;
    Grab& g = it->second;
    g.at = p;
    if (pinch_ && (id == pinch_->first || id == pinch_->second)) {
      pinch_to(grabs_[pinch_->first].at, grabs_[pinch_->second].at);
    } else if (g.kind == Kind::Move) {
      const Rect r = layout[g.button].rect;
      const Vec2 to = p + g.offset;
      // Against another button it slides along it instead of sticking.
      if (!place(layout, g.button, {to.x, to.y, r.w, r.h}) &&
          !place(layout, g.button, {to.x, r.y, r.w, r.h}))
        place(layout, g.button, {r.x, to.y, r.w, r.h});
    } else if (g.kind == Kind::Resize) {
      const Rect r = layout[g.button].rect;
      const Vec2 to = p + g.offset;
      const float f = std::max((to.x - r.x) / r.w, (to.y - r.y) / r.h);
      place(layout, g.button, scaled(r, f, false));
    } else {
      set_opacity_at(p);
    }
    refresh();
  }

  void up(int64_t id) {
    if (!grabs_.erase(id)) return;
    if (grabs_.empty()) {
      refresh();
      // A button let go at a new size gets art drawn for it, not stretched.
      scene().art_changed();
    }
    if (pinch_ && (id == pinch_->first || id == pinch_->second)) {
      // The finger left behind drags on from where it is.
      const int64_t rest = id == pinch_->first ? pinch_->second : pinch_->first;
      pinch_.reset();
      if (auto it = grabs_.find(rest); it != grabs_.end()) {
        const Rect r = layout[it->second.button].rect;
        it->second.offset = Vec2{r.x, r.y} - it->second.at;
      }
    }
  }

  // Stays while it hides at most a corner of any button; otherwise it goes to
  // the first spot that hides the least of them.
  void place_toolbar() {
    float worst = 0;
    for (const auto& b : layout.buttons)
      worst = std::max(worst, engine::covered_share(b.rect, toolbar->rect));
    if (worst <= kToolbarMayHide) return;
    float least = -1;
    for (const float y : kToolbarRows)
      for (const float x : kToolbarColumns) {
        const Rect r{x, y, kToolbarW, kToolbarH};
        float hidden = 0;
        for (const auto& b : layout.buttons)
          hidden += engine::covered_share(b.rect, r) * b.rect.w * b.rect.h;
        if (least >= 0 && hidden >= least) continue;
        least = hidden;
        toolbar->rect = r;
      }
  }

  void pinch_to(Vec2 a, Vec2 b) {
    const Pinch& p = *pinch_;
    Rect r = scaled(p.start, distance(a, b) / p.start_distance, true);
    r = offset(r, (a + b) * 0.5f - p.start_middle);
    place(layout, p.button, r);
  }

  void set_opacity_at(Vec2 p) {
    const float f =
        std::clamp((p.x - toolbar->canvas_rect().x - kSlider.x) / kSlider.w, 0.0f, 1.0f);
    const float opacity =
        engine::kTouchMinOpacity + f * (engine::kTouchMaxOpacity - engine::kTouchMinOpacity);
    layout[selected_].opacity = engine::clamp_touch_opacity(std::round(opacity * 100) / 100);
    refresh();
  }

  void edit_key(const EditKey& k) {
    engine().focus().take_arrows();
    if (!grabs_.empty()) return;  // a finger has it
    if (k.pick != 0) {
      const int n = static_cast<int>(engine::kTouchButtonCount);
      selected_ = static_cast<TouchButton>((static_cast<int>(selected_) + k.pick + n) % n);
    } else {
      const Rect r = layout[selected_].rect;
      place(layout, selected_, {r.x + k.nudge.x, r.y + k.nudge.y, r.w, r.h});
    }
    refresh();
  }

  TouchButton selected_ = TouchButton::Attack;
  std::map<int64_t, Grab> grabs_;
  std::optional<Pinch> pinch_;
  bool done_ = false;
};

// The first battle set as the battle shows it: 22 units of height fill the canvas.
void add_backdrop(engine::GameObject& canvas) {
  const engine::Resources& res = canvas.scene().engine().resources();
  const float ppu = kH / 22.0f;
  for (const char* layer : art::kBackgroundLayers) {
    const std::string name =
        "Background/" + std::string(art::kBackgroundSets[0]) + "/" + std::string(layer);
    const engine::SpriteRecipe* recipe = res.find_sprite(name);
    if (!recipe) continue;
    const float y = std::string_view(layer) == "Ground" ? art::kGroundTop : 0.0f;
    const float left = -recipe->pivot.x * recipe->width;
    const float top = y + (1 - recipe->pivot.y) * recipe->height;
    ui::image(canvas, layer,
              {kW / 2 + left * ppu, kH / 2 - top * ppu, recipe->width * ppu, recipe->height * ppu},
              name);
  }
}

void add_toolbar(engine::GameObject& canvas, TouchEditor& editor) {
  auto& bar =
      ui::group(canvas, "Toolbar", {kToolbarColumns[0], kToolbarRows[0], kToolbarW, kToolbarH});
  editor.toolbar = bar.get_component<engine::Widget>();
  ui::image(bar, "Plate", {0, 0, kToolbarW, kToolbarH}, "UI/Panel");
  // Inside the plate's inner frame line.
  // Its two lines of help still read on a small screen (12 pixels at 800x480).
  ui::label(bar, "Title", {0, 12, kToolbarW, 34}, 28, "Touch controls");
  ui::label(bar, "Hint", {0, 46, kToolbarW, 26}, 19,
            "Drag to move; drag the corner or pinch to resize");
  ui::label(bar, "Keys", {0, 72, kToolbarW, 26}, 19, "Keys: arrows move it, Q and E pick another");
  auto& caption = ui::label(bar, "Opacity_Caption", {44, 98, 140, 34}, 24, "Opacity");
  caption.align = engine::Text::Align::Left;
  auto& slider = bar.scene().create("Opacity", &bar);
  editor.opacity_bar = &slider.add_component<engine::Bar>();
  editor.opacity_bar->rect = kSlider;
  editor.opacity_bar->min_value = engine::kTouchMinOpacity;
  editor.opacity_bar->max_value = engine::kTouchMaxOpacity;
  editor.opacity_bar->fill = kMark;
  editor.opacity_bar->raycast_target = false;
  editor.opacity_text = &ui::label(bar, "Opacity_Value", {470, 98, 120, 34}, 24);
  ui::button(bar, "Reset", ui::centred({170, 168}, {240, 64}), "UI/Button_Wide", "Reset", editor,
             "reset_layout");
  auto& done = ui::button(bar, "Done", ui::centred({450, 168}, {240, 64}), "UI/Button_Wide", "Done",
                          editor, "finish");
  done.focus_priority = 1;
  done.back = true;  // pad B leaves as Esc does
}

}  // namespace

engine::GameObject& open_touch_editor(engine::Scene& scene) {
  auto& canvas = ui::canvas(scene, "Touch_Editor", kTouchEditorSortOrder);
  // Built asleep, so the editor wakes with every widget in place.
  canvas.set_active(false);
  auto& editor = canvas.add_component<TouchEditor>();
  editor.layout = scene.engine().settings().touch_layout;
  add_backdrop(canvas);

  game::Player_Set_UI_Attack& panel = player::add_touch_panel(canvas, {}, editor.layout);
  editor.preview = &panel.game_object();
  // Only the battle's own panel answers to the battle's lookups.
  editor.preview->tag.clear();
  panel.slider_Player_Health->set_value(panel.slider_Player_Health->max_value);
  const int32_t character = scene.engine().prefs().get(std::string(game::keys::CHARACTER_SELECTED));
  if (character >= 1 && character <= 3)
    panel.icon_Player_Image->set_sprite(std::string("UI/Portrait_") +
                                        player::kCharacterNames[character - 1]);
  else
    panel.icon_Player_Image->tint.a = 0;
  ui::image(canvas, "Pause", engine::kPauseButtonRect, "UI/Button_Pause");

  // Takes every finger, so nothing under the editor (nor the preview's own
  // buttons) hears them; the editor reads them itself.
  ui::image(canvas, "Glass", {0, 0, kW, kH}, "", Color{0, 0, 0, 0}).raycast_target = true;
  for (auto*& edge : editor.frame) edge = &ui::image(canvas, "Selection", {}, "", kMark);
  editor.handle = &ui::image(canvas, "Resize_Handle", {}, "", kMark);
  add_toolbar(canvas, editor);
  editor.refresh();
  canvas.set_active(true);
  return canvas;
}

}  // namespace content
