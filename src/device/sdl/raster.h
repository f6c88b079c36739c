#pragma once
#include <cstdint>
#include <vector>

#include "engine/sprite.h"

namespace device {

/// Bump when a change to the rasteriser changes its pixels: pictures kept on
/// disk are keyed by it.
inline constexpr uint32_t kRasterVersion = 2;

/// Straight-alpha RGBA pixels, 4 bytes each, rows top to bottom.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  const uint8_t* at(int x, int y) const {
    return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  }
};

/// Texture size for a recipe drawn at `pixels_per_unit`: at least 1x1, and no
/// side longer than `max_side` (the aspect is kept when it clamps).
void raster_size(const engine::SpriteRecipe& recipe, float pixels_per_unit, int max_side,
                 int& width, int& height);

/// A fully transparent width x height image (at least 1x1).
RgbaImage blank_image(int width, int height);

/// Rasterises every shape of the recipe, in order, into a width x height image
/// covering the recipe's whole box. Edges are anti-aliased by supersampling.
RgbaImage rasterise(const engine::SpriteRecipe& recipe, int width, int height);
/// The same for rows [row_begin, row_end) of `image` only (a blank image of the
/// final size): disjoint row ranges of one image may be drawn on separate threads.
void rasterise_rows(const engine::SpriteRecipe& recipe, RgbaImage& image, int row_begin,
                    int row_end);
/// The same into `pixels`: width x height, rows packed, cleared beforehand.
void rasterise_rows(const engine::SpriteRecipe& recipe, uint8_t* pixels, int width, int height,
                    int row_begin, int row_end);

/// The image mirrored left to right.
RgbaImage mirrored(const RgbaImage& image);
/// The same from `src` into `dst`, both width x height with rows packed.
void mirror_into(const uint8_t* src, uint8_t* dst, int width, int height);
/// Every pixel fully covered, so drawing it at full alpha needs no blending.
bool is_opaque(const RgbaImage& image);
bool is_opaque(const uint8_t* pixels, size_t count);

}  // namespace device
