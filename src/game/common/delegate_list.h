#pragma once
// The game's name for the engine's handler list with owner-and-operation identity, called on a
// snapshot (engine/delegate_list.h).
#include "engine/delegate_list.h"

namespace game {

using engine::DelegateList;

}  // namespace game
