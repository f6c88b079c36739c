/*
 * Loads the Menu scene for several stored selections and checks that only the matching figure
 * under Menu_Character is active.
 */
#include "fixture.h"

namespace {

class MenuSceneTest : public GameFixture {};

// The ninja shown must be read after the first-launch defaults exist.
TEST_F(MenuSceneTest, ShowsTheSelectedNinjaEvenOnAFreshInstall) {
  // With 0 the store stays empty and must end as Rykon; 9 names no ninja, so every figure must be
  // hidden.
  const std::pair<int, const char*> cases[] = {
      {0, "Rykon"}, {2, "Veydo"}, {3, "Malvek"}, {9, nullptr}};
  for (auto [selected, shown] : cases) {
    make_engine(engine::Prefs::open_in_memory());
    if (selected) {
      prefs->set("FIRST_LOG_GAME", 1);
      prefs->set("NEXT_SAVE", 1);
      prefs->set("CHARACTER_SELECTED", selected);
    }
    load("Menu");
    frames(1);
    auto* hero = engine->scene()->find("Menu_Character");
    ASSERT_NE(hero, nullptr);
    for (auto* figure : hero->children())
      EXPECT_EQ(figure->active_self(), shown && figure->name == shown)
          << "selected " << selected << ", figure " << figure->name;
  }
}

}  // namespace
