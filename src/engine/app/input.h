#pragma once
// Keyboard state as the game reads it in a frame. The front end (or a test) reports key presses
// and releases between or during frames; a press or release is seen by GetKeyDown / GetKeyUp
// during the whole of the next frame and only then. The frame it belongs to is stamped when it
// is reported, so nothing has to clear it at the end of a frame.
#include "engine/app/key_code.h"

namespace engine {

class Input {
 public:
  /// True during the frame after the key went down.
  [[nodiscard]] static bool GetKeyDown(KeyCode key);
  /// True during the frame after the key came up.
  [[nodiscard]] static bool GetKeyUp(KeyCode key);
  /// True while the key is held (from the frame after it went down until it came up).
  [[nodiscard]] static bool GetKey(KeyCode key);

  /// The key went down / came up (front end).
  static void KeyDownEvent(KeyCode key);
  static void KeyUpEvent(KeyCode key);
  /// A tap: down and up, both seen in the next frame.
  static void PressKey(KeyCode key);
  /// The system back key (Escape) tapped.
  static void PressBackKey() { PressKey(KeyCode::Escape); }

  /// Forgets every key (tests).
  static void Reset();
};

}  // namespace engine
