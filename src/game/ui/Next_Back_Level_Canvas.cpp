#include "game/ui/Next_Back_Level_Canvas.h"

#include <string>

#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"
#include "game/arena/Boss_Chanller_Controller.h"
#include "game/save/Save_Keys.h"

namespace game {

namespace {
constexpr float kLoadingSeconds = 2.0f;

// The page that holds the newest unlocked level; -1 leaves the page as it is.
int start_page(int32_t levels) {
  if (levels < 0 || levels > 100) return -1;
  if (levels <= 10) return 0;
  if (levels > 80) return 8;
  return (levels - 1) / 10;
}
}  // namespace

const engine::HandlerTable& Next_Back_Level_Canvas::handlers() const {
  static const engine::HandlerTable table{
      ENGINE_HANDLER(Next_Back_Level_Canvas, Next_Level_Island),
      ENGINE_HANDLER(Next_Back_Level_Canvas, Back_Level_Island),
      ENGINE_HANDLER(Next_Back_Level_Canvas, Play_Game),
      ENGINE_HANDLER(Next_Back_Level_Canvas, Load_Game),
  };
  return table;
}

void Next_Back_Level_Canvas::awake() {
  level_Game = engine().prefs().get(std::string(keys::LEVELS));
  const int page = start_page(level_Game);
  if (page >= 0) score_Island_Level = page;
  show_page();
}

void Next_Back_Level_Canvas::show_page() {
  const int p = score_Island_Level;
  if (p < 0 || p >= kPages) return;
  for (int i = 0; i < kPages; ++i)
    if (Level_Island[i]) Level_Island[i]->set_active(i == p);
  // Each arrow shows exactly when there is a page to go to, so p stays in 0..8.
  if (next_Object) next_Object->set_active(p < kPages - 1);
  if (back_Object) back_Object->set_active(p > 0);
}

void Next_Back_Level_Canvas::Next_Level_Island() {
  if (score_Island_Level >= kPages - 1) return;
  ++score_Island_Level;
  show_page();
}

void Next_Back_Level_Canvas::Back_Level_Island() {
  if (score_Island_Level <= 0) return;
  --score_Island_Level;
  show_page();
}

void Next_Back_Level_Canvas::Play_Game() {
  if (levelLoadScene) levelLoadScene->set_active(true);
  if (next_Object) next_Object->set_active(false);
  if (back_Object) back_Object->set_active(false);
  engine().expect_scene("Play");
  invoke(&Next_Back_Level_Canvas::Load_Game, kLoadingSeconds);
}

void Next_Back_Level_Canvas::Load_Game() {
  Arena_Controller::is_Boss_Or_Monter_Level(engine()) = false;
  // A ladder fight's fixed camera and narrow field must not follow into a level.
  Boss_Chanller_Controller::is_Boss_Or_Monter_Level(engine()) = false;
  LevelLoad();
}

void Next_Back_Level_Canvas::LevelLoad() {
  if (!level_load_) level_load_ = engine().load_scene_async("Play");
}

void Next_Back_Level_Canvas::update(float) {
  // The platform swaps the scene when the load completes; until then, wait.
  if (level_load_ && level_load_->is_done) level_load_.reset();
}

void Next_Back_Level_Canvas::inspect(engine::Inspector& out) const {
  out.field("score_Island_Level", score_Island_Level);
  out.field("level_Game", level_Game);
  for (int i = 0; i < kPages; ++i)
    out.field("page_" + std::to_string(i),
              Level_Island[i] != nullptr && Level_Island[i]->active_self());
  out.field("next_Object", next_Object && next_Object->active_self());
  out.field("back_Object", back_Object && back_Object->active_self());
  out.field("levelLoadScene", levelLoadScene && levelLoadScene->active_self());
  out.field("loading", level_load_ != nullptr);
}

}  // namespace game
