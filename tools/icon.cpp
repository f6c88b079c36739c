// Draws the game's icon from its own art as PNGs, one per size:
//   stormleaf-icon OUT_DIR 48 128 256     (writes OUT_DIR/48.png ...)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/content.h"
#include "device/sdl/device.h"
#include "device/sdl/window_icon.h"
#include "engine/engine.h"
#include "engine/prefs.h"

// Registers the game's content in a throwaway engine, looks up the icon sprite and writes it once
// per requested size. Exit status 2 means bad arguments, 1 a missing sprite or failed write.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: stormleaf-icon OUT_DIR SIZE...\n");
    return 2;
  }
  // Declared before the engine, so it is destroyed after it.
  auto prefs = engine::Prefs::open_in_memory();
  engine::Engine e(*prefs, 1);
  content::register_all(e);
  auto icon = e.resources().sprites().find(content::kIconSprite);
  if (icon == e.resources().sprites().end()) {
    std::fprintf(stderr, "stormleaf-icon: no sprite %s\n", content::kIconSprite);
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    // atoi gives 0 for text with no leading number, so the lower bound rejects that too.
    const int side = std::atoi(argv[i]);
    if (side < 16 || side > 1024) {
      // Sizes are checked one at a time, so PNGs for earlier arguments stay on disk.
      std::fprintf(stderr, "stormleaf-icon: size %s is not 16..1024\n", argv[i]);
      return 2;
    }
    std::string error, path = std::string(argv[1]) + "/" + argv[i] + ".png";
    if (!device::write_png(path, device::icon_image(icon->second, side), error)) {
      std::fprintf(stderr, "stormleaf-icon: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
