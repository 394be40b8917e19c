#pragma once
// One row of the research ladder: the icon of its research kind on a background that changes
// once the research is made.
#include <array>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UIResearchButton : public engine::Component {
 public:
  /// The row's background image.
  engine::Image* bg = nullptr;
  /// Background sprite of a completed research.
  std::string sprSelected;
  /// Background sprite of a research not made yet.
  std::string sprDefaul;
  /// The research kind's icon.
  engine::Image* icon = nullptr;
  /// Icon sprites by icon type: 0 attack, 1 HP, 2 base HP.
  std::array<std::string, 3> iconTypes;
  /// Optional caption of the research kind, with its texts by icon type.
  engine::Text* txtType = nullptr;
  std::array<std::string, 3> typeNames;

  /// Shows the icon (and caption) of `type` (0..2; any other value is logged and leaves the icon).
  void SetUp(int type);
  /// Marks the row's research completed.
  void EnableResearch() const;
  /// The icon type last set, or -1.
  [[nodiscard]] int Type() const { return _type; }
  /// Whether the row is marked completed.
  [[nodiscard]] bool IsCompleted() const;

 private:
  int _type = -1;
};

}  // namespace game
