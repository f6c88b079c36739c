// Every label of every screen and panel, measured with the font and size the
// window draws it at, must sit inside its own rectangle and clear of the edges
// of the button or plate under it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "device/sdl/device.h"
#include "engine/engine.h"
#include "runner/script/script.h"
#include "runner/session.h"

namespace {

namespace fs = std::filesystem;

// Canvas pixels of air the ink keeps inside a plate's frame line, to read as inside it.
constexpr float kPlateMarginX = 4, kPlateMarginY = 2;
// Rounding of the picture's pixels back onto the canvas.
constexpr float kSlack = 0.75f;

// One stop of a tour: some script lines, then a measurement of what is on show. The script goes on
// from the state the step before it left, so a step cannot be moved or dropped without checking
// the ones after it.
struct Step {
  const char* name;
  std::string script;
};
// Steps that share one session. The name also becomes the folder the tour's replays go to, so it
// must work as a folder name and differ from the other tours' names.
struct Tour {
  const char* name;
  std::vector<Step> steps;
};

// A strong character, so the bot wins its battles quickly.
constexpr const char* kStrong =
    "prefs set R_HELMET_LEVELS 60\nprefs set R_ARMOR_LEVELS 80\nprefs set R_RING_LEVELS 80\n"
    "prefs set R_NECK_LEVELS 30\nprefs set R_PLAYER_LEVELS 40\n";
// Money for every price to show as affordable and every tier as reachable.
constexpr const char* kRich =
    "prefs set TOTAL_GOLD 99999999\nprefs set TOTAL_GEM 99999999\nprefs set DUEL_POINT 99999999\n";

// Where a screen has to open with given progress, the prefs lines stand before the scene line that
// opens it: the rich hub enters Menu, sets its values, then enters Menu again. The replay tour
// fights a battle first because its later steps watch the recording.
const std::vector<Tour>& tours() {
  static const std::vector<Tour> kTours = {
      {"menu",
       {{"hub", "seed 1\nscene Menu\nrun 0.5\n"},
        {"character panel", "click Open_Character\nframes 2\n"},
        {"character panel, Veydo", "click Veydo_Character_Chose\nframes 2\n"},
        {"quests", "click End_All_UI\nframes 2\nclick Opent_Quest\nframes 2\n"},
        {"skill books", "click End_All_UI\nframes 2\nclick Opent_Skill\nframes 2\n"},
        {"skill book 2", "click Book_2_Choose\nframes 2\n"},
        {"transformation", "click End_All_UI\nframes 2\nclick Open_Custome\nframes 2\n"},
        {"play panel", "click End_All_UI\nframes 2\nclick Open_Play_Game\nframes 2\n"},
        {"boss panel", "click End_All_UI\nframes 2\nclick Open_Boss_Changeller_Game\nframes 2\n"},
        {"free gems", "click End_All_UI\nframes 2\nclick Active_Like_Video_Object\nframes 2\n"},
        {"store", "click End_All_UI\nframes 2\nclick Opent_Shop_Store\nframes 2\n"},
        {"replay list, empty", "click End_All_UI\nframes 2\nclick open_replays\nframes 2\n"},
        {"settings", "click close_replays\nframes 2\nclick open_settings\nframes 2\n"},
        {"settings, waiting for a key", "click bind_attack_key1\nframes 2\n"},
        {"settings, a swap offered", "key tap D\nframes 2\n"},
        {"settings, kept", "click decline_swap\nframes 2\n"},
        {"touch editor", "click open_touch_layout\nframes 2\n"},
        {"free gem video",
         "click finish\nframes 2\nclick close\nframes 2\n"
         "click Active_Like_Video_Object\nframes 2\nclick watch_video\n"
         "frames 30\n"}}},
      {"menu, rich and far on",
       {{"hub",
         std::string("seed 2\nscene Menu\nrun 0.5\n")
             .append(kRich)
             .append("prefs set LEVELS 90\nprefs set R_PLAYER_LEVELS 99\nscene Menu\nrun 0.5\n")},
        {"character panel", "click Open_Character\nframes 2\n"},
        {"quests", "click End_All_UI\nframes 2\nclick Opent_Quest\nframes 2\n"},
        {"skill books", "click End_All_UI\nframes 2\nclick Opent_Skill\nframes 2\n"},
        {"transformation", "click End_All_UI\nframes 2\nclick Open_Custome\nframes 2\n"},
        {"store", "click End_All_UI\nframes 2\nclick Opent_Shop_Store\nframes 2\n"}}},
      {"map and levels",
       {{"map", "seed 3\nscene Menu\nrun 0.5\nprefs set LEVELS 40\nscene Map\nrun 0.5\n"},
        {"level page", "scene Level\nrun 0.5\n"},
        {"level page before", "click Back_Level_Island\nrun 0.5\n"},
        {"level page after",
         "click Next_Level_Island\nrun 0.5\nclick Next_Level_Island\nrun 0.5\n"},
        {"loading",
         "static LevelController.this_Level 1\ncall LevelController.OnClickButton\n"
         "frames 10\n"}}},
      {"arena",
       {{"ranks",
         std::string("seed 4\nscene Menu\nrun 0.5\n").append(kRich).append("scene Arena\nrun 1\n")},
        {"rank chosen", "click Rank_S\nrun 5\n"}}},
      {"ladder",
       {{"ladder", "seed 5\nscene Menu\nrun 0.5\nscene Boss_Level\nrun 4\n"},
        {"ladder far on", "prefs set BOSS_LV 9\nscene Boss_Level\nrun 4\n"}}},
      {"battle",
       {{"banner",
         "seed 6\nscene Menu\nrun 0.5\nstatic LevelController.this_Level 5\n"
         "scene Play\nrun 1\n"},
        {"fighting", "run 6\n"},
        {"paused", "click PauseGame\nframes 2\n"},
        {"settings over the pause", "click open_settings\nframes 2\n"},
        {"touch editor over the pause", "click open_touch_layout\nframes 2\n"},
        {"won",
         "click finish\nframes 1\nclick close\nframes 1\nclick ResumeGame\nframes 1\n"
         "call GameController.CheckWin\nframes 2\n"}}},
      {"battle lost",
       {{"lost",
         "seed 7\nscene Menu\nrun 0.5\nstatic LevelController.this_Level 1\n"
         "scene Play\nrun 3\ncall GameController.CheckLost\nframes 2\n"}}},
      {"arena battle",
       {{"arena won",
         "seed 8\nscene Menu\nrun 0.5\n"
         "static Arena_Controller.is_Boss_Or_Monter_Level 1\n"
         "static Arena_Controller.enemy_Boss_Number_Chose 7\n"
         "static Arena_Controller.set_Do_Kho_Game 2\nscene Play\nrun 3\n"
         "call GameController.CheckWin\nframes 2\n"}}},
      {"ladder battle",
       {{"fight",
         "seed 9\nscene Menu\nrun 0.5\nscene Boss_Level\nrun 4\nclick Play_Boss\n"
         "run 4\n"}}},
      {"replays",
       {{"a won battle",
         std::string("seed 10\nscene Menu\nrun 0.5\n")
             .append(kStrong)
             .append("static LevelController.this_Level 1\nscene Play\nautoplay on\nrun 90\n"
                     "autoplay off\nframes 2\n")},
        {"watching it", "click watch_replay\nrun 5\n"},
        {"watching it paused", "key tap SPACE\nframes 2\n"},
        {"its end", "key tap SPACE\nframes 1\nkey tap D\nkey tap D\nframes 1\nrun 40\n"},
        {"replay list",
         "key tap ESCAPE\nframes 2\nclick ReturnHome\nrun 0.5\n"
         "click open_replays\nframes 2\n"}}},
  };
  return kTours;
}

// Recurses to the root first, so the names read from the top down: an object c under b under a
// gives "a/b/c".
std::string path_of(const engine::GameObject& o) {
  return o.parent() ? path_of(*o.parent()) + "/" + o.name : o.name;
}

// Figures drawn over a gauge read against the gauge and its ring as a whole.
bool over_a_gauge(const engine::Text& label, const std::vector<engine::Widget*>& drawn) {
  // A bar counts when it is on the label's canvas and holds the label's centre. Draw order plays
  // no part here, unlike in plate_under.
  for (const engine::Widget* w : drawn)
    if (w->kind() == engine::Widget::Kind::Bar && w->canvas() == label.canvas() &&
        w->canvas_rect().contains(label.canvas_rect().centre()))
      return true;
  return false;
}

// The plate a label is read against: the look of the button it captions, else
// the topmost picture of its canvas drawn before it under its centre (a
// screen-wide backdrop is no frame).
const engine::Image* plate_under(const engine::Text& label,
                                 const std::vector<engine::Widget*>& drawn) {
  // Climbs from the label's own object to the nearest button. If that button's object has no image
  // the result is null, and the caller then skips the plate check instead of trying the pictures
  // behind.
  for (const engine::GameObject* o = &label.game_object(); o; o = o->parent())
    if (o->get_component<engine::Button>()) return o->get_component<engine::Image>();
  const engine::Vec2 centre = label.canvas_rect().centre();
  const engine::Image* best = nullptr;
  // The list is in draw order, so everything from the label onwards lies over it and is ignored,
  // and each later match replaces the one before, which leaves the topmost.
  for (const engine::Widget* w : drawn) {
    if (w == &label) break;
    if (w->kind() != engine::Widget::Kind::Image || w->canvas() != label.canvas()) continue;
    const auto* image = static_cast<const engine::Image*>(w);
    const engine::Rect r = w->canvas_rect();
    // A backdrop must be both as wide as the canvas (less a pixel) and at least 600 high. A strip
    // of full width but 80 high is still taken as a plate.
    if (image->tint.a < 0.3f || (r.w >= engine::kCanvasWidth - 1 && r.h >= 600)) continue;
    if (r.contains(centre)) best = image;
  }
  return best;
}

// Where the words must stay inside a plate: within the innermost line its
// picture draws around the label's centre, or within the plate itself.
engine::Rect frame_of(const engine::Image& plate, engine::Vec2 centre) {
  const engine::Rect r = plate.canvas_rect();
  const engine::SpriteRecipe* rec = plate.shown_sprite();
  // Without a sprite there are no lines to read, and a size of zero would be divided by below.
  if (!rec || rec->width <= 0 || rec->height <= 0) return r;
  // Canvas pixels per sprite unit: a 100 by 50 sprite shown at 200 by 100 gives 2 both ways. `at`
  // is the label's centre in sprite units, so it can be compared with the shapes directly.
  const float sx = r.w / rec->width, sy = r.h / rec->height;
  const engine::Vec2 at{(centre.x - r.x) / sx, (centre.y - r.y) / sy};
  engine::Rect best = r;
  float best_area = 1e30f;
  for (const engine::SpriteShape& shape : rec->shapes) {
    using Kind = engine::SpriteShape::Kind;
    // Only a box with a visible outline can act as a frame; a plain filled box does not narrow the
    // space.
    if ((shape.kind != Kind::Rect && shape.kind != Kind::RoundRect) || shape.points.size() < 2 ||
        shape.outline.a < 0.3f || shape.outline_width <= 0)
      continue;
    // Stepping in by the line's width leaves the space inside it: corners at 5 and 95 with a width
    // of 2 give 7 to 93. A box too small for its line ends with x0 above x1, and the centre test
    // below then rejects it wherever the centre is.
    const float x0 = std::min(shape.points[0].x, shape.points[1].x) + shape.outline_width;
    const float x1 = std::max(shape.points[0].x, shape.points[1].x) - shape.outline_width;
    // Frames are drawn symmetric top to bottom, so either way up reads the same.
    const float y0 = std::min(shape.points[0].y, shape.points[1].y) + shape.outline_width;
    const float y1 = std::max(shape.points[0].y, shape.points[1].y) - shape.outline_width;
    if (at.x < x0 || at.x > x1 || at.y < y0 || at.y > y1) continue;
    const float area = (x1 - x0) * (y1 - y0);
    // The smallest area wins, which picks the innermost of nested frames; on a tie the shape
    // listed first stays.
    if (area >= best_area) continue;
    best_area = area;
    // Sprite heights count up from the bottom and canvas heights down from the top, so the upper
    // edge comes from y1. At scale 2, with a sprite 50 high and y from 7 to 43, the frame starts
    // (50 - 43) * 2 = 14 px below the plate's top and is 36 * 2 = 72 px high.
    best = {r.x + x0 * sx, r.y + (rec->height - y1) * sy, (x1 - x0) * sx, (y1 - y0) * sy};
  }
  return best;
}

// How far the ink crosses `frame` shrunk by `margin`, on its worst side; <= 0 when it fits.
float overrun(const engine::Rect& ink, const engine::Rect& frame, engine::Vec2 margin,
              std::string& side) {
  // Positive where the ink passes the shrunk edge, negative where there is room. For a frame from
  // x 100 to 300 and a margin of 4, ink from 102 to 290 gives left 104 - 102 = 2 and right 290 -
  // 296 = -6, so left is the worse of the two.
  const std::pair<const char*, float> sides[] = {
      {"left", frame.x + margin.x - ink.x},
      {"right", ink.x + ink.w - (frame.x + frame.w - margin.x)},
      {"top", frame.y + margin.y - ink.y},
      {"bottom", ink.y + ink.h - (frame.y + frame.h - margin.y)},
  };
  // Starts far below real distances, so `side` is filled in even when the ink fits.
  float worst = -1e9f;
  for (auto [name, by] : sides)
    if (by > worst) {
      worst = by;
      side = name;
    }
  return worst;
}

// The parameter is the window's width, then its height. Each test has a temporary folder for the
// replays its tours record.
class LabelFit : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    // Process id and width keep runs going on side by side apart. Clearing the folder first
    // removes what an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() / ("stormleaf_label_fit_" + std::to_string(::getpid()) + "_" +
                                        std::to_string(GetParam().first));
    fs::remove_all(dir_);
  }
  // The sessions are locals of walk(), so they are gone before their folder is.
  void TearDown() override { fs::remove_all(dir_); }

  // Plays a tour and lists every label that does not fit, step by step.
  std::vector<std::string> walk(const Tour& tour) {
    std::vector<std::string> faults;
    // No progress store is given, so each tour gets its own in memory, and nothing carries over to
    // the next. Recorder and theater stay on by default; the replay tour needs both.
    runner::Session::Config setup;
    setup.seed = 1;
    setup.replays = dir_ / tour.name;
    runner::Session session(std::move(setup));
    engine::Engine& game = session.engine();
    runner::Theater& theater = *session.theater();
    device::DeviceConfig config = device::offscreen_config();
    config.width = GetParam().first;
    config.height = GetParam().second;
    config.mute = true;
    config.art_cache_dir = "";
    // Declared after the session, and so destroyed before it: the device works on an engine the
    // session owns.
    device::SdlDevice device(game, config);
    std::ostringstream out, err;
    // Time goes through the session, not straight to the game, so that a script's "run 5" moves
    // the replay while one is being watched.
    runner::ScriptRunner script(game, out, err, [&](float seconds) { session.step(seconds); });
    device.set_director(nullptr);
    for (const Step& step : tour.steps) {
      const std::string where = std::string(tour.name) + " / " + step.name;
      if (!script.run_text(step.script, where)) {
        // The later steps build on this one, so the tour ends here. Faults already found are still
        // returned.
        ADD_FAILURE() << where << ": the tour could not be played: " << err.str();
        break;
      }
      // Asked again at each step, since a script can open a replay or leave it.
      engine::Engine& shown = theater.shown() ? *theater.shown() : game;
      // The device draws the game's own engine; a replay's is measured on a device of its own.
      std::vector<device::LabelInk> inks;
      if (&shown == &game) {
        inks = device.measure_labels();
      } else {
        Director director(shown);
        device.set_director(&director);
        inks = device.measure_labels();
        // The director is a local of this block, so the device has to let go of it before the
        // block ends.
        device.set_director(nullptr);
      }
      std::vector<engine::Widget*> drawn;
      // Taken from the same engine as the inks, with no script run in between, so a label can be
      // found in this list by its address.
      engine::widgets_in_draw_order(*shown.scene(), drawn);
      size_t checked = 0;
      for (const device::LabelInk& ink : inks) {
        ++checked;
        const engine::Text& label = *ink.label;
        // Compares the ink with one frame and adds a line to the faults if it does not fit.
        // `frame` is either the label itself or its plate, which is always an image; the cast
        // below relies on that.
        auto report = [&](const char* against, const engine::Widget& frame, engine::Vec2 margin) {
          std::string side;
          engine::Rect edge = frame.canvas_rect();
          // Over a gauge the plate's whole rectangle counts, and the lines drawn inside it are
          // left out.
          if (&frame != &label && !over_a_gauge(label, drawn))
            edge = frame_of(static_cast<const engine::Image&>(frame), label.canvas_rect().centre());
          const float by = overrun(ink.ink, edge, margin, side);
          if (by <= kSlack) return;
          // `by` is measured from the shrunk edge, so the margin tells the two words apart. With a
          // margin of 4, ink 2 px past the shrunk edge only touches the plate, while 6 px means it
          // is 2 px outside the plate's frame and crosses it. The printed distance includes the
          // margin.
          const float kept = side == "left" || side == "right" ? margin.x : margin.y;
          std::ostringstream line;
          line << where << ": \"" << label.text() << "\" (" << path_of(label.game_object()) << ") "
               << (by > kept ? "crosses" : "touches") << " " << against << " "
               << path_of(frame.game_object()) << " on the " << side << " by " << std::lround(by)
               << " px";
          faults.push_back(line.str());
        };
        // The two checks are independent, so one label can be listed twice. Its own rectangle gets
        // no margin, only the rounding slack.
        report("its own rect", label, {0, 0});
        if (const engine::Widget* plate = plate_under(label, drawn))
          report("the plate", *plate, {kPlateMarginX, kPlateMarginY});
      }
      // Printed for steps without faults too, so a step that measured nothing shows up as 0
      // labels.
      std::cout << "[labels] " << GetParam().first << "x" << GetParam().second << " " << where
                << ": " << checked << " labels\n";
    }
    return faults;
  }

  // Lends the device a replay's engine to measure.
  class Director final : public device::FrameDirector {
   public:
    // Keeps only a reference: the engine belongs to the theater and must outlast the director.
    explicit Director(engine::Engine& e) : e_(e) {}
    void begin_frame() override {}
    engine::Engine* shown() override { return &e_; }
    // Does nothing, so measuring leaves the replay at the moment the script brought it to.
    void step(float) override {}
    void application_pausing(bool) override {}

   private:
    engine::Engine& e_;
  };

  fs::path dir_;
};

TEST_P(LabelFit, EveryLabelOfEveryScreenFitsItsFrame) {
  // Gathered over all the tours before anything is checked, so one run lists every misfit. A tour
  // that could not be played has already failed the test inside walk(), even if this list stays
  // empty.
  std::vector<std::string> all;
  for (const Tour& tour : tours()) {
    auto faults = walk(tour);
    all.insert(all.end(), faults.begin(), faults.end());
  }
  for (const auto& f : all) std::cout << "[labels] " << f << '\n';
  EXPECT_TRUE(all.empty()) << all.size() << " labels do not fit at " << GetParam().first << "x"
                           << GetParam().second << " (listed above)";
}

// Both sizes have the same shape (1280 / 768 and 800 / 480 are both about 1.67), so what changes
// between them is the scale the text is drawn at.
INSTANTIATE_TEST_SUITE_P(WindowSizes, LabelFit,
                         ::testing::Values(std::pair{1280, 768}, std::pair{800, 480}),
                         [](const auto& size) {
                           // Gives names such as "1280x768"; GoogleTest accepts only letters,
                           // digits and underscores here.
                           return std::to_string(size.param.first) + "x" +
                                  std::to_string(size.param.second);
                         });

}  // namespace
