#pragma once
// The tab bar of the upgrades screen: a tap on a tab slides the screen's pager to its page and
// moves the highlight under the tab.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class PanelManager;

class BtnSwitchUpgrade : public engine::Component {
 public:
  /// Seconds the highlight takes to reach the selected tab.
  static constexpr float kMoveSeconds = 0.5f;

  /// The tab pages.
  engine::WeakRef<PanelManager> panelManager;
  /// The tab highlight.
  engine::WeakRef<engine::GameObject> btnSwitch;
  /// The tabs, one per page (element i selects page i): the element the highlight goes to.
  std::vector<engine::WeakRef<engine::GameObject>> tabs;

  /// Slides `panelManager` to page `index`, then moves `btnSwitch` to the tab of that page over
  /// 0.5 s. An index without a tab moves nothing.
  void SwitchPanel(int index);
  /// The page last switched to (0 before any switch).
  [[nodiscard]] int Selected() const { return selected_; }

 private:
  int selected_ = 0;
  engine::TweenPtr move_;
};

}  // namespace game
