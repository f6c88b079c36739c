/*
 * Fits the largest picture of the canvas shape into the drawable, centres it, and maps window
 * points through pixels to canvas units.
 */
#include "device/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace device {

Letterbox Letterbox::fit(int pixel_w, int pixel_h, int point_w, int point_h) {
  Letterbox lb;
  pixel_w = std::max(pixel_w, 1);
  pixel_h = std::max(pixel_h, 1);
  const double aspect = double(engine::kCanvasWidth) / double(engine::kCanvasHeight);
  // A window wider than the canvas limits the height: at 5:3, 1920x1080 gives a picture 1800 wide
  // with bars of 60 on each side.
  if (double(pixel_w) >= double(pixel_h) * aspect) {
    lb.h = pixel_h;
    lb.w = std::min(pixel_w, int(std::lround(pixel_h * aspect)));
  } else {
    lb.w = pixel_w;
    lb.h = std::min(pixel_h, int(std::lround(pixel_w / aspect)));
  }
  lb.w = std::max(lb.w, 1);
  lb.h = std::max(lb.h, 1);
  lb.x = (pixel_w - lb.w) / 2;
  lb.y = (pixel_h - lb.h) / 2;
  // An unknown window size falls back to pixels, with a ratio of 1.
  lb.point_w = point_w > 0 ? point_w : pixel_w;
  lb.point_h = point_h > 0 ? point_h : pixel_h;
  lb.pixels_per_point_x = point_w > 0 ? float(pixel_w) / float(point_w) : 1.0f;
  lb.pixels_per_point_y = point_h > 0 ? float(pixel_h) / float(point_h) : 1.0f;
  return lb;
}

engine::Vec2 Letterbox::to_canvas(float point_x, float point_y) const {
  float px = point_x * pixels_per_point_x, py = point_y * pixels_per_point_y;
  return {(px - float(x)) / float(w) * engine::kCanvasWidth,
          (py - float(y)) / float(h) * engine::kCanvasHeight};
}

std::optional<engine::Vec2> Letterbox::to_canvas_inside(float point_x, float point_y) const {
  engine::Vec2 c = to_canvas(point_x, point_y);
  // The right and bottom edges count as outside, so an accepted point is strictly below the canvas
  // size.
  if (c.x < 0 || c.y < 0 || c.x >= engine::kCanvasWidth || c.y >= engine::kCanvasHeight)
    return std::nullopt;
  return c;
}

}  // namespace device
