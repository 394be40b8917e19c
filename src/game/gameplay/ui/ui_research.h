#pragma once
// The research screen: gems buy research in a fixed cycle (unit attack, unit HP, base HP); a
// three-row ladder of research icons with a progress bar shows the last two made and the next.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "game/gameplay/ui/ui_controller.h"

namespace engine {
class Button;
class Prefab;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Player;
class UIResearchButton;

class UIResearch : public UIController {
 public:
  /// Height of one ladder row and of one step of the progress bar.
  static constexpr float kRowHeight = 298;
  /// Seconds of the bar's growth after a research, and of the ladder's scroll.
  static constexpr float kGrowDuration = 1.0f;
  static constexpr float kScrollDuration = 0.5f;

  /// Effect text of the next research.
  engine::Text* txtDetail = nullptr;
  /// The price text.
  engine::Text* txtMoney = nullptr;
  /// The buy button.
  engine::Button* btnResearch = nullptr;
  /// The progress bar (its height is the bar's length, growing from its pivot).
  engine::RectTransform* researchProcess = nullptr;
  /// The vertical list of rows, first child on top.
  engine::RectTransform* content = nullptr;
  /// The row template (its root carries a `UIResearchButton`).
  const engine::Prefab* researchButton = nullptr;
  /// Format texts with "{0}": index 0 base HP, 1 attack, 2 HP.
  std::array<std::string, 3> researchTexts;

  /// The player.
  std::shared_ptr<Player> player;
  /// The rows in list order, top first.
  std::vector<UIResearchButton*> buttonList;

  /// Shows the effect of the research after `researchLevel` researches.
  void OnResearch(int researchLevel);
  /// The buy button is pressable exactly when `gem` pays for a research.
  void CheckMoney(int gem) const;
  /// The buy button: checks connection and login, spends the gems on the server, counts the
  /// research and animates the ladder. A failed spend shows a notice; its ok gives the button back.
  engine::Task<> ResearchOnClick();
  /// The ladder's animation after a research (the bar grows one step; from the third research on
  /// the ladder scrolls down one row and the bar returns); unlocks the interface at its end.
  engine::Routine ResearchAnimation();
  /// Shows "Popup_InfoResearch" with the three bonus percentages (attack, HP, base HP).
  void ShowInfo();
  /// Hides this screen and opens the shop.
  void SwitchShop();
  /// Back to the home screen.
  void OnBack();

  /// No animation.
  engine::Routine OnShow() override;
  engine::Routine OnHide() override;

 protected:
  /// Keeps the player, follows its research count and gems and builds the ladder.
  void Awake() override;
  void OnDestroy() override;
  /// A screen switched off during its animation lands on the final ladder and unlocks.
  void OnDisable() override;

 private:
  /// Starts `ResearchOnClick` without waiting for it.
  void Buy();
  /// A new row of icon type `type` under `content`, placed first or last.
  UIResearchButton* MakeRow(int type, bool first);
  void BuildLadder(int research);
  /// Places the rows of `content` one under the other from its top, in sibling order.
  void LayoutRows() const;
  void SetBar(float height) const;
  [[nodiscard]] float Bar() const;
  /// The failure notice's ok: hides it and gives the buy button back.
  void OnFailureClosed();

  /// Enters or leaves a research under way: the interface lock and the buy button follow.
  void SetBusy(bool busy);
  /// Rebuilds the ladder for the current count at once and unlocks.
  void FinishWithoutAnimation();

  bool _bound = false;
  bool _animating = false;
  bool _busy = false;
};

}  // namespace game
