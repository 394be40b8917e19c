#pragma once
// The world input blocker; same operations as LockUIManager.
#include "game/popup/screen_blocker.h"

namespace game {

class LockWorldCkick : public ScreenBlocker<LockWorldCkick> {};

}  // namespace game
