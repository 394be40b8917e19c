#pragma once
// What a person can read and press on the screen now: the buttons and texts drawn by the active
// canvases, found by their label.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class ScreenButtons {
 public:
  ScreenButtons() = delete;

  /// A button that is drawn now.
  struct Entry {
    engine::GameObject* object = nullptr;
    /// The visible characters of its texts (those not inside a nested button), in draw order.
    std::vector<std::string> texts;
    /// Interactable, enabled, and a click at its centre reaches it (nothing covers it).
    bool pressable = false;

    /// Whether `label` is the object's name or one of its texts.
    [[nodiscard]] bool Matches(const std::string& label) const;
    /// `"TEXT" (Name)`, or the name alone for a button without text.
    [[nodiscard]] std::string Describe() const;
  };

  /// Every button drawn now, back to front.
  [[nodiscard]] static std::vector<Entry> Drawn();
  /// The top-most pressable button matching `label`; null when there is none.
  [[nodiscard]] static engine::GameObject* Find(const std::string& label);
  /// Why no button matching `label` can be pressed, with the list of those that can.
  [[nodiscard]] static std::string WhyNot(const std::string& label);
  /// Whether a drawn, not fully transparent text element contains `text` (one whose centre a
  /// clipping viewport hides does not count).
  [[nodiscard]] static bool ShowsText(const std::string& text);
};

}  // namespace game
