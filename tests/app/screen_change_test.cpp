/*
 * Opens the Menu on an offscreen SDL device, presses Play with queued pointer events, runs two
 * seconds of frames, then loads the Level scene and checks that its first frame found its art
 * already made.
 */
#include <gtest/gtest.h>

#include "device/sdl/device.h"
#include "engine/engine.h"
#include "runner/session.h"

namespace {

// The Menu's Play panel leads to the level pages: their art is made while it
// shows, so their first frame reads and draws nothing new.
TEST(ScreenChange, TheLevelPagesArtIsMadeWhileThePlayPanelShows) {
  runner::Session session(runner::Session::bare(3));
  engine::Engine& game = session.engine();
  device::DeviceConfig config = device::offscreen_config();
  config.mute = true;
  config.art_cache_dir = "";
  device::SdlDevice device(game, config);
  game.load_scene_now("Menu");
  for (int i = 0; i < 3; ++i) device.fixed_frame(1.0f / 60, false);

  engine::GameObject* play = game.scene()->find("Play");
  ASSERT_NE(play, nullptr);
  const engine::Vec2 at = play->get_component<engine::Button>()->canvas_rect().centre();
  game.input().queue_pointer({7, engine::PointerPhase::Down, at});
  device.fixed_frame(1.0f / 60, false);
  game.input().queue_pointer({7, engine::PointerPhase::Up, at});
  // 120 frames of 1/60 s are the time the device gets to make the art; the scene must still be the
  // Menu afterwards.
  for (int i = 0; i < 120; ++i) device.fixed_frame(1.0f / 60, false);
  ASSERT_EQ(game.scene()->name(), "Menu");

  game.load_scene("Level");
  device.fixed_frame(1.0f / 60, false);
  ASSERT_EQ(game.scene()->name(), "Level");
  // Without a wanted count above zero, a made count of 0 would prove nothing.
  EXPECT_GT(device.art_report().wanted, 0u);
  EXPECT_EQ(device.art_report().made, 0u) << "everything was made ahead";
  EXPECT_EQ(device.sprites_made_while_drawing(), 0u)
      << (device.sprites_made_while_drawing_names().empty()
              ? ""
              : device.sprites_made_while_drawing_names()[0]);
}

}  // namespace
