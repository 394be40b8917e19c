#pragma once
// The two sound switches, kept in the device's preference store.
#include <string>

#include "game/model/bindable.h"

namespace game {

/// Music (`openAudio`) and sound effects (`openSound`) switches, both on by default, saved under
/// the preference "Setting" as {"openAudio": bool, "openSound": bool}. One shared instance.
class Setting {
 public:
  /// Preference key of the stored switches.
  static constexpr const char* kPrefsKey = "Setting";

  /// The shared settings; on first request both switches are on, then the stored text (if any) is
  /// applied with `SetData`.
  [[nodiscard]] static Setting& Instance();

  /// The music switch, to read and bind. Change it with `openAudio(bool)` so that it is saved.
  [[nodiscard]] Bindable<bool>& openAudio() { return _openAudio; }
  /// Sets the music switch, then `Save()` (also when the value did not change).
  void openAudio(bool value);
  /// The sound-effects switch, to read and bind. Change it with `openSound(bool)`.
  [[nodiscard]] Bindable<bool>& openSound() { return _openSound; }
  /// Sets the sound-effects switch, then `Save()` (also when the value did not change).
  void openSound(bool value);

  /// Sets both switches from the boolean members "openAudio" and "openSound" of a JSON object
  /// text (a missing or non-boolean member reads as false). A text that is not a JSON object is
  /// logged and changes nothing.
  void SetData(const std::string& json);
  /// Writes both switches to the preference "Setting" and flushes the preference store.
  void Save() const;

  /// Forgets the shared settings, so the next `Instance()` reads the preference again (tests).
  static void ResetForTests();

 private:
  Bindable<bool> _openAudio{true};
  Bindable<bool> _openSound{true};
};

}  // namespace game
