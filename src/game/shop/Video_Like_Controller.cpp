/*
 * Hands out gems for two one-time follow buttons and for watching rewarded videos. awake loads the
 * two saved flags, the button handlers check and set them, and the grants go through the hub's gem
 * methods, which also save. refresh_buttons keeps the video and YouTube buttons in step with the
 * current state.
 */
#include "game/shop/Video_Like_Controller.h"

#include <string>

#include "engine/engine.h"
#include "game/save/Save_Keys.h"
#include "game/shop/Upgrades_Shop.h"
#include "game/ui/UIButton.h"

namespace game {

namespace {
// A grant needs the flag to be exactly kNotTaken; any other saved value pays nothing.
constexpr int32_t kNotTaken = 1;
constexpr int32_t kTaken = 2;
constexpr const char* kThanks = "Thanks";
}  // namespace

const engine::HandlerTable& Video_Like_Controller::handlers() const {
  static const engine::HandlerTable table{
      ENGINE_HANDLER(Video_Like_Controller, Like_Youtube),
      ENGINE_HANDLER(Video_Like_Controller, Like_Google),
      ENGINE_HANDLER(Video_Like_Controller, watch_video),
  };
  return table;
}

// Restores the thank-you label for rewards taken in an earlier session; other flag values leave
// the label's own text.
void Video_Like_Controller::awake() {
  auto& prefs = engine().prefs();
  is_Like_Google = prefs.get(std::string(keys::LIKE_GOOGLE));
  if (is_Like_Google == kTaken && like_Google_Text) like_Google_Text->set_text(kThanks);
  is_Like_Youtube = prefs.get(std::string(keys::LIKE_YOUTUBE));
  if (is_Like_Youtube == kTaken && like_Youtube_Text) like_Youtube_Text->set_text(kThanks);
}

void Video_Like_Controller::on_enable() { refresh_buttons(); }

void Video_Like_Controller::update(float /*dt*/) { refresh_buttons(); }

// A video becomes ready or not by itself, so the button follows it every frame.
void Video_Like_Controller::refresh_buttons() {
  if (watch_video_button) watch_video_button->interactable = engine().rewarded_video().is_ready();
  if (like_youtube_button) like_youtube_button->interactable = is_Like_Youtube == kNotTaken;
}

// The flag is written before the gem grant's flush, so one flush makes both
// durable: a crash right after the press can never pay twice.
void Video_Like_Controller::Like_Youtube() {
  if (is_Like_Youtube != kNotTaken || !up_Shop_Con) return;
  // The flag in memory changes as well as the saved one, so a second press in this session stops
  // at the check above.
  is_Like_Youtube = kTaken;
  engine().prefs().set(std::string(keys::LIKE_YOUTUBE), kTaken);
  up_Shop_Con->Add_Like_Tolve_Gem();
  if (like_Youtube_Text) like_Youtube_Text->set_text(kThanks);
}

void Video_Like_Controller::Like_Google() {
  if (is_Like_Google == kNotTaken && up_Shop_Con) {
    is_Like_Google = kTaken;
    engine().prefs().set(std::string(keys::LIKE_GOOGLE), kTaken);
    up_Shop_Con->Add_Like_Tolve_Gem();
    if (like_Google_Text) like_Google_Text->set_text(kThanks);
  }
  // Sits outside the condition, so the page opens on every press, including those after the reward
  // was taken.
  engine().platform().open_url(std::string(store_page_url()));
}

void Video_Like_Controller::watch_video() {
  auto& video = engine().rewarded_video();
  // Readiness is asked again at the press because it can change after the last frame's refresh.
  if (!up_Shop_Con || !video.is_ready()) return;
  // The callback may run after this controller is gone. It therefore captures no this, only a weak
  // reference to alive_ and the hub pointer, and grants nothing once alive_ has been released.
  std::weak_ptr<int> alive = alive_;
  Upgrades_Shop* hub = up_Shop_Con;
  video.show([alive, hub] {
    if (!alive.expired()) hub->Add_Video_Gem();
  });
}

void Video_Like_Controller::inspect(engine::Inspector& out) const {
  out.field("is_Like_Google", is_Like_Google);
  out.field("is_Like_Youtube", is_Like_Youtube);
  out.field("like_Google_Text", like_Google_Text ? like_Google_Text->text() : "");
  out.field("like_Youtube_Text", like_Youtube_Text ? like_Youtube_Text->text() : "");
  // Asked live from the engine, so it can differ from the button flag below, which dates from the
  // last refresh.
  out.field("video_ready", engine().rewarded_video().is_ready());
  out.field("watch_video_interactable",
            watch_video_button ? watch_video_button->interactable : false);
}

}  // namespace game
