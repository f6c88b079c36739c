/*
 * Records the engine's current scene as a list of draw commands and then runs that list on the
 * renderer. draw() starts the list afresh, with the world's sprites first and the widgets over
 * them, taking textures from the sprite and text caches. Notices and badges append to the same
 * list, so they belong between draw() and finish(). finish() runs the list and keeps it, with the
 * caches' change counts, as the frame shown; unchanged() compares the new list with that one and
 * so has to be asked before finish(). measure_labels() draws nothing but shares the label sums
 * with draw_text().
 */
#include "device/sdl/painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "device/sdl/scene_art.h"
#include "engine/engine.h"

namespace device {

using engine::Color;

SDL_Color to_sdl(Color c) {
  // Clamped before the conversion, so a value outside 0..1 cannot wrap around in the byte; 0.5
  // gives 127.5, which rounds to 128.
  auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

engine::Camera* Painter::find_camera(engine::Scene& scene) {
  // The first camera on an active object wins; the rest are ignored.
  for (engine::Camera* cam : scene.cameras())
    if (cam->game_object().active_in_hierarchy()) return cam;
  return nullptr;
}

void Painter::fill_rect(const SDL_FRect& r, Color c) {
  SDL_Color s = to_sdl(c);
  if (s.a == 0) return;
  list_.fill_blended(r, s);
}

void Painter::draw(engine::Engine& engine, const Letterbox& box) {
  list_.clear();
  // Without a scene this black is all that draw() records.
  list_.clear_to({0, 0, 0, 255});
  texts_from_ = 0;
  if (engine::Scene* scene = engine.scene()) {
    SDL_Rect clip{box.x, box.y, box.w, box.h};
    list_.clip(&clip);
    draw_world(engine, *scene, box);
    // Commands from this index on belong to the widgets; finish() passes the index on in its
    // stamp.
    texts_from_ = list_.size();
    draw_widgets(engine, *scene, box);
    list_.clip(nullptr);
  }
  texts_.end_frame();
}

bool Painter::unchanged() const {
  // Equal commands can still look different if a cache has changed its textures since, so the
  // change counts must match as well.
  return list_ == shown_ && sprites_.changes() == shown_stamp_.sprites &&
         texts_.changes() == shown_stamp_.texts;
}

void Painter::finish() {
  const StillLayers::Stamp stamp{sprites_.changes(), texts_.changes(), texts_from_};
  // The still layers get both the new list and the one last shown, so the swap has to come after
  // this.
  if (still_)
    still_->run(list_, stamp, shown_, shown_stamp_);
  else
    list_.run(renderer_);
  // Leaves the older frame in list_ until the next draw() clears it.
  list_.swap(shown_);
  shown_stamp_ = stamp;
}

void Painter::draw_world(engine::Engine& engine, engine::Scene& scene, const Letterbox& box) {
  engine::Camera* cam = find_camera(scene);
  // With no active camera the world is left out, but draw() still records the widgets.
  if (!cam) return;
  SDL_Color bg = to_sdl(cam->background);
  bg.a = 255;
  list_.fill_opaque({box.x, box.y, box.w, box.h}, bg);

  // A copy, so the shake shifts the view without moving the camera's object.
  engine::Vec3 centre = cam->game_object().world().position;
  centre.x += cam->shake.x;
  centre.y += cam->shake.y;
  // The same sums as the art prepared for the scene, so drawing finds it.
  const engine::Vec2 ppu = world_pixels_per_unit(*cam, box);
  const float ppu_x = ppu.x, ppu_y = ppu.y;
  // Half the view in world units: 1000 pixels at 100 per unit show 10 units, so hw is 5.
  const float hw = float(box.w) / (2 * ppu_x), hh = float(box.h) / (2 * ppu_y);

  const int default_layer = engine.resources().sorting_layers().index_of("Default");
  items_.clear();
  const auto& renderers = scene.sprite_renderers();
  for (size_t i = 0; i < renderers.size(); ++i) {
    const engine::SpriteRenderer* r = renderers[i];
    if (!r->enabled || !r->recipe() || !r->game_object().active_in_hierarchy()) continue;
    // A negative index stands for no layer found, and the sprite goes on "Default".
    const int layer = r->sorting_layer_index() < 0 ? default_layer : r->sorting_layer_index();
    items_.push_back({layer, r->order_in_layer, int(i), r});
  }
  // Equal layer and order keep creation order (the index breaks ties, so the
  // plain sort, which needs no buffer, is as good as a stable one).
  std::sort(items_.begin(), items_.end(), [](const SpriteItem& a, const SpriteItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });

  for (const SpriteItem& item : items_) {
    const engine::GameObject& o = item.renderer->game_object();
    const engine::SpriteRecipe* rec = item.renderer->recipe();
    // An empty size or a zero scale would also make w or h zero, and both are divided by further
    // down.
    if (rec->width <= 0 || rec->height <= 0) continue;
    const engine::WorldPose& pose = o.world();
    const engine::Vec2 s = pose.scale;
    if (s.x == 0 || s.y == 0) continue;
    const engine::Vec3 p = pose.position;
    const float w = std::abs(s.x) * rec->width * ppu_x, h = std::abs(s.y) * rec->height * ppu_y;
    // With hw 5, 100 pixels per unit and box.x 0, a sprite at the view's centre lands at 500. The
    // y sum subtracts the sprite's position instead, because world y points up.
    const float sx = float(box.x) + (p.x - centre.x + hw) * ppu_x;
    const float sy = float(box.y) + (centre.y + hh - p.y) * ppu_y;
    // Whatever the rotation and pivot, the sprite stays within this reach of its anchor.
    const float reach = std::hypot(w, h);
    // Tested before the cache is asked, so a sprite out of view costs no texture.
    if (sx + reach < float(box.x) || sx - reach > float(box.x + box.w) ||
        sy + reach < float(box.y) || sy - reach > float(box.y + box.h))
      continue;

    SpriteCache::Entry* tex = sprites_.get(*rec, world_density(s, ppu));
    if (!tex) continue;
    // A negative x scale uses a mirrored texture; a negative y scale is flipped while copying.
    const bool flip_x = s.x < 0, flip_y = s.y < 0;
    SDL_Texture* texture = flip_x ? sprites_.mirrored(*rec, *tex) : tex->texture;
    if (!texture) continue;
    // The pivot measured in pixels from the sprite's top-left corner; the recipe counts its y from
    // the bottom. Flipping moves it to the other side: 0.25 of a width of 40 is 10, mirrored 30.
    float px = rec->pivot.x * w, py = (1 - rec->pivot.y) * h;
    if (flip_x) px = w - px;
    if (flip_y) py = h - py;
    SDL_FRect dst{sx - px, sy - py, w, h};
    // Within a pixel of the texture's own size: copy it unscaled, on whole pixels.
    if (std::abs(w - float(tex->width)) < 1 && std::abs(h - float(tex->height)) < 1) {
      // The pivot is scaled along with the size, so the sprite keeps its place on the anchor and
      // still turns about it.
      float k = float(tex->width) / w;
      px *= k;
      py *= float(tex->height) / h;
      dst = {std::round(sx - px), std::round(sy - py), float(tex->width), float(tex->height)};
    }
    const SDL_Color tint = to_sdl(item.renderer->color);
    // A sky or a wall hides what is behind it outright: copying beats blending.
    const SDL_BlendMode blend =
        tex->opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const float angle = -pose.rotation;  // world turns counter-clockwise, screen y points down
    const SDL_FPoint pivot{px, py};
    auto copy = [&](SDL_Color mod, SDL_BlendMode mode) {
      // The pivot matters only for a turn or a flip, so sprites without either take the plain
      // copy.
      if (angle == 0 && !flip_y)
        list_.copy(texture, nullptr, dst, mod, mode);
      else
        list_.copy_turned(texture, dst, mod, mode, angle, pivot,
                          flip_y ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    };
    copy(tint, blend);
    if (const float flash = std::min(item.renderer->flash, 1.0f); flash > 0) {
      // Added over itself, the sprite's own light lifts it toward white and its ink stays.
      const auto k = Uint8(std::lround(flash * 255.0f));
      // The tint's alpha is kept, so a half transparent sprite also flashes half as strongly.
      copy({k, k, k, tint.a}, SDL_BLENDMODE_ADD);
    }
  }
}

namespace {

// From canvas units to pixels: at scale 2 with box.x 10, an x of 100 lands at 210.
SDL_FRect on_screen(const engine::Rect& r, const Letterbox& box) {
  const float scale = box.scale();
  return {float(box.x) + r.x * scale, float(box.y) + r.y * scale, r.w * scale, r.h * scale};
}

Color faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace

void Painter::draw_widgets(engine::Engine& engine, engine::Scene& scene, const Letterbox& box) {
  const float scale = box.scale();
  // widgets_ is a buffer shared with measure_labels(); each refills it before reading.
  engine::widgets_in_draw_order(scene, widgets_);
  for (engine::Widget* w : widgets_) {
    const engine::Placement at = w->placement();
    const SDL_FRect dst = on_screen(at.rect, box);
    const engine::GroupEffect group = engine::group_effect(w->game_object());
    switch (w->kind()) {
      case engine::Widget::Kind::Image:
        draw_image(*static_cast<engine::Image*>(w), dst, group.alpha);
        break;
      case engine::Widget::Kind::Bar: {
        auto* bar = static_cast<engine::Bar*>(w);
        fill_rect(dst, faded(bar->back, group.alpha));
        SDL_FRect part = dst;
        part.w = dst.w * bar->fraction();
        if (part.w > 0) fill_rect(part, faded(bar->fill, group.alpha));
        break;
      }
      case engine::Widget::Kind::Text:
        draw_text(*static_cast<engine::Text*>(w), dst, scale, at, group);
        break;
      case engine::Widget::Kind::Plain:
      // A button has no look of its own here: draw_image() tints the image on the same object by
      // the button's state.
      case engine::Widget::Kind::Button:
        break;
    }
  }
  // Drawn after the loop, so no widget covers the ring.
  if (const engine::Button* focused =
          engine.focus().ring_shown() ? engine.focus().focused() : nullptr)
    draw_focus_ring(focused->canvas_rect(), box);
}

void Painter::draw_focus_ring(const engine::Rect& r, const Letterbox& box) {
  // Outside the button, so its own look stays as it is; at least 2 pixels at any size.
  constexpr float kGap = 5, kWidth = 5;
  constexpr Color kRing = Color::rgb(0xFFE066);
  const float scale = box.scale();
  // At scale 0.2 the width would be 1 pixel, and is raised to 2.
  const float w = std::max(2.0f, std::round(kWidth * scale));
  const float x = float(box.x) + (r.x - kGap) * scale, y = float(box.y) + (r.y - kGap) * scale;
  const float rw = (r.w + 2 * kGap) * scale, rh = (r.h + 2 * kGap) * scale;
  // The top and bottom edges take in the corners and the sides fit between them, so the four do
  // not overlap.
  const SDL_FRect edges[] = {{x - w, y - w, rw + 2 * w, w},
                             {x - w, y + rh, rw + 2 * w, w},
                             {x - w, y, w, rh},
                             {x + rw, y, w, rh}};
  for (const SDL_FRect& e : edges) {
    // A dark rim under the gold, so it reads on a pale button and a dark sea alike.
    fill_rect({e.x - 1, e.y - 1, e.w + 2, e.h + 2}, Color{0, 0, 0, 0.6f});
  }
  // A second loop, because each rim reaches a pixel past its edge and would darken gold already
  // laid at the corners.
  for (const SDL_FRect& e : edges) fill_rect(e, kRing);
}

void Painter::draw_image(const engine::Image& image, const SDL_FRect& dst, float alpha) {
  Color tint = image.tint;
  // The first button on the image's object decides the tint, and being disabled outranks being
  // pressed.
  for (const engine::Widget* w : image.game_object().widgets()) {
    if (w->kind() != engine::Widget::Kind::Button) continue;
    const auto* button = static_cast<const engine::Button*>(w);
    if (!button->interactable_in_hierarchy())
      tint = tint * button->disabled_tint;
    else if (button->pressed())
      tint = tint * button->pressed_tint;
    break;
  }
  tint.a *= alpha;
  const SDL_Color color = to_sdl(tint);
  if (color.a == 0 || dst.w <= 0 || dst.h <= 0) return;

  const engine::SpriteRecipe* rec = image.shown_sprite();
  const SpriteCache::Entry* tex = nullptr;
  if (rec && rec->width > 0 && rec->height > 0)
    tex = sprites_.get(*rec, widget_density(*rec, dst.w, dst.h));

  // Without a fill mode fill_amount is ignored, so the image is drawn whole whatever it holds.
  const float amount =
      image.fill == engine::Image::Fill::None ? 1.0f : std::clamp(image.fill_amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  // A full radial image falls through to the ordinary copy of the whole picture.
  if (image.fill == engine::Image::Fill::Radial && amount < 1) {
    list_.radial(dst, amount, tex ? tex->texture : nullptr, color);
    return;
  }

  SDL_FRect part = dst;
  SDL_Rect src{0, 0, tex ? tex->width : 0, tex ? tex->height : 0};
  if (image.fill == engine::Image::Fill::Horizontal) {
    part.w = dst.w * amount;
    // The source is cut by the same share as the target, so the picture is uncovered rather than
    // squeezed: 0.25 of 100 columns is 25. At least one column stays, so that a tiny amount does
    // not make an empty source.
    src.w = std::max(1, int(std::lround(float(src.w) * amount)));
  } else if (image.fill == engine::Image::Fill::Vertical) {
    // Fills upward from the bottom edge.
    part.h = dst.h * amount;
    // Screen y grows downward, so moving the top by what was cut keeps the bottom edge in place.
    part.y = dst.y + dst.h - part.h;
    int h = std::max(1, int(std::lround(float(src.h) * amount)));
    // The texture's lowest rows are the ones kept: 0.25 of 80 rows is 20, starting at row 60.
    src.y = src.h - h;
    src.h = h;
  }
  // An image with no texture becomes a flat rectangle in its tint, cut to the same fill.
  if (!tex) {
    fill_rect(part, tint);
    return;
  }
  list_.copy(tex->texture, &src, part, color,
             tex->opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Shared by draw_text() and measure_labels(), so what is measured is wrapped and sized like what
// is drawn.
TextCache::Style Painter::label_style(const engine::Text& text, const SDL_FRect& dst, float scale,
                                      const engine::Placement& at) {
  TextCache::Style style;
  style.size_px = int(std::lround(text.font_size * scale));
  style.color = to_sdl(text.color);
  style.outline = to_sdl(text.outline);
  // draw_text() multiplies the finished label by the placement's scale, so the wrap width is
  // divided by it first: 300 pixels at scale 1.5 wrap at 200. A scale of 0 or less keeps the full
  // width instead of dividing.
  style.wrap_px = int(at.scale.x == 1 || at.scale.x <= 0 ? dst.w : dst.w / at.scale.x);
  style.align = text.align == engine::Text::Align::Left    ? 0
                : text.align == engine::Text::Align::Right ? 2
                                                           : 1;
  style.bold = text.bold;
  return style;
}

// `align` is 0 for left, 1 for centre and 2 for right; the height is centred in each case. The
// result is rounded because a label starting between two pixels would be blurred or shifted by the
// copy.
SDL_FPoint Painter::label_origin(const SDL_FRect& dst, int align, float width, float height) {
  float x = dst.x;
  if (align == 1) x = dst.x + (dst.w - width) / 2;
  if (align == 2) x = dst.x + dst.w - width;
  return {std::round(x), std::round(dst.y + (dst.h - height) / 2)};
}

void Painter::draw_text(const engine::Text& text, const SDL_FRect& dst, float scale,
                        const engine::Placement& at, const engine::GroupEffect& group) {
  const TextCache::Style style = label_style(text, dst, scale, at);
  const TextCache::Entry* e = texts_.get(text, style);
  if (!e) return;
  const float w = float(e->width) * at.scale.x, h = float(e->height) * at.scale.y;
  const SDL_FPoint origin = label_origin(dst, style.align, w, h);
  // A caption dims with the group that blocks its button; the rendered words stay as they are.
  const Color tint = engine::button_for(text) ? group.caption_tint : Color{};
  const SDL_Color mod = to_sdl(faded(tint, group.alpha));
  const SDL_FRect to{origin.x, origin.y, w, h};
  if (mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255) {
    plain_copy(*e, to);
    return;
  }
  // From here on plain_copy() gives this entry white mods explicitly, since the tint would
  // otherwise remain on its texture.
  e->tinted = true;
  list_.copy(e->texture, nullptr, to, mod, SDL_BLENDMODE_BLEND);
}

void Painter::plain_copy(const TextCache::Entry& e, const SDL_FRect& to) {
  // Setting mods costs the software renderer dearly, and most labels never need them.
  if (e.tinted)
    list_.copy(e.texture, nullptr, to, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
  else
    list_.copy_plain(e.texture, to);
}

void Painter::measure_labels(engine::Engine& engine, const Letterbox& box,
                             std::vector<LabelInk>& out) {
  // Cleared before the scene is checked, so a caller without a scene gets an empty result and not
  // the last one.
  out.clear();
  engine::Scene* scene = engine.scene();
  if (!scene) return;
  const float scale = box.scale();
  engine::widgets_in_draw_order(*scene, widgets_);
  for (engine::Widget* w : widgets_) {
    if (w->kind() != engine::Widget::Kind::Text) continue;
    const auto& text = *static_cast<const engine::Text*>(w);
    const engine::Placement at = w->placement();
    const SDL_FRect dst = on_screen(at.rect, box);
    const TextCache::Style style = label_style(text, dst, scale, at);
    const auto ink = texts_.measure(text.text(), style);
    // Labels that leave no ink, such as blank ones, get no entry.
    if (!ink || ink->box.w <= 0) continue;
    const float sx = at.scale.x, sy = at.scale.y;
    const SDL_FPoint origin =
        label_origin(dst, style.align, float(ink->width) * sx, float(ink->height) * sy);
    // Undoes on_screen(): ink at pixel 210 with box.x 10 and scale 2 is at 100 on the canvas. The
    // entry points at the scene's own text widget, so it must not be used after that widget is
    // gone.
    out.push_back({&text,
                   {(origin.x + float(ink->box.x) * sx - float(box.x)) / scale,
                    (origin.y + float(ink->box.y) * sy - float(box.y)) / scale,
                    float(ink->box.w) * sx / scale, float(ink->box.h) * sy / scale}});
  }
}

void Painter::draw_notice(const std::string& text, const Letterbox& box) {
  const float scale = box.scale();
  TextCache::Style style;
  style.size_px = int(std::lround(22 * scale));
  // Wrapping at 850 of 1000 pixels leaves room at the sides for the plate's padding.
  style.wrap_px = int(float(box.w) * 0.85f);
  const TextCache::Entry* e = texts_.get(text, style);
  if (!e) return;
  const float pad = 14 * scale;
  // Centres the words across the picture, with the plate reaching `pad` beyond them on each side.
  SDL_FRect plate{float(box.x) + (float(box.w) - float(e->width)) / 2 - pad,
                  float(box.y) + 24 * scale, float(e->width) + 2 * pad, float(e->height) + 2 * pad};
  fill_rect(plate, {0.05f, 0.05f, 0.08f, 0.85f});
  SDL_FRect at{std::round(plate.x + pad), std::round(plate.y + pad), float(e->width),
               float(e->height)};
  plain_copy(*e, at);
}

void Painter::draw_badge(const std::string& text, const Letterbox& box) {
  const float scale = box.scale();
  TextCache::Style style;
  style.size_px = int(std::lround(20 * scale));
  const TextCache::Entry* e = texts_.get(text, style);
  if (!e) return;
  const float pad_x = 12 * scale, pad_y = 5 * scale;
  // The bottom-left corner is the one no screen puts a button in (Settings'
  // Music "-" sat under the badge where it was).
  const float plate_w = float(e->width) + 2 * pad_x, plate_h = float(e->height) + 2 * pad_y;
  // Placed by its lower edge, 8 canvas units above the picture's bottom, so a taller text makes
  // the plate grow upward.
  SDL_FRect plate{float(box.x) + 8 * scale, float(box.y + box.h) - 8 * scale - plate_h, plate_w,
                  plate_h};
  fill_rect(plate, {0.72f, 0.1f, 0.12f, 0.9f});
  SDL_FRect at{std::round(plate.x + pad_x), std::round(plate.y + pad_y), float(e->width),
               float(e->height)};
  plain_copy(*e, at);
}

}  // namespace device
