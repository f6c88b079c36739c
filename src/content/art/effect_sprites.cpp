#include "content/art/effect_sprites.h"

#include "content/art/palette.h"
#include "content/art/shapes.h"

namespace content::art::effects {

namespace {

namespace pal = palette;

SpriteRecipe bar_back() {
  Drawing d;
  const float w = kBarFillWidth / 2 + 0.07f;
  d.add(round_rect({-w, -0.13f}, {w, 0.13f}, 0.07f, alpha(pal::kInk, 0.85f))
            .line(alpha(pal::kBlack, 0.9f), 0.03f));
  return d.finish(kBarBackSprite, 0.02f);
}

// White, so the bar's tint gives its colour; the pivot at its left end, so a
// scale drains it toward the left.
SpriteRecipe bar_fill() {
  Drawing d;
  d.add(rect({0, 0}, {kBarFillWidth, 0.14f}, Color{0.82f, 0.82f, 0.82f, 1}).up_to(pal::kWhite));
  return d.framed(kBarFillSprite, kBarFillWidth, 0.14f, {0, 0.5f});
}

SpriteRecipe transform_ring() {
  Drawing d;
  d.add(polygon(arc_points({0, 0}, 1.7f, 2.25f, 0, 360, 40), alpha(pal::kWhite, 0.25f)));
  d.add(polygon(arc_points({0, 0}, 1.88f, 2.1f, 0, 360, 40), alpha(pal::kWhite, 0.9f)));
  return d.finish(kTransformRingSprite);
}

SpriteRecipe transform_rays() {
  Drawing d;
  d.add(polygon(star_points({0, 0}, 14, 2.6f, 0.5f), alpha(pal::kWhite, 0.55f)));
  d.add(polygon(star_points({0, 0}, 7, 1.8f, 0.35f, 13), alpha(pal::kWhite, 0.8f)));
  d.add(circle({0, 0}, 0.55f, alpha(pal::kWhite, 0.9f)));
  return d.finish(kTransformRaysSprite);
}

}  // namespace

std::vector<SpriteRecipe> effect_recipes() {
  return {bar_back(), bar_fill(), transform_ring(), transform_rays()};
}

}  // namespace content::art::effects
