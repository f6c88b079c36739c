#pragma once
#include "content/sound/synth.h"

// Every clip's recipe; sound.cpp names them in one table.
namespace content::sound {

Wave hit_light();
Wave hit_heavy();
Wave swish();
Wave shuriken_throw();
Wave fireball();
Wave dash();
Wave summon();
Wave transform();
Wave coin();
Wave gem();
Wave victory();
Wave defeat();
Wave click();
Wave hurt();
Wave level_up();
Wave menu_music();
Wave battle_music();

}  // namespace content::sound
