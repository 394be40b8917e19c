#pragma once
// The UI input blocker, raised while a screen runs a sequence that must not be interrupted.
#include "game/popup/screen_blocker.h"

namespace game {

class LockUIManager : public ScreenBlocker<LockUIManager> {};

}  // namespace game
