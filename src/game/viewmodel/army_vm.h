#pragma once
// The live units of both teams in the current battle.
#include "game/viewmodel/shared_view_model.h"

namespace game {

class Army;

/// Every live unit (`Army`) of both teams in the current battle; not persisted. Adding a model
/// makes its side's base spawn its view; removing it is the unit's death. The battle empties it
/// with `Clear()` (no notices) at its start and end. Include the `Army` model's header to use it.
using ArmyVM = SharedViewModel<Army>;

}  // namespace game
