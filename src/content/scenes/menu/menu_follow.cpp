/*
 * Builds the contents of the free-gems panel: three reward cards, each with a button that calls
 * one handler of a Video_Like_Controller. fill_follow_panel adds that controller to the panel
 * first, because the buttons bind to it by handler name, then stores in it the buttons and
 * captions it has fields for. It ends by declaring the video reel's sprites to the scene.
 */
#include <string>

#include "content/scenes/menu/menu_rewards.h"
#include "content/ui/menu_palette.h"
#include "content/ui/ui_kit.h"
#include "content/ui/video_reel.h"
#include "engine/engine.h"
#include "game/shop/Upgrades_Shop.h"
#include "game/shop/Video_Like_Controller.h"

namespace content {

namespace {

using engine::Color;
using namespace menu_palette;
using engine::Rect;

// Panel pixels, inside the frame's border and below its title.
constexpr float kCardX = 40, kCardW = 920, kCardH = 132, kCardGap = 18, kCardsY = 76;
// In card pixels: x runs from 500 to 900, leaving 20 at the right edge, and 24 stay free above and
// below in the 132-high card. The note ends at 480, clear of the button.
constexpr Rect kButton{kCardW - 420, 24, 400, 84};

struct Row {
  const char* name;
  const char* title;
  const char* note;
  const char* caption;  // the button's words until the reward is taken
  const char* handler;
};

constexpr Row kRows[] = {
    {"Video", "Watch a video", "A 15-second reel of the game's battles. Skip it and no gems.",
     "Watch a video: +15 gems", "watch_video"},
    {"Store_Page", "Visit the store page", "Opens the game's page in the app store.",
     "Store page: +50 gems", "Like_Google"},
    {"Channel", "Follow the channel", "Follow the game's video channel, once.", "Follow: +50 gems",
     "Like_Youtube"},
};

// A reward row; its button's words are the row's caption label.
engine::Button& add_row(engine::GameObject& panel, game::Video_Like_Controller& follow, size_t i) {
  const Row& r = kRows[i];
  // Cards step by 150 pixels, so rows 0, 1 and 2 start at y 76, 226 and 376.
  auto& card =
      ui::group(panel, r.name, {kCardX, kCardsY + (kCardH + kCardGap) * float(i), kCardW, kCardH});
  ui::image(card, "Plate", {0, 0, kCardW, kCardH}, "", kPlate);
  ui::image(card, "Gem", {20, kCardH / 2 - 32, 64, 64}, "UI/Icon_Gem");
  auto& title = ui::label(card, "Title", {100, 18, 440, 44}, 32, r.title);
  title.align = engine::Text::Align::Left;
  auto& note = ui::label(card, "Note", {100, 62, 380, 60}, 20, r.note, kNote);
  note.align = engine::Text::Align::Left;
  auto& button = ui::button(card, "Button", kButton, "UI/Button_Wide", {}, follow, r.handler);
  ui::label(button.game_object(), "Caption", {0, 0, kButton.w, kButton.h}, 24, r.caption);
  return button;
}

}  // namespace

game::Video_Like_Controller& fill_follow_panel(engine::GameObject& panel,
                                               game::Upgrades_Shop& hub) {
  auto& follow = panel.add_component<game::Video_Like_Controller>();
  follow.up_Shop_Con = &hub;
  // The label must keep the name add_row gives it, since the lookup's result is used directly.
  auto caption = [](engine::Button& b) {
    return b.game_object().find_child("Caption")->get_component<engine::Text>();
  };
  // The indices follow the order of kRows, so moving a row in the table means changing its index
  // here too.
  follow.watch_video_button = &add_row(panel, follow, 0);
  follow.like_Google_Text = caption(add_row(panel, follow, 1));
  follow.like_youtube_button = &add_row(panel, follow, 2);
  follow.like_Youtube_Text = caption(*follow.like_youtube_button);
  // The reel's pictures get ready with the menu's own.
  panel.scene().declare_sprites(reel_sprites(panel.scene().engine().resources()));
  return follow;
}

}  // namespace content
