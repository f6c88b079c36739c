#include "engine/bindings.h"

namespace engine {

Bindings default_bindings() {
  struct Row {
    Key action;
    const char* key;
    const char* pad;
  };
  constexpr Row kRows[] = {
      {Key::O, "O", "a"},
      {Key::H, "H", "x"},
      {Key::J, "J", "y"},
      {Key::K, "K", "leftshoulder"},
      {Key::L, "L", "rightshoulder"},
      {Key::Space, "Space", "b"},
      {Key::A, "A", "dpleft"},
      {Key::D, "D", "dpright"},
      {Key::T, "T", "dpup"},
      {Key::Escape, "Escape", "start"},
  };
  Bindings b;
  for (const auto& row : kRows) {
    b[row.action].keys[0] = row.key;
    b[row.action].pad = row.pad;
  }
  return b;
}

}  // namespace engine
