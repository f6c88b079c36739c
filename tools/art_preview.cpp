// Renders the art kit through the desktop device into PNG sheets for a look:
//   bash tools/art_preview.sh [OUT_DIR]      (default /tmp/sheets)
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "content/art/art.h"
#include "content/content.h"
#include "device/sdl/device.h"
#include "device/sdl/raster.h"
#include "engine/engine.h"

using namespace content::art;

namespace {

engine::GameObject& camera(engine::Scene& s, float half_height = 11, float x = 0) {
  auto& o = s.create("Camera");
  o.transform.position = {x, 0, 0};
  auto& c = o.add_component<engine::Camera>();
  c.half_height = half_height;
  c.background = engine::Color::rgb(0x556070);
  return o;
}

// Takes the height of the feet, not of the root: the root is raised by the half height times the
// look's scale, so small and large figures stand on the same line. Facing left is a mirror through
// a negative x scale.
void figure(engine::Scene& s, const FigureLook& look, float x, float feet_y, int step,
            const std::string& layer, bool facing_left = false) {
  auto& root = s.create(look.name);
  root.transform.position = {x, feet_y + kFigureHalfHeight * look.scale, 0};
  if (facing_left) root.transform.scale.x = -1;
  build_figure(root, look, layer);
  dress_figure(root, look, step);
}

// The name is both the object's name and the key of its sprite, so it has to be a registered
// sprite name. A rotation of 180 turns the arrow in battle() the other way round.
void sprite(engine::Scene& s, const std::string& name, float x, float y, const std::string& layer,
            float rot = 0) {
  auto& o = s.create(name);
  o.transform.position = {x, y, 0};
  o.transform.rotation_z = rot;
  auto& r = o.add_component<engine::SpriteRenderer>();
  r.set_sprite(name);
  r.set_sorting_layer(layer);
}

void image(engine::GameObject& canvas, const std::string& name, float x, float y, float w,
           float h) {
  auto& o = canvas.scene().create(name, &canvas);
  auto& i = o.add_component<engine::Image>();
  i.set_sprite(name);
  i.rect = {x, y, w, h};
}

// The set name is pasted into sprite names, so each set needs Far, Mid, Near and Ground sprites.
// The ground sprite and the figures' feet share the height -4.8.
void battle(engine::Scene& s, const std::string& set) {
  camera(s);
  for (const char* l : {"Far", "Mid", "Near"})
    sprite(s, "Background/" + set + "/" + l, 0, 0, std::string("Background_") + l);
  sprite(s, "Background/" + set + "/Ground", 0, -4.8f, "Ground");
  float g = -4.8f;
  figure(s, player_looks()[0], -4, g, 0, "Player");
  figure(s, melee_enemy_looks()[0], 4, g, 0, "Enemy 1", true);
  figure(s, melee_enemy_looks()[2], 8.5f, g, 0, "Enemy 2", true);
  figure(s, ranged_enemy_looks()[2], 13, g, 0, "Enemy 3", true);
  figure(s, boss_looks()[0], -13, g, 0, "Boss");
  sprite(s, "Shot/Shuriken", 0.5f, -2.4f, "Projectiles");
  sprite(s, "Shot/Fireball", -8, -2.4f, "Projectiles");
  sprite(s, "Shot/Sphere", 2, -0.75f, "Projectiles");
  sprite(s, "Shot/Arrow", 10, -2.4f, "Projectiles", 180);
  sprite(s, "Item/Coin", 6, -4.4f, "Items");
  sprite(s, "Item/Gem", 7, -4.4f, "Items");
  sprite(s, "Effect/Hit_Spark", 3, -1.5f, "Effects");
  auto& canvas = s.create("Canvas");
  canvas.add_component<engine::Canvas>();
  image(canvas, "UI/Portrait_Rykon", 16, 12, 110, 110);
  image(canvas, "UI/Bar_Frame", 136, 40, 420, 34);
  image(canvas, "UI/Portrait_Boss_01", 380, 8, 80, 80);
  image(canvas, "UI/Bar_Frame_Boss", 470, 28, 600, 40);
  image(canvas, "UI/Button_Pause", 1186, 14, 80, 80);
  image(canvas, "UI/Button_Left", 40, 590, 150, 150);
  image(canvas, "UI/Button_Right", 210, 590, 150, 150);
  image(canvas, "UI/Button_Attack", 1060, 548, 200, 200);
  float sx[] = {930, 960, 1050, 1150}, sy[] = {640, 510, 420, 400};
  const char* icons[] = {"UI/Icon_Skill_Shuriken", "UI/Icon_Skill_Fire", "UI/Icon_Skill_Blade",
                         "UI/Icon_Skill_Sphere"};
  for (int i = 0; i < 4; ++i) {
    image(canvas, "UI/Button_Skill", sx[i], sy[i], 110, 110);
    // The 80-wide icon is centred in its 110-wide button: (110 - 80) / 2 = 15 on each axis.
    image(canvas, icons[i], sx[i] + 15, sy[i] + 15, 80, 80);
  }
  image(canvas, "UI/Button_Dash", 800, 640, 110, 110);
  image(canvas, "UI/Button_Transform", 820, 500, 110, 110);
  image(canvas, "UI/Icon_Gold", 1000, 20, 48, 48);
  image(canvas, "UI/Icon_Gem", 1060, 20, 48, 48);
}

// One counter runs over looks and steps together, so the steps of a look stand side by side and
// wrap to the next row after per_row figures. It creates the camera and backdrop itself; callers
// just add further figures.
void lineup(engine::Scene& s, std::span<const FigureLook> looks, int per_row, float dx, float top,
            float row_h, int steps = 1, bool compare = false) {
  camera(s);
  sprite(s, "Background/Dusk_Forest/Far", 0, 0, "Background_Far");
  int i = 0;
  for (auto& look : looks)
    for (int st = 0; st < steps; ++st, ++i) {
      int row = i / per_row, col = i % per_row;
      // Columns are centred on x = 0. With 7 per row, dx 5.2, top 2.5 and row_h 10.5, figure 9
      // falls in row 1, column 2: x = -15.6 + 10.4 = -5.2, feet at -8. The layer number runs from
      // 1 to 40 and then starts again.
      figure(s, look, -dx * (per_row - 1) / 2 + dx * col, top - row_h * row, st,
             enemy_layer(1 + i % 40));
    }
  const int rows = (i - 1) / per_row + 1;
  if (compare) figure(s, player_looks()[0], 16, top - row_h * float(rows), 0, "Player");
}

// Draws the recipes straight through the rasteriser, with no scene or device, one per cell. The
// printed index counts cells row by row, which is how to find a sprite's name from its place on
// the sheet.
void raster_grid(engine::Engine& e, const std::string& prefix, float ppu, int cols, int cell,
                 const std::string& path) {
  std::vector<const engine::SpriteRecipe*> list;
  for (auto& [n, r] : e.resources().sprites())
    if (n.rfind(prefix, 0) == 0) list.push_back(&r);
  // Rounds up, so 17 sprites in 8 columns take 3 rows. With no match it gives 0, and the height
  // below still keeps one empty row.
  int rows = int((list.size() + cols - 1) / cols);
  device::RgbaImage sheet;
  sheet.width = cols * cell, sheet.height = std::max(rows, 1) * cell;
  sheet.pixels.assign(size_t(sheet.width) * sheet.height * 4, 0);
  // The fill has to be opaque: the blend further down writes three colour channels and leaves this
  // alpha as it is.
  for (size_t k = 0; k < sheet.pixels.size(); k += 4)
    sheet.pixels[k] = 70, sheet.pixels[k + 1] = 80, sheet.pixels[k + 2] = 96,
    sheet.pixels[k + 3] = 255;
  for (size_t i = 0; i < list.size(); ++i) {
    int w, h;
    // Passing cell - 4 leaves a margin: a sprite 206 wide in a 210 cell starts 2 pixels in.
    device::raster_size(*list[i], ppu, cell - 4, w, h);
    auto img = device::rasterise(*list[i], w, h);
    int ox = int(i % cols) * cell + (cell - w) / 2, oy = int(i / cols) * cell + (cell - h) / 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = img.at(x, y);
        uint8_t* d = &sheet.pixels[(size_t(oy + y) * sheet.width + (ox + x)) * 4];
        float a = p[3] / 255.0f;
        // Plain source-over blending with colour not yet multiplied by alpha: alpha 0 keeps the
        // background, 255 replaces it.
        for (int c = 0; c < 3; ++c) d[c] = uint8_t(p[c] * a + d[c] * (1 - a));
      }
    std::printf("%s %zu: %s\n", prefix.c_str(), i, list[i]->name.c_str());
  }
  std::string err;
  device::write_png(path, sheet, err);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : "/tmp/sheets";
  // Kept in memory, so the previews store no settings on disk. Declared before the engine that
  // refers to it, and so destroyed after it.
  auto prefs = engine::Prefs::open_in_memory();
  engine::Engine e(*prefs, 1);
  content::register_all(e);
  std::vector<std::pair<std::string, std::function<void(engine::Scene&)>>> views;
  views.reserve(16);  // the sheets below, with room to spare
  // The lambdas here and below capture their loop variable by value, because they are stored and
  // called after the loop has ended.
  for (int p = 0; p < 3; ++p)
    views.push_back({"player_" + std::to_string(p), [p](engine::Scene& s) {
                       // A span of one look at six steps fills a single row, from x = -15 to 15.
                       lineup(s, player_looks().subspan(p, 1), 6, 6, -1.5f, 8, 6);
                     }});
  views.push_back({"closeup", [](engine::Scene& s) {
                     camera(s, 3.2f);
                     sprite(s, "Background/Snow_Pass/Far", 0, 0, "Background_Far");
                     for (int p = 0; p < 3; ++p)
                       figure(s, player_looks()[p], -3.6f + 3.6f * p, -2.9f, p == 2 ? 5 : 0,
                              "Player");
                   }});
  views.push_back({"closeup_enemies", [](engine::Scene& s) {
                     camera(s, 3.2f);
                     sprite(s, "Background/Bamboo_Grove/Far", 0, 0, "Background_Far");
                     figure(s, ranged_enemy_looks()[2], -3.5f, -2.9f, 0, "Enemy 1");
                     figure(s, melee_enemy_looks()[3], 0, -2.9f, 0, "Enemy 2");
                     figure(s, ranged_enemy_looks()[0], 3.5f, -2.9f, 0, "Enemy 3", true);
                   }});
  views.push_back({"enemies", [](engine::Scene& s) {
                     lineup(s, melee_enemy_looks(), 6, 5.5f, 3, 9);
                     // The melee rows start with feet at 3 and -6; this row is placed by hand at
                     // -8, with x at -14, -8.5, -3 and 2.5. It indexes four ranged looks, so the
                     // table must hold at least that many.
                     for (int i = 0; i < 4; ++i)
                       figure(s, ranged_enemy_looks()[i], -14 + 5.5f * i, -8, 0, "Enemy 20", true);
                     figure(s, player_looks()[0], 14, -8, 0, "Player");
                   }});
  for (int b = 0; b < 3; ++b)
    views.push_back({"bosses_" + std::to_string(b), [b](engine::Scene& s) {
                       auto all = boss_looks();
                       // Sheets start at looks 0, 14 and 28, and the last may be short: 40 looks
                       // would leave 12 for it. The subtraction is unsigned, so the table needs at
                       // least 28 looks.
                       size_t from = size_t(b) * 14, n = std::min<size_t>(14, all.size() - from);
                       lineup(s, all.subspan(from, n), 7, 5.2f, 2.5f, 10.5f);
                     }});
  for (const char* set : kBackgroundSets)
    views.push_back({std::string("battle_") + set, [set](engine::Scene& s) { battle(s, set); }});
  // The scenes are registered under the same prefix that the render loop below uses to load them.
  for (auto& v : views) e.scenes().add("Preview_" + v.first, v.second);

