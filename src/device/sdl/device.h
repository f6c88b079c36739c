#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "device/sdl/raster.h"
#include "engine/ui.h"

namespace engine {
class Engine;
}

namespace device {

/// Where a drawn label's visible pixels land, in canvas pixels.
struct LabelInk {
  const engine::Text* label;
  engine::Rect ink;
};

/// The machine refused something the game cannot run without (video, a font).
struct DeviceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct DeviceConfig {
  std::string title = "Stormleaf";
  /// The registered sprite shown as the window's icon; empty or unknown: SDL's own.
  std::string icon_sprite;
  int width = 1280, height = 768;  ///< window size in points
  bool fullscreen = false;
  bool mute = false;  ///< opens no audio at all
  bool vsync = true;
  /// SDL's software renderer: the same pixels on every machine (tests need that).
  /// SDL_RENDER_DRIVER=software does the same from outside.
  bool software_renderer = false;
  std::string video_driver;  ///< e.g. "offscreen"; empty: SDL's choice (SDL_VIDEODRIVER)
  std::string audio_driver;  ///< e.g. "dummy"; empty: SDL's choice (SDL_AUDIODRIVER)
  /// Folder of the art kept between runs. Unset: the user's cache folder
  /// ($XDG_CACHE_HOME/stormleaf or ~/.cache/stormleaf); empty: none.
  std::optional<std::string> art_cache_dir;
  /// Tells the engine's log which renderer runs and why, and what art took.
  bool verbose = false;
  /// Seconds of art making after which the loading screen shows.
  double loading_screen_after = 0.1;
};

/// A window nobody sees, drawn by SDL's software renderer with no vsync, and a
/// sound driver that plays nothing: what tests and benchmarks draw with.
DeviceConfig offscreen_config();

/// What getting a scene's art ready took.
struct ArtReport {
  size_t wanted = 0;      ///< textures the scene can show
  size_t made = 0;        ///< textures (mirrors included) made for it
  size_t first = 0;       ///< of those, made before its first frame; the rest follow
  size_t rasterised = 0;  ///< pictures drawn from their recipes; the others came from disk
  double seconds = 0;
  bool loading_screen = false;  ///< it took long enough to show one
};

/// Takes frames over from the device's engine: a replay plays on an engine of
/// its own, and the window steps, draws and sounds that one meanwhile.
class FrameDirector {
 public:
  virtual ~FrameDirector() = default;
  /// Called between frames, before shown(): what was asked during the last one starts here.
  virtual void begin_frame() = 0;
  /// The engine to step, draw and sound now; null for the device's own. Asked
  /// afresh each time, since input or a step can end what it shows.
  virtual engine::Engine* shown() = 0;
  /// Steps the shown engine by `real_seconds` of the player's time.
  virtual void step(float real_seconds) = 0;
  /// The window lost (true) or got back the player's attention while a frame was taken.
  virtual void application_pausing(bool paused) = 0;
};

/// The desktop device: one SDL window with its renderer, sound out, and the
/// keyboard, mouse, touch and gamepads in. One per process at a time.
class SdlDevice {
 public:
  /// Opens the window. Throws DeviceError when video or the font is missing;
  /// a missing sound card only makes the game silent. Sound opens after the
  /// first frame.
  SdlDevice(engine::Engine& engine, const DeviceConfig& config);
  ~SdlDevice();
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  /// Handles the pending window and input events. Returns false once the player
  /// closed the window or quit; the saved progress is flushed by then.
  bool poll_events();
  /// Plays and stops what the engine asked for since the last call. Before
  /// the first frame is presented it leaves the requests for later.
  void update_sound();
  /// Draws the scene's world and canvases (and any notice) into the back buffer.
  /// The first time it meets a scene (or a new window size) it first makes
  /// every sprite the scene can show, behind a loading screen when that takes
  /// a while, and drops the art no longer needed.
  /// On the software renderer a frame that would draw exactly what the window
  /// already shows draws nothing, and present() then presents nothing.
  void render();
  /// Makes the next render() draw everything, even what is unchanged (benchmarks).
  void redraw();
  /// Whether the last render() drew; false when the window already showed its picture.
  bool drew() const;
  /// How many leading draw calls of the last frame drawn were copied from the
  /// layers kept since an earlier frame, not drawn again (software renderer).
  size_t calls_copied() const;
  /// Gets the current scene's art ready now, as render() would.
  void prepare_art();
  /// The last preparation.
  const ArtReport& art_report() const;
  /// Whether the shown scene's art is still coming, a slice a frame after its first.
  bool art_pending() const;
  /// Textures that drawing had to make because they were not prepared.
  size_t sprites_made_while_drawing() const;
  /// The first of those sprites by name.
  const std::vector<std::string>& sprites_made_while_drawing_names() const;
  /// The back buffer drawn by render(); call before present().
  RgbaImage read_pixels();
  void present();
  /// One interactive frame: events, a real-time step, sound, drawing, presenting
  /// and pacing. False once the player quit.
  bool frame();
  /// One frame of exactly `seconds` of game time (scripts, screenshots). With
  /// `paced` it waits for the frame's turn as frame() does; without, it runs
  /// as fast as the machine draws. False once the player quit.
  bool fixed_frame(float seconds, bool paced);

  /// While set, frames the director takes step and show its engine; input
  /// still goes to the device's own. Null for none.
  void set_director(FrameDirector* director);

  /// A message drawn over the picture for `seconds` of real time.
  void show_notice(const std::string& text, float seconds);
  /// A word kept on every frame until cleared with "": who is playing ("AUTOPLAY").
  void set_badge(const std::string& text);
  /// Every label the next frame would draw, with where its visible pixels land
  /// in canvas pixels at the size this window's picture is drawn.
  std::vector<LabelInk> measure_labels();
  void toggle_fullscreen();
  /// Drawable size in pixels.
  void output_size(int& w, int& h) const;
  std::string renderer_name() const;
  /// Whether sound plays. Sound comes up after the first frame is presented
  /// (what the engine asks before waits); this brings it up at once.
  bool audio_open();
  /// Seconds since the device opened, from SDL's high resolution counter.
  double now() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Writes the image as a PNG; false (with `error` set) when the file cannot be written.
bool write_png(const std::string& path, const RgbaImage& image, std::string& error);

/// Brings SDL's video, events and fonts up before the
/// device is opened, so that a program can do other work meanwhile (on another
/// thread: SDL's part stays on this one). A device opened later finds them up;
/// whatever is still up when this goes is shut down.
class VideoStart {
 public:
  VideoStart();
  ~VideoStart();
  VideoStart(const VideoStart&) = delete;
  VideoStart& operator=(const VideoStart&) = delete;

 private:
  bool sdl_ = false, ttf_ = false;
};

/// Where saved progress lives by default: SDL's per-user folder for the game,
/// created if missing. Empty when the system has none.
std::string default_data_dir();

}  // namespace device
