#include "content/ui/video_reel.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "content/art/art.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"

namespace content {

struct ReelPlayer::Part {
  enum class Kind { Figure, Sprite, Text, Bar };
  Kind kind;
  // Figure: a look, flattened by the art kit; Sprite: a sprite; Text: the words.
  const char* name;
  // Centre in canvas pixels; a figure's y is its height above the ground.
  // Bar: from.x and to.x are the values.
  engine::Vec2 from, to;
  // Seconds into the shot: hidden before t0, moves from -> to over t0..t1.
  float t0, t1;
  // > 0: the move replays every `loop` seconds and shows only while it moves.
  float loop = 0;
  // Figures and sprites: times their own size; texts: the font size.
  float zoom = 1;
  unsigned color = 0xffffff;
  // Figures: the transformation step; 1 faces left (the foes).
  int step = 0;
  bool left = false;
};

namespace {

using Kind = ReelPlayer::Part::Kind;
using Part = ReelPlayer::Part;

constexpr float kShotSeconds = kReelSeconds / 4;
// Backgrounds at the battle's own scale: 22 world units fill the height.
constexpr float kLayerPixelsPerUnit = engine::kCanvasHeight / 22;
constexpr float kGroundY = engine::kCanvasHeight / 2 + 4.8f * kLayerPixelsPerUnit;
// Flattened figures are drawn at this many pixels per world unit.
constexpr float kFigurePixelsPerUnit = 36;
constexpr const char* kBackground = "Dusk_Forest";
constexpr engine::Rect kBossBar{440, 150, 400, 22};
constexpr engine::Rect kProgressFrame{164, 705, 782, 34};
constexpr engine::Rect kSkip{980, 684, 280, 76};

struct Shot {
  const char* caption;
  std::span<const Part> parts;
  // Canvas pixels the nearest layer slides by. The layers are never tinted:
  // a software renderer draws a tinted full-screen layer at half the speed.
  float pan_from, pan_to;
};

constexpr Part kNinjas[] = {
    {Kind::Figure, "Rykon", {-120, 0}, {400, 0}, 0, 1.4f},
    {Kind::Figure, "Veydo", {-120, 0}, {640, 0}, 0.3f, 1.7f},
    {Kind::Figure, "Malvek", {-120, 0}, {880, 0}, 0.6f, 2.0f},
    {Kind::Text, "Rykon", {400, 320}, {400, 320}, 1.4f, 1.4f, 0, 34, 0x9fd0ff},
    {Kind::Text, "Veydo", {640, 320}, {640, 320}, 1.7f, 1.7f, 0, 34, 0xffa060},
    {Kind::Text, "Malvek", {880, 320}, {880, 320}, 2.0f, 2.0f, 0, 34, 0xc8a0ff},
};

constexpr Part kWaves[] = {
    {Kind::Figure, "Rykon", {300, 0}, {300, 0}, 0, 0},
    {Kind::Figure, "Enemy_Sword", {1400, 0}, {800, 0}, 0, 1.5f, 0, 1, 0, 0, true},
    {Kind::Figure, "Enemy_Club", {1600, 0}, {960, 0}, 0, 1.7f, 0, 1, 0, 0, true},
    {Kind::Figure, "Enemy_Spear", {1800, 0}, {1110, 0}, 0, 1.9f, 0, 1, 0, 0, true},
    {Kind::Sprite, "UI/Icon_Skill_Shuriken", {380, 430}, {780, 430}, 1.5f, 1.9f, 0.5f, 0.7f},
    {Kind::Text, "-165", {800, 340}, {800, 290}, 1.9f, 2.3f, 0.5f, 36, 0xffe060},
    {Kind::Text, "CRIT -330", {980, 320}, {980, 260}, 2.6f, 3.4f, 0, 42, 0xff5040},
};

constexpr Part kBoss[] = {
    {Kind::Figure, "Veydo", {300, 0}, {300, 0}, 0, 0},
    {Kind::Figure, "Boss_04", {1500, 0}, {930, 0}, 0, 1.2f, 0, 1, 0, 0, true},
    {Kind::Sprite, "UI/Portrait_Boss_04", {405, 161}, {405, 161}, 0, 0, 0, 0.45f},
    {Kind::Bar, "", {1, 0}, {0.15f, 0}, 1.2f, 3.7f},
    {Kind::Sprite, "UI/Icon_Skill_Fire", {380, 420}, {860, 400}, 1.2f, 1.6f, 0.45f, 0.8f},
    {Kind::Text, "-420", {930, 280}, {930, 230}, 1.6f, 2.0f, 0.45f, 36, 0xffa040},
};

constexpr Part kRewards[] = {
    {Kind::Figure, "Malvek", {640, 0}, {640, 0}, 0, 0, 0, 1.15f, 0xffffff, 5},
    {Kind::Sprite, "UI/Icon_Gold", {300, 130}, {300, 560}, 0.0f, 0.9f, 1.0f},
    {Kind::Sprite, "UI/Icon_Gem", {400, 130}, {400, 560}, 0.3f, 1.2f, 1.0f},
    {Kind::Sprite, "UI/Icon_Gold", {840, 130}, {840, 560}, 0.5f, 1.4f, 1.0f},
    {Kind::Sprite, "UI/Icon_Gem", {960, 130}, {960, 560}, 0.15f, 1.05f, 1.0f},
    {Kind::Sprite, "UI/Icon_Gold", {1100, 130}, {1100, 560}, 0.7f, 1.6f, 1.0f},
    {Kind::Sprite, "UI/Icon_Gem", {180, 130}, {180, 560}, 0.6f, 1.5f, 1.0f},
    {Kind::Text,
     "+15 gems when the reel ends",
     {640, 240},
     {640, 240},
     1.2f,
     1.2f,
     0,
     40,
     0x7ff0ff},
};

const Shot kShots[] = {
    {"Three ninjas, one storm", kNinjas, 300, 100},
    {"Waves of foes across 90 levels", kWaves, 100, -100},
    {"A boss on every fifth level", kBoss, -100, -300},
    {"Gold and gems for every upgrade", kRewards, -300, -500},
};

struct Layer {
  const char* name;
  float parallax;
};
constexpr Layer kLayers[] = {{"Far", 0.3f}, {"Mid", 0.6f}, {"Near", 1}, {"Ground", 1}};

std::string layer_sprite(const Layer& l) {
  return "Background/" + std::string(kBackground) + "/" + l.name;
}

std::string figure_sprite(const Part& p) {
  std::string name = "Reel/" + std::string(p.name);
  if (p.step > 0) name += "@" + std::to_string(p.step);
  if (p.left) name += "_Left";
  return name;
}

std::string sprite_of(const Part& p) {
  return p.kind == Kind::Figure ? figure_sprite(p) : std::string(p.name);
}

// A sprite's size on the canvas at a zoom, from its recipe.
engine::Vec2 sprite_size(const engine::SpriteRecipe& r, const Part& p) {
  return {r.width * p.zoom, r.height * p.zoom};
}

engine::Vec2 layer_size(const engine::SpriteRecipe& r) {
  return {r.width * kLayerPixelsPerUnit, r.height * kLayerPixelsPerUnit};
}

// A figure stands on the ground: its centre is half its height above it.
float figure_centre_y(const Part& p, float lift) {
  const auto* look = art::find_look(p.name);
  float scale = look ? look->scale : 1;
  return kGroundY - 2.5f * scale * kFigurePixelsPerUnit * p.zoom - lift;
}

std::string clock_text(float remaining) {
  int s = static_cast<int>(std::ceil(std::max(remaining, 0.0f)));
  return std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
}

}  // namespace

bool VideoReel::is_ready() const {
  engine::Scene* scene = engine_.scene();
  return scene && !scene->is_preview() && !showing_reel(*scene);
}

bool VideoReel::show(std::function<void()> on_completed) {
  if (!is_ready()) return false;
  engine::Scene& scene = *engine_.scene();
  const auto& res = engine_.resources();
  auto& root = ui::canvas(scene, "Video_Reel", 1000);
  auto& player = root.add_component<ReelPlayer>();
  player.on_completed_ = std::move(on_completed);

  // Swallows every press on the scene beneath while the reel plays; each
  // shot's far layer is opaque, so the backdrop itself needs no paint.
  auto& backdrop = ui::image(root, "Backdrop", {0, 0, engine::kCanvasWidth, engine::kCanvasHeight},
                             "", {0, 0, 0, 0});
  backdrop.raycast_target = true;

  for (size_t i = 0; i < std::size(kShots); ++i) {
    const Shot& shot = kShots[i];
    auto& group = ui::group(root, "Shot_" + std::to_string(i + 1),
                            {0, 0, engine::kCanvasWidth, engine::kCanvasHeight});
    group.set_active(false);
    player.shots_.push_back(&group);
    for (const Layer& l : kLayers) {
      auto& img = ui::image(group, l.name, {}, layer_sprite(l));
      const engine::SpriteRecipe* r = res.find_sprite(layer_sprite(l));
      engine::Vec2 size = r ? layer_size(*r) : engine::Vec2{};
      img.rect = {(engine::kCanvasWidth - size.x) / 2, 0, size.x, size.y};
      if (std::string_view(l.name) == "Ground") img.rect.y = kGroundY;
    }
    for (const Part& p : shot.parts) {
      ReelPlayer::Shown shown{&p, nullptr, {}, {0.5f, 0.5f}};
      if (p.kind == Kind::Text) {
        auto& t = ui::label(group, "Text", {}, p.zoom, p.name, engine::Color::rgb(p.color));
        shown.widget = &t;
      } else if (p.kind == Kind::Bar) {
        auto& o = scene.create("Boss_Bar", &group);
        auto& bar = o.add_component<engine::Bar>();
        bar.rect = kBossBar;
        bar.fill = engine::Color::rgb(0xe23a3a);
        shown.widget = &bar;
      } else {
        std::string sprite = sprite_of(p);
        auto& img = ui::image(group, sprite, {}, sprite);
        if (const engine::SpriteRecipe* r = res.find_sprite(sprite)) {
          shown.size = sprite_size(*r, p);
          shown.pivot = r->pivot;
        }
        shown.widget = &img;
      }
      player.shown_.push_back(shown);
    }
  }

  ui::image(root, "Strip", {0, 676, engine::kCanvasWidth, 92}, "", {0, 0, 0, 0.7f});
  ui::label(root, "Title", {0, 12, engine::kCanvasWidth, 48}, 32, "Free gems: watch to the end",
            engine::Color::rgb(0xf5c431));
  player.caption_ = &ui::label(root, "Caption", {0, 60, engine::kCanvasWidth, 56}, 42, "");
  player.clock_ = &ui::label(root, "Clock", {24, 698, 130, 48}, 32, clock_text(kReelSeconds));
  auto& bar_object = scene.create("Progress", &root);
  player.bar_ = &bar_object.add_component<engine::Bar>();
  player.bar_->rect = {170, 711, 770, 22};
  player.bar_->fill = engine::Color::rgb(0x3fe6f0);
  ui::image(root, "Progress_Frame", kProgressFrame, "UI/Bar_Frame");
  auto& skip = ui::wide_button(root, "Skip", kSkip, "Skip (no gems)", player, "skip");
  skip.back = true;  // Escape and pad B leave the reel as Skip does
  player.layout();
  // The reel covers the whole picture: the world behind it need not be drawn
  // meanwhile. Only plain cameras are parked, so no controller is interrupted.
  for (auto* cam : scene.cameras()) {
    engine::GameObject& o = cam->game_object();
    if (o.active_self() && o.behaviours().empty()) {
      o.set_active(false);
      player.parked_cameras_.push_back(&o);
    }
  }
  return true;
}

const engine::HandlerTable& ReelPlayer::handlers() const {
  static const engine::HandlerTable table{ENGINE_HANDLER(ReelPlayer, skip)};
  return table;
}

void ReelPlayer::update(float dt) {
  if (done_) return;
  elapsed_ += dt;
  if (elapsed_ >= kReelSeconds) {
    finish();
    return;
  }
  layout();
}

void ReelPlayer::layout() {
  const int shot =
      std::min(static_cast<int>(elapsed_ / kShotSeconds), static_cast<int>(std::size(kShots)) - 1);
  for (size_t i = 0; i < shots_.size(); ++i) shots_[i]->set_active(static_cast<int>(i) == shot);
  const float local = elapsed_ - kShotSeconds * float(shot);
  const Shot& s = kShots[shot];

  // Backgrounds slide at their depth's pace; the first four widgets of a shot are its layers.
  const float pan = s.pan_from + (s.pan_to - s.pan_from) * (local / kShotSeconds);
  const auto& layers = shots_[shot]->children();
  for (size_t l = 0; l < std::size(kLayers) && l < layers.size(); ++l)
    if (auto* img = layers[l]->get_component<engine::Image>())
      img->rect.x = (engine::kCanvasWidth - img->rect.w) / 2 + pan * kLayers[l].parallax;

  for (const Shown& shown : shown_) {
    const Part& p = *shown.part;
    if (shown.widget->game_object().parent() != shots_[shot]) continue;
    float t = local;
    bool visible = t >= p.t0;
    if (p.loop > 0 && visible) {
      t = p.t0 + std::fmod(t - p.t0, p.loop);
      visible = t <= p.t1;
    }
    float f = p.t1 > p.t0 ? std::clamp((t - p.t0) / (p.t1 - p.t0), 0.0f, 1.0f) : 1.0f;
    engine::Vec2 at = p.from + (p.to - p.from) * f;
    shown.widget->game_object().set_active(visible);
    switch (p.kind) {
      case Kind::Text:
        shown.widget->rect = {at.x - 500, at.y - p.zoom, 1000, p.zoom * 2};
        break;
      case Kind::Bar:
        static_cast<engine::Bar*>(shown.widget)->set_value(at.x);
        break;
      case Kind::Figure:
        at.y = figure_centre_y(p, at.y);
        [[fallthrough]];
      case Kind::Sprite:
        shown.widget->rect = {at.x - shown.pivot.x * shown.size.x,
                              at.y - (1 - shown.pivot.y) * shown.size.y, shown.size.x,
                              shown.size.y};
        break;
    }
  }
  if (caption_) caption_->set_text(s.caption);
  if (bar_) bar_->set_value(elapsed_ / kReelSeconds);
  if (clock_) clock_->set_text(clock_text(kReelSeconds - elapsed_));
}

void ReelPlayer::finish() {
  if (done_) return;
  done_ = true;
  auto paid = std::move(on_completed_);
  on_completed_ = nullptr;
  close();
  if (paid) paid();
}

void ReelPlayer::skip() {
  if (done_) return;
  done_ = true;
  on_completed_ = nullptr;
  close();
}

void ReelPlayer::close() {
  for (auto* cam : parked_cameras_) cam->set_active(true);
  parked_cameras_.clear();
  scene().destroy(game_object());
}

void ReelPlayer::inspect(engine::Inspector& out) const {
  out.field("elapsed", elapsed_);
  out.field("length", kReelSeconds);
  out.field("done", done_);
  int shot =
      std::min(static_cast<int>(elapsed_ / kShotSeconds), static_cast<int>(std::size(kShots)) - 1);
  out.field("shot", shot + 1);
  out.field("caption", kShots[shot].caption);
}

ReelPlayer* showing_reel(engine::Scene& scene) {
  engine::GameObject* o = scene.find("Video_Reel");
  if (!o || o->is_destroyed()) return nullptr;
  ReelPlayer* p = o->get_component<ReelPlayer>();
  return p && !p->done() ? p : nullptr;
}

std::vector<engine::SceneSprite> reel_sprites(const engine::Resources& res) {
  std::vector<engine::SceneSprite> out{{"UI/Bar_Frame", 1, kProgressFrame.w, false},
                                       {"UI/Button_Wide", 1, kSkip.w, false}};
  for (const Layer& l : kLayers)
    if (const engine::SpriteRecipe* r = res.find_sprite(layer_sprite(l)))
      out.push_back({layer_sprite(l), 1, layer_size(*r).x, false});
  for (const Shot& shot : kShots)
    for (const Part& p : shot.parts) {
      if (p.kind != Kind::Figure && p.kind != Kind::Sprite) continue;
      std::string sprite = sprite_of(p);
      if (const engine::SpriteRecipe* r = res.find_sprite(sprite))
        out.push_back({sprite, 1, sprite_size(*r, p).x, false});
    }
  return out;
}

}  // namespace content
