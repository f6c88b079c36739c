#pragma once
#include <optional>

#include "engine/math.h"
#include "engine/ui.h"

namespace device {

/// Where the 5:3 picture sits in the window's drawable pixels, and how window
/// coordinates (points, which differ from pixels on high-DPI screens) reach the canvas.
struct Letterbox {
  int x = 0, y = 0, w = int(engine::kCanvasWidth), h = int(engine::kCanvasHeight);  ///< pixels
  float pixels_per_point_x = 1, pixels_per_point_y = 1;
  int point_w = int(engine::kCanvasWidth),
      point_h = int(engine::kCanvasHeight);  ///< window size in points

  /// The largest centred picture of the canvas aspect inside `pixel_w` x `pixel_h`.
  static Letterbox fit(int pixel_w, int pixel_h, int point_w, int point_h);

  /// Canvas pixels per drawable pixel is 1 / scale().
  float scale() const { return float(w) / engine::kCanvasWidth; }
  /// A window point in canvas coordinates; may fall outside the canvas.
  engine::Vec2 to_canvas(float point_x, float point_y) const;
  /// The same, or nothing when the point is on a bar outside the picture.
  std::optional<engine::Vec2> to_canvas_inside(float point_x, float point_y) const;
};

}  // namespace device
