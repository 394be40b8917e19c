#pragma once
// The two bases of the current battle.
#include "game/viewmodel/shared_view_model.h"

namespace game {

class Home;

/// The two bases (`Home`) of the current battle, while their base objects exist; not persisted.
/// Include the `Home` model's header to use it.
using HomeVM = SharedViewModel<Home>;

}  // namespace game
