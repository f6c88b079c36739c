/*
 * Plays battles without a display and checks what surrounds the fighting: pausing, loot, sound
 * limits, camera and background movement, result buttons and character choice. A test starts a
 * battle through the fixture's level or arena, often waits for the opening banner to end, then
 * calls game methods through the engine's dispatch and steps frames. Much of the battle's state is
 * read and written directly through the controller's public fields. A controller reference belongs
 * to the scene it came from, so it has to be fetched again after another battle is loaded.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "engine/engine.h"
#include "game/arena/Boss_Chanller_Controller.h"
#include "game/stage/BackGound_Controller.h"
#include "game/ui/Camera_Controller.h"
#include "game/ui/UIButton.h"

namespace {

// Stands where a player's body would and notes what touches it.
class Toucher : public engine::Behaviour {
 public:
  std::vector<std::string> tags;
  std::string_view class_name() const override { return "Toucher"; }
  // Notes each entry rather than the current contacts, so a repeated entry would show up as a
  // second tag.
  void on_trigger_enter(engine::GameObject& other) override { tags.push_back(other.tag); }
};

class BattleControlsTest : public BattleFixture {
 protected:
  void call(const std::function<void()>& fn) { engine->dispatch(fn); }
  // Counts the plays of one clip, then empties the whole queue, other clips included. A second
  // call therefore sees only sounds made after the first, and two clips from the same moment
  // cannot be counted by two calls.
  int plays_of(const std::string& clip) {
    int n = 0;
    for (const auto& e : engine->sound_events())
      if (e.kind == engine::SoundEvent::Kind::Play && e.clip == clip) ++n;
    engine->sound_events().clear();
    return n;
  }
};

TEST_F(BattleControlsTest, PauseIsRefusedWhileTheBattleIsFrozenOrAWinIsPending) {
  auto& gc = level(1);
  // isLost_Win is still set while the banner shows, which is the same flag until_ready waits on,
  // and PauseGame is refused while it holds.
  call([&] { gc.PauseGame(); });  // opening banner
  EXPECT_FALSE(gc.pauseConvas->active_self());
  EXPECT_EQ(engine->time().time_scale, 1.0f);
  until_ready(gc);

  call([&] { gc.PauseGame(); });
  EXPECT_TRUE(gc.pauseConvas->active_self());
  EXPECT_FALSE(gc.uiCanvas->active_self());
  EXPECT_EQ(engine->time().time_scale, 0.0f);
  // The countdown is compared exactly after a second of frames: at time scale 0 it must not move
  // at all.
  const float wait = gc.time_Next_State;
  run(1);
  EXPECT_EQ(gc.time_Next_State, wait);  // the battle stands still
  call([&] { gc.ResumeGame(); });
  EXPECT_FALSE(gc.pauseConvas->active_self());
  EXPECT_TRUE(gc.uiCanvas->active_self());
  EXPECT_EQ(engine->time().time_scale, 1.0f);

  gc.is_Wait_To_win_Game = true;  // a win is pending
  call([&] { gc.PauseGame(); });
  EXPECT_FALSE(gc.pauseConvas->active_self());
  // Cleared before isLost_Win is set, so that the next refusal can come only from the second flag.
  gc.is_Wait_To_win_Game = false;
  gc.isLost_Win = true;  // the player died
  call([&] { gc.PauseGame(); });
  EXPECT_FALSE(gc.pauseConvas->active_self());
  EXPECT_EQ(engine->time().time_scale, 1.0f);
}

TEST_F(BattleControlsTest, ThePauseButtonAndLosingFocusPause) {
  auto& gc = level(1);
  until_ready(gc);
  // Losing focus pauses without a button press, and the battle is resumed afterwards so that the
  // button is tried from a running state.
  engine->notify_application_pause(true);
  EXPECT_TRUE(gc.pauseConvas->active_self());
  call([&] { gc.ResumeGame(); });
  auto* pause = engine->scene()->find("Pause");
  ASSERT_NE(pause, nullptr);
  auto* button = pause->get_component<engine::Button>();
  ASSERT_NE(button, nullptr);
  // The bound name is checked as well as the effect, so a button wired to some other method that
  // also pauses would fail.
  EXPECT_EQ(button->on_click.name(), "PauseGame");
  call([&] { button->on_click(); });
  EXPECT_TRUE(gc.pauseConvas->active_self());

  // Esc resumes from the pause screen and pauses again.
  for (bool paused : {false, true}) {
    // The battle is paused on entry, so the first Esc must resume it and the second pause it
    // again. Press and release get a frame each, which makes the second round a new press.
    engine->input().queue_key(engine::Key::Escape, true);
    frames(1);
    engine->input().queue_key(engine::Key::Escape, false);
    frames(1);
    EXPECT_EQ(gc.pauseConvas->active_self(), paused);
    EXPECT_EQ(engine->time().time_scale, paused ? 0.0f : 1.0f);
  }
}

TEST_F(BattleControlsTest, ScreensOverAFrozenBattleStillMove) {
  auto& gc = level(1);
  until_ready(gc);
  call([&] { gc.PauseGame(); });
  auto* title = gc.pauseConvas->find_child("Title/Ribbon");
  ASSERT_NE(title, nullptr);
  auto* ribbon = title->get_component<engine::Image>();
  const float wait = gc.time_Next_State;
  std::vector<float> seen;
  for (int i = 0; i < 20; ++i) {
    frames(1);
    // The ribbon's red channel stands for the screen's animation: it has to differ between the
    // first and the twentieth frame although the time scale is 0.
    seen.push_back(ribbon->tint.r);
  }
  EXPECT_NE(seen.front(), seen.back());
  EXPECT_EQ(gc.time_Next_State, wait);
}

TEST_F(BattleControlsTest, CoinAndGemRingsReuseTheirOldestSlot) {
  auto& gc = level(1);
  std::vector<engine::Vec3> coins, gems;
  // Not each spawn call drops something, so calls repeat until 11 coins and 6 gems have dropped,
  // one more than the rings of 10 and 5 hold. Each kind stops being called once it has enough;
  // further drops would move the ring on and spoil the slot checks below.
  for (int i = 0; coins.size() < 11 || gems.size() < 6; ++i) {
    const engine::Vec3 at{float(i % 50) - 25, -4.65f, 0};
    call([&] {
      if (coins.size() < 11) {
        gc.Spawn_Gold_Coin(at);
        // A value of 2 after the call marks a real drop. It must be read before the next call
        // replaces it.
        if (gc.random_Spawn_Coin == 2) coins.push_back(at);
      }
      if (gems.size() < 6) {
        gc.Spawn_Gem(at);
        if (gc.random_Spawn_Gem == 2) gems.push_back(at);
      }
    });
    // Bounds the loop, since the number of calls needed depends on random draws.
    ASSERT_LT(i, 2000);
  }
  // The eleventh coin, index 10, wraps round to slot 0, while slot 1 still holds the second coin
  // and is next in line. Gems do the same at their sixth drop.
  EXPECT_EQ(gc.gold_Coin_Object[0]->transform.position.x, coins[10].x);
  EXPECT_EQ(gc.gold_Coin_Object[1]->transform.position.x, coins[1].x);
  EXPECT_EQ(gc.score_Spawn_Coin, 1);
  EXPECT_EQ(gc.gem_Object[0]->transform.position.x, gems[5].x);
  EXPECT_EQ(gc.score_Spawn_Gem, 1);
  EXPECT_EQ(gc.gold_Coin_Object[0]->tag, "Coin");
  EXPECT_EQ(gc.gem_Object[0]->tag, "Gem");
}

TEST_F(BattleControlsTest, DroppedLootFallsToTheGround) {
  auto& gc = level(1);
  until_ready(gc);
  auto* coin = gc.gold_Coin_Object[0];
  // Nothing has been dropped yet, so the coin must hold its parking height through a second of
  // physics.
  run(1);
  EXPECT_FLOAT_EQ(coin->transform.position.y, 100.0f);  // parked loot waits
  call([&] {
    while (gc.score_Spawn_Coin == 0) gc.Spawn_Gold_Coin({3, -1, 0});
  });
  // It falls, bounces once and comes to rest on the ground.
  std::vector<float> heights;
  // Ninety frames are 1.5 s, enough for the fall, the bounce and coming to rest.
  for (int i = 0; i < 90; ++i) {
    frames(1);
    heights.push_back(coin->transform.position.y);
  }
  const float rest = -4.8f + 0.35f;
  // Finds the first frame within 0.02 of the resting height of -4.45. Only heights from there on
  // count towards the bounce, otherwise the drop from -1 would be taken for its peak.
  size_t landed = 0;
  while (landed < heights.size() && heights[landed] > rest + 0.02f) ++landed;
  ASSERT_LT(landed, heights.size());
  float highest = rest;
  for (size_t i = landed; i < heights.size(); ++i) highest = std::max(highest, heights[i]);
  EXPECT_GT(highest, rest + 0.1f);  // the bounce
  EXPECT_LT(highest, rest + 1.0f);
  EXPECT_NEAR(coin->transform.position.y, -4.8f + 0.35f, 0.05f);
  EXPECT_NEAR(coin->transform.position.x, 3.0f, 0.01f);

  // A body walking onto it touches it once, be the body solid or a trigger.
  for (bool trigger : {false, true}) {
    auto& body = engine->scene()->create(trigger ? "Trigger_Body" : "Solid_Body");
    body.transform.position = {-3, -2.5f, 0};
    body.add_component<engine::Rigidbody>().type = engine::BodyType::Kinematic;
    auto& box = body.add_component<engine::Collider>();
    box.size = {1.2f, 5};
    box.is_trigger = trigger;
    auto& seen = body.add_component<Toucher>();
    // Sixty steps of 0.1 carry the body from x = -3 to x = 3, where the coin lies. It goes slowly
    // enough to stay in contact over several frames, yet only one entry may be reported.
    for (int i = 0; i < 60; ++i) {
      body.transform.position.x += 0.1f;
      frames(1);
    }
    EXPECT_EQ(std::count(seen.tags.begin(), seen.tags.end(), "Coin"), 1)
        << (trigger ? "trigger" : "solid");
    // Removed so that the second body meets the coin alone.
    call([&] { engine->scene()->destroy(body); });
  }
}

TEST_F(BattleControlsTest, SoundLockoutsLimitBurstsFromTheLastClearing) {
  auto& gc = level(1);
  until_ready(gc);
  run(1);  // a quiet spell: the lockout timer stands well past 0.2 s
  // Drops whatever the opening of the battle queued, so the counts below cover only the pick-ups.
  engine->sound_events().clear();
  call([&] { gc.Add_Coin(); });
  EXPECT_EQ(plays_of("Coin"), 1);
  frames(1);
  EXPECT_FALSE(gc.isPick_Up_Coin);  // cleared on the next frame, the timer back at 0
  frames(5);
  // Gems share the Coin clip and its lockout. The play sets isPick_Up_Coin again but does not
  // restart the timer, which keeps counting from the clearing.
  call([&] { gc.Add_Gem(); });  // so a pick-up 0.1 s later plays again
  EXPECT_EQ(plays_of("Coin"), 1);
  EXPECT_EQ(gc.currentGold, 5);
  EXPECT_EQ(gc.current_Gem, 1);

  // Counted from that clearing, the next clearing comes 0.2 s later.
  frames(6);
  call([&] { gc.Add_Coin(); });
  EXPECT_EQ(plays_of("Coin"), 0);
  // Eleven frames have passed since the clearing: five before the gem and six after. If the timer
  // needs N frames, N - 12 more stop at N - 1, one frame before the flag must fall.
  frames(frames_to(0.2f) - 12);
  EXPECT_TRUE(gc.isPick_Up_Coin);
  frames(1);
  EXPECT_FALSE(gc.isPick_Up_Coin);

  // A run of pick-ups every frame plays at most once per 0.2 s.
  for (int i = 0; i < 60; ++i) {
    // Sixty frames are one second, which holds five spans of 0.2 s; one more play is allowed for
    // the span already open at an edge.
    call([&] { gc.Add_Coin(); });
    frames(1);
  }
  EXPECT_LE(plays_of("Coin"), 6);

  call([&] {
    gc.Add_Death_Sound();
    gc.Add_Death_Sound();
    gc.Add_Summon_Enemy_Sound();
    gc.Add_Summon_Enemy_Sound();
  });
  EXPECT_EQ(plays_of("Hit_Heavy"), 1);
  EXPECT_EQ(plays_of("Summon"), 0);  // plays_of cleared the queue: count both at once next
  // About 0.67 s, long enough for both lockouts to run out before the two sounds are asked for
  // again.
  frames(40);
  call([&] {
    gc.Add_Death_Sound();
    gc.Add_Summon_Enemy_Sound();
  });
  // Reads the queue in a single pass, because plays_of would empty it after the first clip. Both
  // must play although they come in the same call, so neither sound locks out the other.
  const auto& events = engine->sound_events();
  int death = 0, summon = 0;
  for (const auto& e : events) {
    death += e.kind == engine::SoundEvent::Kind::Play && e.clip == "Hit_Heavy";
    summon += e.kind == engine::SoundEvent::Kind::Play && e.clip == "Summon";
  }
  EXPECT_EQ(death, 1);
  EXPECT_EQ(summon, 1);
}

TEST_F(BattleControlsTest, AKillThatClearsTheLastStageWhileThePlayerIsDeadWinsNothing) {
  auto& gc = level(1);
  until_ready(gc);
  clear_stage(gc);
  run(5.05f);
  gc.isLost_Win = true;  // the player died; a shot still in flight kills the last enemy
  clear_stage(gc);
  EXPECT_FALSE(gc.is_Wait_To_win_Game);
  // Gives a wrongly accepted win eight seconds to show its canvas or book the level.
  run(8);
  EXPECT_FALSE(gc.levelCompoleteCanvas->active_self());
  EXPECT_EQ(prefs->get("LEVELS"), 0);
}

TEST_F(BattleControlsTest, CameraFollowsThePlayerInsideItsBounds) {
  auto& gc = level(1);
  ASSERT_NE(game::GameController::player_target(*engine), nullptr);
  frames(1);
  auto* cam = engine->scene()->find_object_of_type<game::Camera_Controller>();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->player, game::GameController::player_target(*engine));
  // The camera takes the player's x exactly within one frame, held between -20 and 20. The case at
  // 7.5 comes last because the ladder check below expects the camera to remain there.
  const std::pair<float, float> cases[] = {{35, 20}, {-35, -20}, {7.5f, 7.5f}};
  for (auto [player, camera] : cases) {
    game::GameController::player_target(*engine)->transform.position.x = player;
    frames(1);
    EXPECT_EQ(cam->transform().position, (engine::Vec3{camera, 0, -10})) << player;
  }
  game::Boss_Chanller_Controller::is_Boss_Or_Monter_Level(*engine) = true;
  game::GameController::player_target(*engine)->transform.position.x = 0;
  frames(1);
  EXPECT_EQ(cam->transform().position.x, 7.5f);  // the ladder fight's camera stays put
  (void)gc;
}

TEST_F(BattleControlsTest, BackgroundLayersMoveByTheirFactorInsideTheirBounds) {
  level(1);
  frames(1);
  auto* layer = engine->scene()->find_object_of_type<game::BackGound_Controller>();
  ASSERT_NE(layer, nullptr);
  // The layer's own settings are replaced, so the expected numbers do not depend on the scene. A
  // player at 30 gives 15, which is held to 10.
  layer->speed_Background = 0.5f;
  layer->clafm_A = -10;
  layer->clafm_B = 10;
  const float y = layer->transform().position.y;
  const std::pair<float, float> cases[] = {{8, 4}, {30, 10}, {-30, -10}};
  for (auto [player, expected] : cases) {
    game::GameController::player_target(*engine)->transform.position.x = player;
    frames(1);
    EXPECT_FLOAT_EQ(layer->transform().position.x, expected) << player;
    // position_X keeps the product before it is limited, so it reads 15 where the layer itself
    // stops at 10.
    EXPECT_FLOAT_EQ(layer->position_X, player * 0.5f);
    EXPECT_EQ(layer->transform().position.y, y);
  }
}

TEST_F(BattleControlsTest, ALevelBattleDrawsOneOfFiveBackgroundSets) {
  auto& gc = level(1);
  ASSERT_GE(gc.random_Map_Score, 1);
  ASSERT_LE(gc.random_Map_Score, 5);
  const std::vector<std::string>* sets[] = {&gc.map_1_Sprites, &gc.map_2_Sprites, &gc.map_3_Sprites,
                                            &gc.map_4_Sprites, &gc.map_5_Sprites};
  // The draw runs from 1 to 5 and the array from 0, hence the range asserts before this line.
  const auto& set = *sets[gc.random_Map_Score - 1];
  ASSERT_EQ(gc.map_Object_Render.size(), set.size());
  for (size_t i = 0; i < set.size(); ++i) EXPECT_EQ(gc.map_Object_Render[i]->sprite(), set[i]);

  make_engine(engine::Prefs::open_in_memory());
  add_stand_ins();
  auto& arena_gc = arena(3, 1);
  for (size_t i = 0; i < arena_gc.arena_Map_Sprites.size(); ++i)
    EXPECT_EQ(arena_gc.map_Object_Render[i]->sprite(), arena_gc.arena_Map_Sprites[i]);
}

// Where each result button leads, after a level battle and after an arena
// battle, and the store page; each from a paused (time-stopped) battle.
TEST_F(BattleControlsTest, ResultButtonsLeadOn) {
  struct Case {
    bool arena;
    void (game::UIButton::*press)();
    const char* scene;
  };
  // All cases share one engine, and arena() does not set a level. A level case has to come first
  // so that this_Level is already 3 when the arena cases check that it was kept.
  const Case cases[] = {
      {false, &game::UIButton::Set_Lost_PlayAgain_Level, "Play"},
      {false, &game::UIButton::Set_Win_Load_Game_Level, "Level"},
      {true, &game::UIButton::Set_Lost_PlayAgain_Level, "Arena"},
      {true, &game::UIButton::Set_Win_Load_Game_Level, "Arena"},
      {false, &game::UIButton::ReturnHome, "Menu"},
  };
  for (const Case& c : cases) {
    if (c.arena)
      arena(0, 2);
    else
      level(3);
    run(1);
    // Stopped by hand, as on a result screen, so the button itself has to restore the time scale
    // to 1.
    engine->time().time_scale = 0;
    auto* nav = engine->scene()->find_object_of_type<game::UIButton>();
    ASSERT_NE(nav, nullptr);
    call([&] { (nav->*c.press)(); });
    frames(1);
    EXPECT_EQ(engine->scene()->name(), c.scene) << "arena " << c.arena;
    EXPECT_LT(engine->scene()->clock(), 0.1);  // a fresh scene, the battle too
    EXPECT_EQ(engine->time().time_scale, 1.0f) << c.scene;
    // Neither button forgets what kind of battle it was, nor the level.
    EXPECT_EQ(game::Arena_Controller::is_Boss_Or_Monter_Level(*engine), c.arena);
    EXPECT_EQ(game::LevelController::this_Level(*engine), 3);
  }

  // Fetched again because the last case moved to the Menu scene, whose own UIButton is used here.
  auto* nav = engine->scene()->find_object_of_type<game::UIButton>();
  call([&] { nav->Google(); });
  EXPECT_EQ(engine->platform().opened_urls,
            std::vector<std::string>{std::string(game::store_page_url())});
}

}  // namespace

namespace {

class BattleCharacterTest : public BattleFixture {};

// The roster value decides the character; another value leaves the battle without one,
// and never with the character of the battle before.
TEST_F(BattleCharacterTest, TheSelectedCharacterIsCreatedAndAnUnknownOneIsNone) {
  // The unknown value 7 comes last on purpose: the battle before it had a character, so a leftover
  // target from that battle would be noticed.
  const std::pair<int, const char*> cases[] = {
      {1, "Rykon"}, {2, "Veydo"}, {3, "Malvek"}, {7, nullptr}};
  for (auto [selected, name] : cases) {
    // Set before level(), since the fixture fills in character 1 only when the key is absent.
    prefs->set("CHARACTER_SELECTED", selected);
    auto& gc = level(1);
    EXPECT_EQ(gc.character_Selected, selected);
    auto* player = game::GameController::player_target(*engine);
    if (!name) {
      EXPECT_EQ(player, nullptr);
      EXPECT_EQ(gc.player_Con, nullptr);
    } else {
      ASSERT_NE(player, nullptr);
      EXPECT_EQ(player->name, name);
      EXPECT_EQ(player->transform.position, (engine::Vec3{0, -2.2f, 0}));
    }
    run(3);  // camera and layers cope either way
  }
}

}  // namespace
