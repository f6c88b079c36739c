#pragma once
#include <cstdint>
#include <string_view>

#include "engine/behaviour.h"

namespace engine {
class Prefs;
}

namespace game {

/// Writes the first-launch defaults. Sits first in the first scene the game
/// opens, so it runs before anything else reads the store.
class Set_First_Log_Game : public engine::Behaviour {
 public:
  int32_t first_Login_Game = 0;
  int32_t next_Set_Save_Game = 0;

  /// Both blocks on `prefs`, as the object does when its scene starts: for a
  /// game whose first scene is not the one it sits in.
  static void grant(engine::Prefs& prefs);

  std::string_view class_name() const override { return "Set_First_Log_Game"; }
  void awake() override;
  void inspect(engine::Inspector& out) const override;

  void Set_Next_Save();
  void Load_First_Login_Game();
  void Load_Rykon();
  void Load_Veydo();
  void Load_Malvek();
  void Quest_Game();

 private:
  engine::Prefs& prefs() const;
  void load_character(int index);
  engine::Prefs* store_ = nullptr;  // set by grant(); otherwise the engine's
};

}  // namespace game
