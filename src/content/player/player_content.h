#pragma once
#include <cstdint>
#include <string>

namespace engine {
class Engine;
class GameObject;
class Image;
class Scene;
struct TouchLayout;
enum class TouchButton : uint8_t;
}  // namespace engine

namespace game {
class Player_Set_UI_Attack;
}

namespace content::player {

/// The three characters in roster order; each one's template is named after it.
inline constexpr const char* kCharacterNames[] = {"Rykon", "Veydo", "Malvek"};

/// Hit areas under the player's root, switched on by the clips; each carries
/// the collision tag of the same name.
inline constexpr const char* kAttackArea = "Player_Attack";
inline constexpr const char* kSkillAreas[] = {"Player_Skill_1", "Player_Skill_2", "Player_Skill_3",
                                              "Player_Skill_4"};
inline constexpr const char* kEffectArea0 = "Player_Effect_Skill_0";
inline constexpr const char* kEffectArea4 = "Player_Effect_Skill_4";
inline constexpr const char* kFallArea = "Enemy_Fall";

/// "Player/Z_Rykon/Rykon_BOOK_1_Controller" for roster index 0..2 and book 1..4.
std::string controller_path(int character_index, int book);
/// "Player/Icon/Rykon_3", "Player/Icon/Rykon_3_Grey".
std::string skill_icon(int character_index, int index, bool grey);
/// How many skill icons each character has.
inline constexpr int kSkillIconCount[] = {15, 17, 16};

/// Registers the characters' templates, projectiles, animator controllers,
/// sounds and icons.
void register_player(engine::Engine& engine);

/// Result screens' panels (640 x 420 canvas pixels) that show the player's level
/// and experience: the level win, the arena win, the loss.
struct ResultPanels {
  engine::GameObject* win = nullptr;
  engine::GameObject* arena_win = nullptr;
  engine::GameObject* loss = nullptr;
};

/// The greyed icon's alpha on a button of `opacity`: it shows only where the
/// coloured icon over it (`icon`) has not filled back in, so a faint button
/// never shows one through the other.
float cooldown_alpha(const engine::Image* icon, float opacity);

/// Builds the battle's touch control panel on `controls` (a screen canvas), with
/// the level and experience rows of the result screens, its buttons where
/// `layout` puts them, and tags it "Set_UI". Its start-up runs at once, so call
/// it before the battle controller wakes.
game::Player_Set_UI_Attack& add_touch_panel(engine::GameObject& controls,
                                            const ResultPanels& results,
                                            const engine::TouchLayout& layout);
/// The name of the button's object under the panel ("Left", "Skill_1", ...).
const char* touch_button_object(engine::TouchButton button);
/// Moves, sizes and fades the buttons of a panel built by add_touch_panel (the
/// object it tagged "Set_UI"), even mid-battle.
void apply_touch_layout(engine::GameObject& panel, const engine::TouchLayout& layout);
/// Draws the buttons of the battle's `panel` only as the touch-controls setting and
/// the player's hands say: in Auto from a finger on the menus or any touch or click
/// while `controls` (the battle's controls screen) is up, until a key or pad press.
/// The buttons take fingers all the same. Publishes `touch_panel_shown`.
void add_touch_panel_view(engine::GameObject& panel, engine::GameObject& controls);
/// Whether the battle in `scene` draws its touch buttons (false with none).
bool touch_panel_shown(const engine::Scene& scene);

}  // namespace content::player
