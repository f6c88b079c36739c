#pragma once
#include <span>
#include <string_view>

namespace engine {
class Engine;
}

namespace content::enemy {

/// The damage-number template, shared with the bosses.
inline constexpr std::string_view kUiHpTemplate = "Ui_Hp";
/// The damage number's child that spaces it from the others; the digits
/// ("Number") and the critical badge ("Number/Mark") sit inside it.
inline constexpr const char* kNumberLift = "Lift";

/// Registers the wave enemies' sprites, animator controllers and templates:
/// every melee and ranged look, their shots and the damage number.
void register_enemies(engine::Engine& engine);

/// Template names of the wave enemies, one per look and named after it ("Enemy_Sword").
std::span<const std::string_view> melee_templates();
std::span<const std::string_view> gun_templates();

}  // namespace content::enemy