  device::DeviceConfig cfg;
  cfg.width = 1600, cfg.height = 960, cfg.vsync = false, cfg.software_renderer = true,
  cfg.mute = true;
  device::SdlDevice dev(e, cfg);
  for (auto& v : views) {
    // The order matters: load the view, advance one frame, render, then read back. Reading before
    // the render would not give this view's picture.
    e.load_scene_now("Preview_" + v.first);
    dev.fixed_frame(1.0f / 60, false);
    dev.render();
    auto img = dev.read_pixels();
    std::string err;
    // A failed write is printed and the loop goes on to the next view.
    if (!device::write_png(out + "/" + v.first + ".png", img, err))
      std::printf("%s\n", err.c_str());
  }
  // Each sheet is cols * cell pixels wide, 8 * 210 = 1680 here, and grows downwards with the
  // number of sprites under its prefix.
  raster_grid(e, "UI/", 1.0f, 8, 210, out + "/ui.png");
  raster_grid(e, "Shot/", 90, 6, 200, out + "/shots.png");
  raster_grid(e, "Item/", 120, 4, 140, out + "/items.png");
  raster_grid(e, "Effect/", 80, 6, 200, out + "/effects.png");
  raster_grid(e, "Rykon/", 70, 9, 200, out + "/rykon_parts.png");
  return 0;
}
