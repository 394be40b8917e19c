#pragma once
// Keys the game reads. Escape doubles as the phone's system back key.
namespace engine {

enum class KeyCode {
  None,
  Escape,
  Return,
  Space,
};

}  // namespace engine
