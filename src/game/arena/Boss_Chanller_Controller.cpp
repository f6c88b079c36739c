/*
 * Slides a marker down to the player's saved ladder step in two moves, then offers the fight.
 * awake picks the step's path and schedules Add_Begin_Chose_Boss, which opens the gate
 * is_Chose_Boss; update then drives the marker, with chose_Boss_Score telling the drop from the
 * settling. Once the marker rests, the gate closes and the button appears, and Play_Boss marks the
 * ladder fight and loads its scene.
 */
#include "game/arena/Boss_Chanller_Controller.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "game/save/Save_Keys.h"

namespace game {

namespace {

// Each row starts where the row before it rests: step 1 rests at 11.0 and step 2 starts there.
// low_y lies below rest_y, so the marker dips past its place and comes back up. Keep both
// relations when changing a row.
constexpr LadderPath kPaths[Boss_Chanller_Controller::kTopStep] = {
    {14.4f, 10.5f, 11.0f},    {11.0f, 7.1f, 7.6f},      {7.6f, 3.8f, 4.2f},
    {4.2f, 0.3f, 0.8f},       {0.8f, -3.1f, -2.6f},     {-2.6f, -6.5f, -6.0f},
    {-6.0f, -9.9f, -9.4f},    {-9.4f, -13.3f, -12.8f},  {-12.8f, -16.7f, -16.2f},
    {-16.2f, -20.1f, -19.6f}, {-19.6f, -23.5f, -23.0f},
};

float distance(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

engine::Vec3 move_towards(engine::Vec3 from, engine::Vec3 to, float step) {
  const float left = distance(from, to);
  // A last stretch shorter than the step returns the target itself, so the marker cannot overshoot
  // and the distance becomes exactly 0, within kArrived. The zero test also keeps the division
  // below from a zero distance.
  if (left <= step || left == 0) return to;
  const float k = step / left;
  const engine::Vec3 d = to - from;
  return {from.x + d.x * k, from.y + d.y * k, from.z + d.z * k};
}

void show(engine::GameObject* object) {
  if (object) object->set_active(true);
}

}  // namespace

const LadderPath* Boss_Chanller_Controller::path(int32_t step) {
  if (step < 1 || step > kTopStep) return nullptr;
  // Steps count from 1 and rows from 0, so step 11 reads row 10.
  return &kPaths[step - 1];
}

const engine::HandlerTable& Boss_Chanller_Controller::handlers() const {
  static const engine::HandlerTable table{
      ENGINE_HANDLER(Boss_Chanller_Controller, Add_Begin_Chose_Boss),
      ENGINE_HANDLER(Boss_Chanller_Controller, Play_Boss),
  };
  return table;
}

void Boss_Chanller_Controller::awake() {
  auto& e = engine();
  e.time().time_scale = 1;
  if (auto* camera = scene().find_object_of_type<engine::Camera>()) camera->aspect = 1.6666666f;
  // The marker stands still until the delayed call sets this to true.
  is_Chose_Boss = false;
  chose_Boss_Score = 0;
  boss_Level = e.prefs().get(std::string(keys::BOSS_LV));
  invoke(&Boss_Chanller_Controller::Add_Begin_Chose_Boss, kWait);
  // A step outside 1..11 places nothing: the marker stays where the scene put it.
  if (const LadderPath* p = path(boss_Level)) {
    transform().position = {kMarkerX, p->start_y, 0};
    position_1 = {kMarkerX, p->low_y, 0};
    position_2 = {kMarkerX, p->rest_y, 0};
  }
}

void Boss_Chanller_Controller::Add_Begin_Chose_Boss() { is_Chose_Boss = true; }

// For step 1 the drop from 14.4 to 10.5 takes 3.9 / 5 = 0.78 seconds, and the rise to 11.0 another
// 0.5 / 2 = 0.25.
void Boss_Chanller_Controller::update(float dt) {
  if (!is_Chose_Boss) return;
  // A reference, so the assignments below move the marker directly.
  engine::Vec3& at = transform().position;
  if (chose_Boss_Score == 0) {
    at = move_towards(at, position_1, kDropSpeed * dt);
    if (distance(at, position_1) < kArrived) chose_Boss_Score = 1;
    return;
  }
  at = move_towards(at, position_2, kSettleSpeed * dt);
  if (distance(at, position_2) >= kArrived) return;
  // Back to the first phase with the gate closed, so later frames return at once.
  chose_Boss_Score = 0;
  is_Chose_Boss = false;
  // On the top step the marker still lands, but no button is offered and no scene is prepared.
  if (boss_Level == kTopStep) return;
  if (play_Boss_Button) play_Boss_Button->interactable = true;
  show(play_Boss_Object);
  show(play_Boss_Arrow);
  // While the player reads the step's panel, the fight's art can get ready.
  engine().expect_scene("Play_Boss");
}

void Boss_Chanller_Controller::Play_Boss() {
  // This flag is separate from the one of the same name in Arena_Controller, and has to be set
  // before the scene loads.
  is_Boss_Or_Monter_Level(engine()) = true;
  engine().load_scene("Play_Boss");
}

void Boss_Chanller_Controller::inspect(engine::Inspector& out) const {
  out.field("boss_Level", boss_Level);
  out.field("is_Chose_Boss", is_Chose_Boss);
  out.field("chose_Boss_Score", chose_Boss_Score);
  out.field("position_1.x", position_1.x);
  out.field("position_1.y", position_1.y);
  out.field("position_2.x", position_2.x);
  out.field("position_2.y", position_2.y);
  // A missing object reads as false here, the same as a hidden one.
  out.field("play_Boss_Object", play_Boss_Object && play_Boss_Object->active_self());
  out.field("play_Boss_Arrow", play_Boss_Arrow && play_Boss_Arrow->active_self());
  out.field("play_Boss_Button.interactable", play_Boss_Button && play_Boss_Button->interactable);
  out.field("play_Boss_Button.shown",
            play_Boss_Button && play_Boss_Button->game_object().active_in_hierarchy());
}

}  // namespace game
